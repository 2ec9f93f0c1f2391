#include "bench/ListLoad.h"
#include "bench/MillionRows.h"
#include "bench/RawSqlite.h"
#include "bench/StartOnce.h"
#include "bench/StoreInWindow.h"
#include "tests/support/KilledWrite.h"
#include "tests/support/LoadedOvrelta.h"
#include "masters/CustomerList.h"
#include "masters/MasterWindows.h"
#include "masters/ProductList.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "workspace/SheetEntry.h"
#include "tests/support/GuiFixture.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "tests/support/TestData.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QAbstractItemView>
#include <QTest>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sqlite3.h>
#include <unistd.h>

#include <memory>
#include <tuple>

namespace {

// The program's peak resident memory since resetPeakMemory(), in MB.
void resetPeakMemory()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double peakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

// Steps a statement through all its rows, reading the first column of each.
qint64 stepAll(sqlite3* raw, const char* sql)
{
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, sql, -1, &s, nullptr);
    qint64 rows = 0;
    while (sqlite3_step(s) == SQLITE_ROW) {
        benchmark::DoNotOptimize(sqlite3_column_int64(s, 0));
        ++rows;
    }
    sqlite3_finalize(s);
    return rows;
}

// Bare SQLite on the work file attached as the program attaches it: `before`
// untimed ahead of each run, `sql` timed, `after` once at the end, which
// leaves the work list empty as a closed window leaves it.
void rawCopy(benchmark::State& state, const QByteArray& before, const QByteArray& sql, const QByteArray& after)
{
    const TempDataFolder& folder = MillionRows::folder();
    sqlite3* raw = openRaw(folder.dataPath(), state);
    if (!raw)
        return;
    attachWork(raw, folder.workPath());
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(raw, before.constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
    }
    sqlite3_exec(raw, after.constData(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// The rows without a name, which the counts leave out, found through the name's index.
const QByteArray kUnnamedProducts = QByteArrayLiteral("select count(*) from 商品マスタ where 名称 is null; ");
const QByteArray kUnnamedCustomers = QByteArrayLiteral("select count(*) from 顧客マスタ where 顧客名 is null; ");
// The first screen of a list, read as the grid shows it.
const QByteArray kFirstProducts = QByteArrayLiteral("select * from w商品マスタ order by rowid limit 40; ");
const QByteArray kFirstCustomers = QByteArrayLiteral("select * from w顧客マスタ order by rowid limit 40; ");
const QByteArray kEmptyProducts = QByteArrayLiteral("delete from w商品マスタ");
const QByteArray kEmptyCustomers = QByteArrayLiteral("delete from w顧客マスタ");

} // namespace

// What a session that used both master windows left in the work file.
enum LeftBehind { ListsOfOpenWindows, ClosedWindows, KilledDuringClose, OlderKind };

// The work file after such a session, made once: holding both million-row
// lists, as a session that ended with the windows open leaves it, or as the
// windows leave it when they close; or with the product list half deleted
// and the journal beside it, as a kill during the product window's 閉じる
// leaves it; or as an earlier version left it after the windows closed,
// keeping the freed pages of both lists.
static QString workFileAfterSession(LeftBehind left)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("work%1.mdb").arg(int(left)));
    if (QFile::exists(path))
        return path;
    const TempDataFolder& folder = MillionRows::folder();
    if (left == KilledDuringClose) {
        if (!QFile::copy(workFileAfterSession(ListsOfOpenWindows), path)
            || !leaveKilledWrite(path, "delete from w商品マスタ"))
            qFatal("cannot leave a killed close");
        return path;
    }
    if (!dir.isValid() || !QFile::copy(folder.workPath(), path))
        qFatal("cannot copy the work file");
    const QString connection = QStringLiteral("bench-session");
    require(DbConnection::open(connection, folder.dataPath(), path, {}, {}), "open");
    const Database work(connection, QStringLiteral("work"));
    if (left == OlderKind) {
        require(work.exec(QStringLiteral("pragma work.auto_vacuum = none")), "older kind");
        require(work.exec(QStringLiteral("vacuum work")), "older kind");
    }
    require(ProductList::load(work, {}, {}, QStringLiteral("品名順")).result, "product list");
    require(CustomerList::load(work, {}).result, "customer list");
    if (left != ListsOfOpenWindows) {
        // As the lists are left once their emptying after the close has ended.
        require(work.exec(QStringLiteral("delete from w商品マスタ")), "product list");
        require(work.exec(QStringLiteral("delete from w顧客マスタ")), "customer list");
    }
    DbConnection::close(connection);
    return path;
}

