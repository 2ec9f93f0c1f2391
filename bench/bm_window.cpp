/*
 * Times the loaded window on large data: storing a quotation with 100,000 masters, recalling one
 * by number, and reading and paging a history of a million quotations. Each window case is paired
 * with the same work done in bare SQLite. Window cases find widgets by object name, drive them
 * with key and button clicks, call settle() after each step, and check the shown result with the
 * clock paused; a wrong result ends the run as an error. The million-row cases share
 * MillionRows::folder(), and the three 100,000-row store cases share one folder held in a function
 * static.
 */
#include "bench/MillionRows.h"
#include "bench/MixedMasters.h"
#include "bench/RawSqlite.h"
#include "bench/StoreInWindow.h"
#include "core/Globals.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/LoadedOvrelta.h"
#include "tests/support/TestData.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Number of rows fillMixedMasters writes into each master.
constexpr int kMasterRows = 100000;

// The masters of a real business: products and customers with readings mixed
// as typed (many tie once folded) and kinds, and quotations whose lines name
// existing products as they are stored. Customers and products are registered
// by the store, as a business that keeps its masters does.
void fillMasters(const Database& data)
{
    fillMixedMasters(data, kMasterRows);
    // Turns both registration switches on in every 自社情報 row, so stores made in the window register
    // new customers and products.
    exec(data, QStringLiteral("update 自社情報 set 顧客自動登録 = 1, 商品自動登録 = 1"));
}

// Inserts headers 1 to count, with count bound into the recursive CTE. Dates advance one day per
// number and wrap after 9000 days, and customers cycle through 顧客0..顧客499. With count = 2 this
// gives 顧客1 on 2000-01-02 and 顧客2 on 2000-01-03.
void storeQuotations(const Database& data, int count)
{
    exec(data, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) "
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                              "select i, date('2000-01-01', '+' || (i % 9000) || ' days'), '顧客' || (i % 500), "
                              "'件名' || i from n"),
         {count});
}

void storeInWindow100k(benchmark::State& state, StoreCase what)
{
    // These are function statics, so the folder is filled on the first call only and then shared
    // by all three store cases and all their repetitions.
    static TempDataFolder folder;
    static bool filled = false;
    if (!filled) {
        fillFolder(folder, fillMasters);
        filled = true;
    }
    // A new window is built per call, and with Iterations(1) each repetition loads it once. Lines
    // are named 商品1, 商品2, and so on, and the customer is 顧客12345.
    LoadedOvrelta s(folder.path());
    storeInWindow(state, s, what, [](int line) { return QStringLiteral("商品%1").arg(line); },
                  QStringLiteral("顧客12345"));
}

