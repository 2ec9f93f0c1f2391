#include "bench/MillionRows.h"
#include "bench/RawSqlite.h"
#include "bench/StoreInWindow.h"
#include "masters/MasterWindows.h"
#include "platform/ui/TableSweep.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/LoadedOvrelta.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace {

struct MasterWindow
{
    const char* button;
    const char* name;
    const char* grid;
    const char* master;
    const char* list;
    const char* model;
    const char* nameField;
};

const MasterWindow kProducts{"cmd商品", "Frm商品情報", "Grid商品マスタ", "商品マスタ", "w商品マスタ", "dat商品", "名称"};
const MasterWindow kCustomers{"cmd顧客", "Frm顧客情報", "Grid顧客マスタ", "顧客マスタ", "w顧客マスタ", "dat顧客",
                              "顧客名"};
const MasterWindow kWindows[] = {kProducts, kCustomers};


// Runs the program's loop until `window` is deleted.
void untilGone(const QPointer<QWidget>& window)
{
    while (window) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Whether a list is still being emptied after its close, or rows クリア set aside are still to be deleted.
bool emptying()
{
    return std::any_of(std::begin(kWindows), std::end(kWindows),
                       [](const MasterWindow& m) { return TableSweep::pending(dbWork, QString::fromUtf8(m.list)); })
        || scalarOf(dbWork, QStringLiteral("select count(*) from work.sqlite_master where name glob '~*'")).toInt() > 0;
}

// Runs the program's loop until nothing is being emptied; the longest the
// loop was busy at once meanwhile, in ms: what a key pressed then waits at most.
double untilEmptied()
{
    qint64 longest = 0;
    while (emptying()) {
        QElapsedTimer busy;
        busy.start();
        QCoreApplication::processEvents();
        longest = std::max(longest, busy.nsecsElapsed());
        QThread::msleep(1);
    }
    return double(longest) / 1e6;
}

// The window opened with its button on the main window, its list read as it
// loads; null when it did not open with every row.
QWidget* open(const LoadedOvrelta& w, const MasterWindow& m)
{
    return openMasterWindow(w, m.button, QString::fromUtf8(m.name), m.grid, QString::fromUtf8(m.master));
}

// 閉じる of a master window holding a million rows, the other window open
// with its list too, from the click to the window gone; and the longest the
// program is busy at once while the list is emptied afterwards.
void timeClose(benchmark::State& state, const MasterWindow& closed, const MasterWindow& other)
{
    registerMasterWindows();
    LoadedOvrelta w(MillionRows::folder().path());
    if (!open(w, other)) {
        state.SkipWithError("the other window did not open");
        return;
    }
    double longestStep = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QPointer<QWidget> window = open(w, closed);
        if (!window) {
            state.SkipWithError("the window did not open with its list");
            break;
        }
        state.ResumeTiming();

        control<QPushButton>(window, QStringLiteral("cmd閉じる"))->click();
        untilGone(window);

        state.PauseTiming();
        longestStep = std::max(longestStep, untilEmptied());
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longestStep;
    const QPointer<QWidget> left = shownWindow(QString::fromUtf8(other.name));
    if (left)
        control<QPushButton>(left, QStringLiteral("cmd閉じる"))->click();
    untilGone(left);
    untilEmptied();
}

} // namespace