// Start-up over a million products, customers and quotations, to the window
// ready for input, on the work file an earlier session left.
static void BM_Startup1M(benchmark::State& state)
{
    const auto left = LeftBehind(state.range(0));
    const char* const labels[] = {"lists of windows left open", "windows closed", "killed during 閉じる",
                                  "older kind, windows closed"};
    state.SetLabel(labels[left]);
    const TempDataFolder& folder = MillionRows::folder();
    const QString session = workFileAfterSession(left);
    QTemporaryDir kept;
    const QString fresh = kept.filePath(QStringLiteral("fresh.mdb"));
    if (!kept.isValid() || !QFile::copy(folder.workPath(), fresh)) {
        state.SkipWithError("cannot keep the work file");
        return;
    }
    // Written out as an earlier session's files are, so that the start does
    // not share the disk with writing the copy back.
    const auto restore = [&](const QString& from) {
        const QString journal = QStringLiteral("-journal");
        bool placed = true;
        for (const QString& suffix : {QString(), journal}) {
            const QString to = folder.workPath() + suffix;
            if (QFile::exists(to))
                placed = placed && QFile::remove(to);
            if (!QFile::exists(from + suffix))
                continue;
            QFile file(to);
            placed = placed && QFile::copy(from + suffix, to) && file.open(QIODevice::ReadWrite)
                && ::fsync(file.handle()) == 0;
        }
        return placed;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const bool placed = restore(session);
        state.ResumeTiming();
        if (!placed || !startOnce(folder.path()))
            state.SkipWithError("the program did not start");
        state.PauseTiming();
        state.counters["work_MB"] = double(QFileInfo(folder.workPath()).size()) / (1024 * 1024);
        state.ResumeTiming();
    }
    if (!restore(fresh))
        state.SkipWithError("cannot put the work file back");
}
BENCHMARK(BM_Startup1M)->Arg(ListsOfOpenWindows)->Arg(ClosedWindows)->Arg(KilledDuringClose)->Arg(OlderKind)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