void BM_StoreInWindow100kKnownCustomer(benchmark::State& state)
{
    storeInWindow100k(state, StoreCase::KnownCustomer);
}
BENCHMARK(BM_StoreInWindow100kKnownCustomer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreInWindow100kNewCustomer(benchmark::State& state)
{
    storeInWindow100k(state, StoreCase::NewCustomer);
}
BENCHMARK(BM_StoreInWindow100kNewCustomer)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_StoreInWindow100kNewProduct(benchmark::State& state)
{
    storeInWindow100k(state, StoreCase::NewProduct);
}
BENCHMARK(BM_StoreInWindow100kNewProduct)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// Recall of a stored quotation by its number, as leaving txtNo does.
void BM_RecallInWindow100k(benchmark::State& state)
{
    TempDataFolder folder;
    // Quotations 1 and 2 get ten lines each: 1 + i % 2 puts even i on 1 and odd i on 2, so
    // quotation 1 starts with 商品2 and quotation 2 with 商品1. The check after each recall relies on
    // this.
    fillFolder(folder, [](const Database& data) {
        fillMasters(data);
        storeQuotations(data, 2);
        exec(data, QStringLiteral("insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 数量, 単価, 金額) "
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                                  "select 1 + i % 2, '顧客1', '2000-01-02', i, 1, '商品' || i, 10000, 10000, 10000 "
                                  "from n"));
    });
    LoadedOvrelta s(folder.path());
    // The recall is triggered by focus changes, so the window must be active first; otherwise the
    // run ends as an error.
    s.window->activateWindow();
    if (!QTest::qWaitForWindowActive(s.window)) {
        state.SkipWithError("the window did not become active");
        return;
    }
    auto* number = s.find<TextField>("txtNo");
    auto* grid = s.find<SheetGrid>("Grid明細");
    auto* subject = s.find<TextField>("txt件名");
    // The cleared window proposes number 1, so the runs start with 2.
    int recalled = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Alternates 2, 1, 2 and so on. Typing the number and settling are untimed; only the move
        // from txtNo to txt件名, and the settling after it, are timed.
        recalled = 1 + recalled % 2;
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::number(recalled));
        settle();
        state.ResumeTiming();

        subject->setFocus();
        settle();

        state.PauseTiming();
        // Row 0, column 1 of the sheet holds the first line's name for the recalled number; a
        // mismatch stops the loop.
        if (grid->value(0, 1).toString() != (recalled == 1 ? u"商品2" : u"商品1")) {
            state.SkipWithError("the quotation was not recalled");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecallInWindow100k)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first quotation of the history: the newest, the higher number first on equal dates.
qint64 newestQuotation()
{
    // Uses the same order as the history's first row, so BM_HistoryRead1M can compare the result
    // with row 0, column 1.
    return scalarOf(dbData, QStringLiteral("select 伝票番号 from 見積書ヘッダ order by 日付 desc, 伝票番号 desc limit 1"))
        .toLongLong();
}

// 読込 over a million stored quotations, dates rising with the number, to the
// first screen of the list and its counts.
void BM_HistoryRead1M(benchmark::State& state)
{
    LoadedOvrelta w(MillionRows::folder().path());
    // Switches to tab 1 and settles outside the timing, before the first click.
    w.find<TabControl>("Tab1")->setCurrentIndex(1);
    auto* read = w.find<QPushButton>("cmd読込");
    auto* list = w.find<SheetGrid>("Grid履歴リスト");
    settle();
    const qint64 newest = newestQuotation();
    for (auto _ : state) {
        // Each iteration times the click and the settling after it. The check then needs the
        // newest quotation in row 0 and a non-empty txt登録数.
        read->click();
        settle();

        state.PauseTiming();
        if (list->value(0, 1).toLongLong() != newest || w.find<TextField>("txt登録数")->text().isEmpty()) {
            state.SkipWithError("the list does not start with the newest quotation");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryRead1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// The history after 読込 with the cursor on its first row and the window idle.
struct ReadHistory
{
    // Loads the window on the million-row folder, switches to tab 1 and activates the window, so
    // read() and key() act on the history list.
    ReadHistory() : w(MillionRows::folder().path())
    {
        w.find<TabControl>("Tab1")->setCurrentIndex(1);
        w.window->activateWindow();
        settle();
    }
    // Clicks 読込, focuses the list and puts the cursor on row 0, then settles; callers run it with
    // the clock paused.
    void read()
    {
        w.find<QPushButton>("cmd読込")->click();
        list()->setFocus();
        list()->setCurrentRow(0);
        settle();
    }
    SheetGrid* list() const { return w.find<SheetGrid>("Grid履歴リスト"); }
    // Sends the key to whichever widget has focus, which after read() is the list, then settles.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
        settle();
    }

    // The window lives as long as the fixture; list() looks the grid up again on every call.
    LoadedOvrelta w;
};

// Page_Down in the history, from the 500th row and from the 50,000th, the
// rows below not yet shown.
void BM_HistoryNextPage1M(benchmark::State& state)
{
    ReadHistory h;
    // The start row comes from the benchmark argument, 500 or 50000.
    const int from = int(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // The list is read again before every Page_Down, so the rows below the start are not yet
        // shown when the key is pressed; only the key and its settling are timed.
        h.read();
        h.list()->setCurrentRow(from);
        settle();
        state.ResumeTiming();

        h.key(Qt::Key_PageDown);

        state.PauseTiming();
        const int row = h.list()->currentRow();
        // The cursor must have moved below the start row, onto a row whose column 1 holds a value.
        if (row <= from || h.list()->value(row, 1).isNull()) {
            state.SkipWithError("the next page was not shown");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryNextPage1M)->Arg(500)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->ReportAggregatesOnly(true);

// Ctrl+End in the history just read: the oldest quotation shown, the window idle.
void BM_HistoryEnd1M(benchmark::State& state)
{
    ReadHistory h;
    // The reverse of newestQuotation's order: earliest date first, and the lowest number first on
    // equal dates.
    const qint64 oldest = scalarOf(dbData, QStringLiteral("select 伝票番号 from 見積書ヘッダ "
                                                       "order by 日付, 伝票番号 limit 1"))
                              .toLongLong();
    for (auto _ : state) {
        state.PauseTiming();
        h.read();
        state.ResumeTiming();

        h.key(Qt::Key_End, Qt::ControlModifier);

        state.PauseTiming();
        const int row = h.list()->currentRow();
        // The cursor must be on the last row, the list must hold at least MillionRows::kRows rows,
        // and that row must show the oldest quotation.
        if (row != h.list()->rowCount() - 1 || h.list()->rowCount() < MillionRows::kRows
            || h.list()->value(row, 1).toLongLong() != oldest) {
            state.SkipWithError("the oldest quotation was not reached");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HistoryEnd1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// Bare SQLite for the same screen: the oldest 256 headers written into the
// list under their positions, then read back by position.
void BM_RawSqliteHistoryEnd1M(benchmark::State& state)
{
    sqlite3* raw = openRaw(MillionRows::folder().dataPath(), state);
    if (!raw)
        return;
    // w履歴リスト belongs to the work file, so the work file is attached before the statements are
    // prepared.
    attachWork(raw, MillionRows::folder().workPath());
    sqlite3_stmt* fill = nullptr;
    sqlite3_stmt* read = nullptr;
    const QByteArray listed = QByteArray::number(MillionRows::kRows);
    // Positions count down from kRows: row_number 1 (the oldest header) gets rowseq kRows, and
    // row_number 256 gets kRows - 255. So the 256 oldest headers sit at the end of the list, as
    // after Ctrl+End.
    sqlite3_prepare_v2(raw, "insert into w履歴リスト (rowseq, 伝票番号, 日付, 顧客名, 件名) "
                            "select " + listed + " + 1 - row_number() over (order by 日付, 伝票番号), 伝票番号, 日付, "
                            "顧客名, 件名 from (select * from 見積書ヘッダ order by 日付, 伝票番号 limit 256)", -1, &fill, nullptr);
    // rowseq above kRows - 256 selects exactly the 256 positions just written.
    sqlite3_prepare_v2(raw, "select rowseq, チェック, 伝票番号, 日付, 顧客名, 件名 from w履歴リスト "
                            "where rowseq > " + listed + " - 256", -1, &read, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        // The list is emptied with the clock paused, so each timed fill inserts into an empty
        // table.
        sqlite3_exec(raw, "delete from w履歴リスト", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        sqlite3_step(fill);
        sqlite3_reset(fill);
        int rows = 0;
        while (sqlite3_step(read) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(read);
        if (rows != 256)
            state.SkipWithError("rows missing");
    }
    sqlite3_finalize(fill);
    sqlite3_finalize(read);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteHistoryEnd1M)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);

// Bare SQLite for a first screen of the same list: the 40 newest headers and the count of all.
void BM_RawSqliteHistoryFirstScreen1M(benchmark::State& state)
{
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(MillionRows::folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(raw, "select 伝票番号, 日付, 顧客名, 件名 from 見積書ヘッダ "
                            "order by 日付 desc, 伝票番号 desc limit 40", -1, &s, nullptr);
    // Counts the headers with a non-null 顧客名 as all rows minus the null ones. DoNotOptimize below
    // keeps the count's value from being discarded.
    sqlite3_prepare_v2(raw, "select count(*) - (select count(*) from 見積書ヘッダ where 顧客名 is null) "
                            "from 見積書ヘッダ", -1, &count, nullptr);
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(s);
        sqlite3_step(count);
        benchmark::DoNotOptimize(sqlite3_column_int64(count, 0));
        sqlite3_reset(count);
        if (rows != 40)
            state.SkipWithError("rows missing");
    }
    sqlite3_finalize(s);
    sqlite3_finalize(count);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteHistoryFirstScreen1M)->Unit(benchmark::kMillisecond);

// Bare SQLite for a store in the window: the header and its lines in one transaction.
void BM_RawSqliteStoreLines(benchmark::State& state)
{
    // TestDatabases gives a fresh folder whose masters are filled before the file is opened
    // directly.
    TestDatabases db;
    fillMasters(db.data);
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* line = nullptr;
    sqlite3_prepare_v2(raw, "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名) values (?, '2024-04-01', '顧客12345')", -1,
                       &header, nullptr);
    sqlite3_prepare_v2(raw, "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 数量, 単価, 金額) "
                            "values (?, '顧客12345', '2024-04-01', ?, 1, '商品' || ?, 10000, 10000, 10000)", -1,
                       &line, nullptr);
    // Numbers start at 1 and rise by one per iteration, so each transaction inserts a header under
    // a new number, followed by kLines lines.
    int number = 0;
    for (auto _ : state) {
        ++number;
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        sqlite3_bind_int(header, 1, number);
        sqlite3_step(header);
        sqlite3_reset(header);
        // Line i is named 商品i by concatenation in SQL; the third parameter binds the same i as the
        // line number.
        for (int i = 1; i <= kLines; ++i) {
            sqlite3_bind_int(line, 1, number);
            sqlite3_bind_int(line, 2, i);
            sqlite3_bind_int(line, 3, i);
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        if (sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(raw));
    }
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteStoreLines)->Unit(benchmark::kMillisecond);

// Bare SQLite for a recall: one header and its lines read by number.
void BM_RawSqliteRecallLines(benchmark::State& state)
{
    TestDatabases db;
    fillMasters(db.data);
    storeQuotations(db.data, 2);
    // The same layout as in BM_RecallInWindow100k, ten lines on each of quotations 1 and 2, so
    // every read yields one header and ten lines. The check for 11 rows relies on this.
    exec(db.data, QStringLiteral("insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 数量, 単価, 金額) "
                                 "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                                 "select 1 + i % 2, '顧客1', '2000-01-02', i, 1, '商品' || i, 10000, 10000, 10000 "
                                 "from n"));
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_stmt* header = nullptr;
    sqlite3_stmt* lines = nullptr;
    sqlite3_prepare_v2(raw, "select * from 見積書ヘッダ where 伝票番号 = ?", -1, &header, nullptr);
    sqlite3_prepare_v2(raw, "select * from 見積書 where 伝票番号 = ? order by 伝票区分, 行番号, rowid", -1, &lines,
                       nullptr);
    int number = 1;
    for (auto _ : state) {
        // Alternates 2, 1, 2 and so on. Each statement is bound, stepped to the end and reset, and
        // every column's text is fetched so the whole row is read.
        number = 3 - number;
        int rows = 0;
        for (sqlite3_stmt* s : {header, lines}) {
            sqlite3_bind_int(s, 1, number);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    benchmark::DoNotOptimize(sqlite3_column_text(s, c));
                ++rows;
            }
            sqlite3_reset(s);
        }
        if (rows != 11)
            state.SkipWithError("rows missing");
    }
    sqlite3_finalize(header);
    sqlite3_finalize(lines);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteRecallLines)->Unit(benchmark::kMillisecond);

} // namespace