static void BM_CloseProductWindow1M(benchmark::State& state)
{
    timeClose(state, kProducts, kCustomers);
}
BENCHMARK(BM_CloseProductWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_CloseCustomerWindow1M(benchmark::State& state)
{
    timeClose(state, kCustomers, kProducts);
}
BENCHMARK(BM_CloseCustomerWindow1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The program's end with both master windows open, each holding a million
// rows: from the main window's 閉じる to every window gone. The next start
// makes the work file afresh.
static void BM_QuitWithMasterWindows1M(benchmark::State& state)
{
    registerMasterWindows();
    for (auto _ : state) {
        state.PauseTiming();
        auto w = std::make_unique<LoadedOvrelta>(MillionRows::folder().path());
        if (!w->loaded || !open(*w, kProducts) || !open(*w, kCustomers)) {
            state.SkipWithError("the windows did not open with their lists");
            break;
        }
        state.ResumeTiming();

        w->find<QPushButton>("cmd閉じる")->click();
        while (!WindowRegistry::windows().empty() && WindowRegistry::windows().front()->isVisible())
            QCoreApplication::processEvents();
        w.reset();

        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuitWithMasterWindows1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Bare SQLite emptying both million-row lists, as a close or the end did
// before the lists were emptied after the close: what the user no longer waits for.
static void BM_RawSqliteEmptyMasterLists1M(benchmark::State& state)
{
    const TempDataFolder& folder = MillionRows::folder();
    sqlite3* raw = openRaw(folder.dataPath(), state);
    if (!raw)
        return;
    attachWork(raw, folder.workPath());
    const QByteArray fill = kProductCopy + kCustomerCopy;
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(raw, fill.constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
        if (sqlite3_exec(raw, "delete from w商品マスタ; delete from w顧客マスタ", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
    }
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteEmptyMasterLists1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// クリア of a master window holding a million rows, the other window open
// with its list too: from the click to the window idle with its list empty;
// and the longest the program is busy at once while the rows it set aside
// are deleted afterwards. Each round reads the list again with 読込.
void timeClear(benchmark::State& state, const MasterWindow& cleared, const MasterWindow& other)
{
    registerMasterWindows();
    LoadedOvrelta w(MillionRows::folder().path());
    QWidget* window = open(w, other) ? open(w, cleared) : nullptr;
    if (!window) {
        state.SkipWithError("the windows did not open with their lists");
        return;
    }
    auto* grid = control<SheetGrid>(window, QString::fromUtf8(cleared.grid));
    const int rows = grid->rowCount();
    double longestStep = 0;
    for (auto _ : state) {
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdクリア")), Qt::LeftButton);
        settle();

        state.PauseTiming();
        if (grid->rowCount() != 0) {
            state.SkipWithError("the list was not emptied");
            break;
        }
        longestStep = std::max(longestStep, untilEmptied());
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd読込")), Qt::LeftButton);
        settle();
        if (grid->rowCount() != rows) {
            state.SkipWithError("the list was not read again");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["longest_step_ms"] = longestStep;
    for (const MasterWindow& m : kWindows) {
        const QPointer<QWidget> left = shownWindow(QString::fromUtf8(m.name));
        if (left)
            control<QPushButton>(left, QStringLiteral("cmd閉じる"))->click();
        untilGone(left);
    }
    untilEmptied();
}

static void BM_ClearProductList1M(benchmark::State& state)
{
    timeClear(state, kProducts, kCustomers);
}
BENCHMARK(BM_ClearProductList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_ClearCustomerList1M(benchmark::State& state)
{
    timeClear(state, kCustomers, kProducts);
}
BENCHMARK(BM_ClearCustomerList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The million-row files opened bare, the work file attached as the program
// attaches it, and the window's list filled afresh by `fill`; null when they
// could not be opened.
sqlite3* openFilledList(benchmark::State& state, const MasterWindow& m, const QString& fill)
{
    const TempDataFolder& folder = MillionRows::folder();
    sqlite3* raw = openRaw(folder.dataPath(), state);
    if (!raw)
        return nullptr;
    attachWork(raw, folder.workPath());
    sqlite3_exec(raw, QStringLiteral("delete from %1; %2").arg(QString::fromUtf8(m.list), fill).toUtf8().constData(),
                 nullptr, nullptr, nullptr);
    return raw;
}

// Bare SQLite doing what クリア does, on the work file as the program attaches
// it: the million-row list renamed aside and made again empty in one
// transaction, then `read` (the window's code lists) and the empty list's
// first screen. The list is filled, and the set-aside rows dropped, untimed.
void rawClear(benchmark::State& state, const MasterWindow& m, const QString& fill, const QString& read)
{
    sqlite3* raw = openFilledList(state, m, fill);
    if (!raw)
        return;
    const QString list = QString::fromUtf8(m.list);
    const QString aside = QStringLiteral("\"~%1~1\"").arg(list);
    char* definition = nullptr;
    const QString readDefinition =
        QStringLiteral("select 'create table work.' || substr(sql, 14) from work.sqlite_master where name = '%1'").arg(list);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, readDefinition.toUtf8().constData(), -1, &s, nullptr);
    if (sqlite3_step(s) == SQLITE_ROW)
        definition = sqlite3_mprintf("%s", sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    const QString clear = QStringLiteral("begin; alter table work.%1 rename to %2; %3; commit; %4; "
                                         "select * from %1 order by rowid limit 40")
                              .arg(list, aside, QString::fromUtf8(definition), read);
    sqlite3_free(definition);
    const QString refill = QStringLiteral("drop table work.%1; %2").arg(aside, fill);
    for (auto _ : state) {
        if (sqlite3_exec(raw, clear.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
        state.PauseTiming();
        sqlite3_exec(raw, refill.toUtf8().constData(), nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_exec(raw, QStringLiteral("delete from %1").arg(list).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

// The product window's クリア also makes its drop-down sources again and reads its three code lists.
static void BM_RawSqliteClearProductList1M(benchmark::State& state)
{
    rawClear(state, kProducts, QString::fromUtf8(kProductCopy),
             QStringLiteral("begin; "
                            "delete from w商品品種参照; insert into w商品品種参照 (sname) select sname from コードマスタ "
                            "where kcode = '品種' order by code; "
                            "delete from w商品規格参照; insert into w商品規格参照 (sname) select sname from コードマスタ "
                            "where kcode = '規格' order by code; "
                            "delete from w商品単位参照; insert into w商品単位参照 (sname) select sname from コードマスタ "
                            "where kcode = '単位' order by code; commit; "
                            "select sname from コードマスタ where kcode in ('品種', '規格', '単位') order by kcode, code"));
}
BENCHMARK(BM_RawSqliteClearProductList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// The customer window's クリア also reads its two code lists.
static void BM_RawSqliteClearCustomerList1M(benchmark::State& state)
{
    rawClear(state, kCustomers, QString::fromUtf8(kCustomerCopy),
             QStringLiteral("select sname from コードマスタ where kcode in ('顧客区分', '敬称') order by kcode, code"));
}
BENCHMARK(BM_RawSqliteClearCustomerList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// A name picked in the search placed in the window's million-row list, from
// the search's answer to the window idle with the row current: the name's
// first row found in the list, the last row, as the search leaves it.
void timeFind(benchmark::State& state, const MasterWindow& m)
{
    registerMasterWindows();
    LoadedOvrelta w(MillionRows::folder().path());
    QWidget* window = open(w, m);
    if (!window) {
        state.SkipWithError("the window did not open with its list");
        return;
    }
    auto* grid = control<SheetGrid>(window, QString::fromUtf8(m.grid));
    auto* model = window->findChild<WorkTableModel*>(QString::fromUtf8(m.model));
    const int last = grid->rowCount() - 1;
    const QString name = model->value(last, 1).toString();
    for (auto _ : state) {
        state.PauseTiming();
        grid->setCurrentRow(0);
        settle();
        state.ResumeTiming();

        const auto [row, r] = model->rowHolding(1, name);
        if (r && row >= 0)
            grid->setCurrentRow(row);
        settle();

        state.PauseTiming();
        if (grid->currentRow() != last) {
            state.SkipWithError("the name was not placed");
            break;
        }
        state.ResumeTiming();
    }
    control<QPushButton>(window, QStringLiteral("cmd閉じる"))->click();
    untilEmptied();
}

static void BM_FindProductInList1M(benchmark::State& state)
{
    timeFind(state, kProducts);
}
BENCHMARK(BM_FindProductInList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_FindCustomerInList1M(benchmark::State& state)
{
    timeFind(state, kCustomers);
}
BENCHMARK(BM_FindCustomerInList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Bare SQLite finding the last row's name in the million-row list, the list
// copied as the window reads it: the first row holding the name, walked to in
// row order.
void rawFind(benchmark::State& state, const MasterWindow& m, const QString& fill)
{
    sqlite3* raw = openFilledList(state, m, fill);
    if (!raw)
        return;
    const QString list = QString::fromUtf8(m.list);
    sqlite3_stmt* lastName = nullptr;
    sqlite3_prepare_v2(raw, QStringLiteral("select %1 from %2 order by rowid desc limit 1").arg(QString::fromUtf8(m.nameField), list).toUtf8().constData(), -1, &lastName, nullptr);
    sqlite3_step(lastName);
    const QByteArray name = reinterpret_cast<const char*>(sqlite3_column_text(lastName, 0));
    sqlite3_finalize(lastName);
    sqlite3_stmt* find = nullptr;
    sqlite3_prepare_v2(raw, QStringLiteral("select rowid from %1 where %2 = ? order by rowid limit 1").arg(list, QString::fromUtf8(m.nameField)).toUtf8().constData(), -1, &find, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(find, 1, name.constData(), int(name.size()), SQLITE_STATIC);
        if (sqlite3_step(find) != SQLITE_ROW)
            state.SkipWithError("the name was not found");
        sqlite3_reset(find);
    }
    sqlite3_finalize(find);
    sqlite3_exec(raw, QStringLiteral("delete from %1").arg(list).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_close(raw);
}

static void BM_RawSqliteFindProductInList1M(benchmark::State& state)
{
    rawFind(state, kProducts, QString::fromUtf8(kProductCopy));
}
BENCHMARK(BM_RawSqliteFindProductInList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_RawSqliteFindCustomerInList1M(benchmark::State& state)
{
    rawFind(state, kCustomers, QString::fromUtf8(kCustomerCopy));
}
BENCHMARK(BM_RawSqliteFindCustomerInList1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

// Tab out of 顧客名 after typing the name that sorts last in its list, to the
// window idle: the name found in the list and the customer's details filled in.
static void BM_LeaveCustomerName1M(benchmark::State& state)
{
    LoadedOvrelta w(MillionRows::folder().path());
    auto* combo = w.find<EditableCombo>("cmb顧客名");
    w.window->activateWindow();
    settle();
    const QString last = combo->itemText(combo->count() - 1);
    for (auto _ : state) {
        state.PauseTiming();
        combo->setCurrentIndex(-1);
        type(combo, last);
        settle();
        state.ResumeTiming();

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();

        state.PauseTiming();
        if (combo->currentIndex() != combo->count() - 1 || combo->hasFocus()) {
            state.SkipWithError("the name was not found in the list");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LeaveCustomerName1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// Bare SQLite doing what leaving the field needs: the name found through its
// index and placed in the list's order held in memory, and the customer's
// details read by the name.
static void BM_RawSqliteLeaveCustomerName1M(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    sqlite3_open_v2(MillionRows::folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    std::vector<qint64> order;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "select rowid from 顧客マスタ where 顧客名 is not null order by かなキー, ふりがな, rowid", -1, &s,
                       nullptr);
    while (sqlite3_step(s) == SQLITE_ROW)
        order.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    sqlite3_prepare_v2(raw, "select 顧客名 from 顧客マスタ where rowid = ?", -1, &s, nullptr);
    sqlite3_bind_int64(s, 1, order.back());
    sqlite3_step(s);
    const QByteArray last = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    sqlite3_stmt* find = nullptr;
    sqlite3_stmt* details = nullptr;
    sqlite3_prepare_v2(raw, "select rowid from 顧客マスタ where 顧客名 = ?", -1, &find, nullptr);
    sqlite3_prepare_v2(raw, "select 顧客情報, 敬称 from 顧客マスタ where 顧客名 = ?", -1, &details, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(find, 1, last.constData(), int(last.size()), SQLITE_STATIC);
        qint64 id = -1;
        if (sqlite3_step(find) == SQLITE_ROW)
            id = sqlite3_column_int64(find, 0);
        sqlite3_reset(find);
        std::size_t row = 0;
        while (row < order.size() && order[row] != id)
            ++row;
        benchmark::DoNotOptimize(row);
        sqlite3_bind_text(details, 1, last.constData(), int(last.size()), SQLITE_STATIC);
        while (sqlite3_step(details) == SQLITE_ROW)
            benchmark::DoNotOptimize(sqlite3_column_text(details, 0));
        sqlite3_reset(details);
    }
    sqlite3_finalize(find);
    sqlite3_finalize(details);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteLeaveCustomerName1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