// The floor of the same start: what every start costs whatever the files
// hold (the program started on empty files, to its window idle), and bare
// SQLite reading the rows the start reads at a million: opening the file, the
// products in the default order of the sheet's list (品名順) and the named
// customers in reading order, as the drop-downs take them.
static void BM_RawSqliteStartup1M(benchmark::State& state)
{
    const QByteArray path = MillionRows::folder().dataPath().toUtf8();
    for (auto _ : state) {
        state.PauseTiming();
        auto empty = std::make_unique<TempDataFolder>();
        state.ResumeTiming();
        if (!startOnce(empty->path()))
            state.SkipWithError("the program did not start");
        sqlite3* raw = nullptr;
        sqlite3_open_v2(path.constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
        const qint64 rows = stepAll(raw, "select rowid from 商品マスタ order by 名称, rowid")
            + stepAll(raw, "select rowid from 顧客マスタ where 顧客名 is not null order by かなキー, ふりがな, rowid");
        sqlite3_close(raw);
        if (rows < 2 * MillionRows::kRows)
            state.SkipWithError("rows missing");
        state.PauseTiming();
        empty.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawSqliteStartup1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

static void storeInWindow1M(benchmark::State& state, StoreCase what)
{
    LoadedOvrelta w(MillionRows::folder().path());
    storeInWindow(state, w, what, MillionRows::productName, MillionRows::customerName(12345));
}

static void BM_StoreInWindow1MKnownCustomer(benchmark::State& state)
{
    storeInWindow1M(state, StoreCase::KnownCustomer);
}
BENCHMARK(BM_StoreInWindow1MKnownCustomer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_StoreInWindow1MNewCustomer(benchmark::State& state)
{
    storeInWindow1M(state, StoreCase::NewCustomer);
}
BENCHMARK(BM_StoreInWindow1MNewCustomer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

static void BM_StoreInWindow1MNewProduct(benchmark::State& state)
{
    storeInWindow1M(state, StoreCase::NewProduct);
}
BENCHMARK(BM_StoreInWindow1MNewProduct)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// The product and customer windows opened and read again with their 読込;
// false when one did not open with every row.
bool readBothMasterWindows(const LoadedOvrelta& w)
{
    for (const auto& [button, name, list, master] :
         {std::tuple{"cmd商品", QStringLiteral("Frm商品情報"), "Grid商品マスタ", QStringLiteral("商品マスタ")},
          std::tuple{"cmd顧客", QStringLiteral("Frm顧客情報"), "Grid顧客マスタ", QStringLiteral("顧客マスタ")}}) {
        QWidget* window = openMasterWindow(w, button, name, list, master);
        if (!window)
            return false;
        control<QPushButton>(window, QStringLiteral("cmd読込"))->click();
        settle();
    }
    return true;
}

// The program's peak memory at a million rows: start-up, a store for a new
// customer with a new product, a history read, and the product and customer
// windows opened and read again with their 読込.
static void BM_PeakMemory1M(benchmark::State& state)
{
    MillionRows::folder();
    registerMasterWindows();
    resetPeakMemory();
    {
        LoadedOvrelta w(MillionRows::folder().path());
        storeInWindow(state, w, StoreCase::NewProduct, MillionRows::productName, MillionRows::customerName(777));
        w.find<TabControl>("Tab1")->setCurrentIndex(1);
        w.find<QPushButton>("cmd読込")->click();
        settle();
        if (!readBothMasterWindows(w)) {
            state.SkipWithError("a master window did not open with its list");
            return;
        }
        state.counters["peak_rss_MB"] = peakMemoryMB();
    }
}
BENCHMARK(BM_PeakMemory1M)->Unit(benchmark::kMillisecond)->Iterations(1);

// The open drop-down's list after the whole of `name` is typed into it, key by
// key as the keyboard gives it; closed again.
bool typeIntoDropDown(QAbstractItemView* view, const QString& name)
{
    if (!view || !view->isVisible())
        return false;
    for (const QChar c : name) {
        typeCharacter(view, QString(c));
        settle();
    }
    const bool found = view->currentIndex().data().toString() == name;
    QTest::keyClick(view, Qt::Key_Escape);
    settle();
    return found;
}

// The program's peak memory after an ordinary session at a million rows:
// start-up, 30 pages of the history read, a whole name typed into the
// customer and the product drop-downs, 顧客名 left with Tab after a name,
// and the product and customer windows opened and read again with their 読込.
static void BM_PeakMemorySession1M(benchmark::State& state)
{
    MillionRows::folder();
    registerMasterWindows();
    resetPeakMemory();
    for (auto _ : state) {
        LoadedOvrelta w(MillionRows::folder().path());
        w.window->activateWindow();
        if (!QTest::qWaitForWindowActive(w.window)) {
            state.SkipWithError("the window is not active");
            break;
        }
        w.find<TabControl>("Tab1")->setCurrentIndex(1);
        w.find<QPushButton>("cmd読込")->click();
        auto* history = w.find<SheetGrid>("Grid履歴リスト");
        history->setFocus();
        history->setCurrentRow(0);
        settle();
        for (int page = 0; page < 30; ++page) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
            settle();
        }
        const int paged = history->currentRow();
        w.find<TabControl>("Tab1")->setCurrentIndex(0);
        settle();

        auto* customer = w.find<EditableCombo>("cmb顧客名");
        customer->setFocus();
        customer->showPopup();
        const bool customerTyped = typeIntoDropDown(customer->view(), MillionRows::customerName(123457));
        auto* sheet = w.find<SheetGrid>("Grid明細");
        sheet->setFocus();
        QAbstractItemView* products = nullptr;
        if (sheet->setCurrentRow(0) && sheet->setCurrentColumn(SheetColumn::名称) && QApplication::focusWidget()) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
            products = w.find<DropDownList>("DD商品参照")->findChild<QTableView*>();
        }
        const bool productTyped = typeIntoDropDown(products, MillionRows::productName(123457));

        customer->setCurrentIndex(-1);
        type(customer, customer->itemText(customer->count() - 1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        if (paged < 30 * 10 || !customerTyped || !productTyped || customer->currentIndex() != customer->count() - 1) {
            state.SkipWithError("the session did not run as a user runs it");
            break;
        }
        if (!readBothMasterWindows(w)) {
            state.SkipWithError("a master window did not open with its list");
            return;
        }
        state.counters["peak_rss_MB"] = peakMemoryMB();
    }
}
BENCHMARK(BM_PeakMemorySession1M)->Unit(benchmark::kMillisecond)->Iterations(1);

// The product or customer window opened from the main window, to its list
// read and shown; it is closed again between the runs.
void timeOpenMasterWindow(benchmark::State& state, const char* button, const QString& name, const char* list,
                          const QString& master)
{
    MillionRows::folder();
    registerMasterWindows();
    LoadedOvrelta w(MillionRows::folder().path());
    for (auto _ : state) {
        QWidget* window = openMasterWindow(w, button, name, list, master);

        state.PauseTiming();
        if (!window) {
            state.SkipWithError("the window did not open with its list");
            break;
        }
        control<QPushButton>(window, QStringLiteral("cmd閉じる"))->click();
        settle();
        state.ResumeTiming();
    }
}

static void BM_OpenProductWindow1M(benchmark::State& state)
{
    timeOpenMasterWindow(state, "cmd商品", QStringLiteral("Frm商品情報"), "Grid商品マスタ", QStringLiteral("商品マスタ"));
}
BENCHMARK(BM_OpenProductWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Bare SQLite doing what opening the product window does, from the empty
// list a closed window leaves: the code lists copied for its drop-downs and
// combos, the master copied into the work list in the window's default order
// (品名順), its count the rows the copy wrote less those without a name.
static void BM_RawSqliteOpenProductWindow1M(benchmark::State& state)
{
    rawCopy(state, kEmptyProducts,
            "begin; delete from w商品マスタ; "
            "delete from w商品品種参照; insert into w商品品種参照 (sname) select sname from コードマスタ "
            "where kcode = '品種' order by code; "
            "delete from w商品規格参照; insert into w商品規格参照 (sname) select sname from コードマスタ "
            "where kcode = '規格' order by code; "
            "delete from w商品単位参照; insert into w商品単位参照 (sname) select sname from コードマスタ "
            "where kcode = '単位' order by code; "
            "select sname from コードマスタ where kcode in ('品種', '規格', '単位') order by kcode, code; "
            + kProductCopy + "commit; " + kUnnamedProducts,
            kEmptyProducts);
}
BENCHMARK(BM_RawSqliteOpenProductWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_OpenCustomerWindow1M(benchmark::State& state)
{
    timeOpenMasterWindow(state, "cmd顧客", QStringLiteral("Frm顧客情報"), "Grid顧客マスタ", QStringLiteral("顧客マスタ"));
}
BENCHMARK(BM_OpenCustomerWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Bare SQLite doing what opening the customer window does, from the empty
// list a closed window leaves: its two code lists read, the master copied
// into the work list in reading order, its count the rows the copy wrote
// less those without a name.
static void BM_RawSqliteOpenCustomerWindow1M(benchmark::State& state)
{
    rawCopy(state, kEmptyCustomers,
            "begin; delete from w顧客マスタ; "
            "select sname from コードマスタ where kcode in ('顧客区分', '敬称') order by kcode, code; "
            + kCustomerCopy + "commit; " + kUnnamedCustomers,
            kEmptyCustomers);
}
BENCHMARK(BM_RawSqliteOpenCustomerWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// A master window's 読込 through its button, the window open with its list
// read: the master copied into the work list again, the list read into its
// model with the counts it shows, the window painted and idle.
void timeRead(benchmark::State& state, const char* button, const QString& name, const char* list,
              const QString& master)
{
    MillionRows::folder();
    registerMasterWindows();
    LoadedOvrelta w(MillionRows::folder().path());
    QWidget* window = openMasterWindow(w, button, name, list, master);
    if (!window) {
        state.SkipWithError("the window did not open with its list");
        return;
    }
    auto* read = control<QPushButton>(window, QStringLiteral("cmd読込"));
    auto* count = control<QLineEdit>(window, QStringLiteral("txt登録数"));
    auto* grid = control<SheetGrid>(window, QString::fromUtf8(list));
    const int rows = grid->rowCount();
    for (auto _ : state) {
        QTest::mouseClick(read, Qt::LeftButton);
        settle();

        state.PauseTiming();
        if (grid->rowCount() != rows || count->text().isEmpty()) {
            state.SkipWithError("the list was not read again with its count");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
    control<QPushButton>(window, QStringLiteral("cmd閉じる"))->click();
    settle();
}

static void BM_CustomerListLoad1M(benchmark::State& state)
{
    timeRead(state, "cmd顧客", QStringLiteral("Frm顧客情報"), "Grid顧客マスタ", QStringLiteral("顧客マスタ"));
}
BENCHMARK(BM_CustomerListLoad1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Bare SQLite doing what the customer window's 読込 does: the same rows
// copied again into the full work list in the same order, in one
// transaction, its count taken from the copy, its first screen read.
static void BM_RawSqliteCustomerCopy1M(benchmark::State& state)
{
    rawCopy(state, "begin; delete from w顧客マスタ; " + kCustomerCopy + "commit",
            "begin; delete from w顧客マスタ; " + kCustomerCopy + "commit; " + kUnnamedCustomers + kFirstCustomers,
            kEmptyCustomers);
}
BENCHMARK(BM_RawSqliteCustomerCopy1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The product window's 読込 in its default order (品名順).
static void BM_ProductListLoad1M(benchmark::State& state)
{
    timeRead(state, "cmd商品", QStringLiteral("Frm商品情報"), "Grid商品マスタ", QStringLiteral("商品マスタ"));
}
BENCHMARK(BM_ProductListLoad1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_RawSqliteProductCopy1M(benchmark::State& state)
{
    rawCopy(state, "begin; delete from w商品マスタ; " + kProductCopy + "commit",
            "begin; delete from w商品マスタ; " + kProductCopy + "commit; " + kUnnamedProducts + kFirstProducts,
            kEmptyProducts);
}
BENCHMARK(BM_RawSqliteProductCopy1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Puts into `folder` a copy of the million products and customers whose
// reading keys were never written.
static bool placeUnkeyed(const TempDataFolder& folder)
{
    const QString unkeyed = MillionRows::unkeyedMastersDataPath();
    return !unkeyed.isEmpty() && QFile::remove(folder.dataPath()) && QFile::copy(unkeyed, folder.dataPath());
}

// The first start on a file of a million products and customers whose reading
// keys were never written, to the window ready for input.
static void BM_FirstStartKeys1M(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        const bool copied = placeUnkeyed(folder);
        state.ResumeTiming();
        if (!copied || !startOnce(folder.path()))
            state.SkipWithError("the program did not start");
    }
}
BENCHMARK(BM_FirstStartKeys1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);

constexpr int kKeyStretch = 100000;

// Bare SQLite writing the same keys with the program's fold, which folds
// kana and ASCII through a table: the key indexes dropped, every key written
// a stretch of rows at a time (cheaper than one transaction over the whole
// table), the indexes made again.
static void BM_RawSqliteFirstStartKeys1M(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        const bool copied = placeUnkeyed(folder);
        const QString connection = QStringLiteral("bench-first-keys");
        if (!copied || !DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {})) {
            state.SkipWithError("cannot open the copy");
            break;
        }
        sqlite3* raw = Database(connection, QStringLiteral("main")).engine();
        QByteArray sql;
        QByteArrayList remade;
        sqlite3_stmt* indexes = nullptr;
        sqlite3_prepare_v2(raw,
                           "select name, sql from main.sqlite_master where type = 'index' "
                           "and tbl_name in ('商品マスタ', '顧客マスタ') and sql like '%かなキー%'",
                           -1, &indexes, nullptr);
        while (sqlite3_step(indexes) == SQLITE_ROW) {
            sql += "drop index main.\"" + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(indexes, 0)))
                + "\"; ";
            remade << QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(indexes, 1)));
        }
        sqlite3_finalize(indexes);
        // A stretch of row ids at a time, each its own transaction: a journal
        // of one stretch costs less than one of the whole table.
        for (const char* table : {"商品マスタ", "顧客マスタ"}) {
            for (int from = 1; from <= MillionRows::kRows; from += kKeyStretch)
                sql += QByteArray("update main.") + table + " set かなキー = coalesce(kanafold(ふりがな), '') where rowid between "
                    + QByteArray::number(from) + " and " + QByteArray::number(from + kKeyStretch - 1) + "; ";
        }
        sql += remade.join("; ");
        state.ResumeTiming();
        if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
        state.PauseTiming();
        DbConnection::close(connection);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RawSqliteFirstStartKeys1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly(true);
