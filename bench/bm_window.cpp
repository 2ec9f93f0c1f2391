#include "core/Globals.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <unistd.h>

namespace {

constexpr int kMasterRows = 100000;
constexpr int kLines = 10;

// The masters of a real business: products and customers with readings and
// kinds, and quotations whose lines name existing products as they are stored.
void fillMasters(const Database& data)
{
    exec(data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                              "select '商品' || i, '品種' || (i % 50), 'M' || (i % 30), '個', 10000 * (i % 97), 0, "
                              "'しょうひん' || i, 'しょうひん' || i from n"),
         {kMasterRows});
    exec(data, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, 敬称, かなキー) "
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                              "select '顧客' || i, 'こきゃく' || i, '様', 'こきゃく' || i from n"),
         {kMasterRows});
}

void storeQuotations(const Database& data, int count)
{
    exec(data, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) "
                              "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                              "select i, date('2000-01-01', '+' || (i % 9000) || ' days'), '顧客' || (i % 500), "
                              "'件名' || i from n"),
         {count});
}

// The sheet as the user leaves it: existing products, values as the master holds them.
void fillSheet(const Database& work)
{
    exec(work, QStringLiteral("update w明細 set 名称 = '商品' || 行番号, 品種 = '品種' || (行番号 % 50), "
                              "規格 = 'M' || (行番号 % 30), 単位 = '個', 数量 = 10000, 単価 = 10000 * (行番号 % 97), "
                              "金額 = 10000 * (行番号 % 97), 非課税 = 0, ふりがな = 'しょうひん' || 行番号 "
                              "where 行番号 <= ?"),
         {kLines});
}

// The sum of the amounts fillSheet writes, in yen.
qint64 sheetTotal()
{
    qint64 total = 0;
    for (int line = 1; line <= kLines; ++line)
        total += line % 97;
    return total;
}

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

void settle()
{
    QCoreApplication::processEvents();
}

// 登録 from the click to the cleared window ready for the next quotation;
// with `newProduct` the first line names a product the store registers, so
// the product drop-down is rebuilt by the clear.
void storeInWindow(benchmark::State& state, bool newProduct)
{
    StartedOvrelta s(fillMasters);
    auto* grid = s.find<SheetGrid>("Grid明細");
    auto* customer = s.find<EditableCombo>("cmb顧客名");
    auto* store = s.find<QPushButton>("cmd登録");
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fillSheet(dbWork);
        if (newProduct)
            exec(dbWork, QStringLiteral("update w明細 set 名称 = ? where 行番号 = 1"),
                 {QStringLiteral("新商品%1").arg(++stored)});
        refresh(*s.find<WorkTableModel>("wkDat"));
        customer->setText(QStringLiteral("顧客12345"));
        // The totals as the sheet computed them while the lines were typed.
        s.find<NumberEdit>("num合計")->setValue(Money::fromUnits(sheetTotal()));
        s.presenter.expect(true);
        s.presenter.expect(true);
        settle();
        state.ResumeTiming();

        store->click();
        settle();

        state.PauseTiming();
        if (s.presenter.pending() != 0 || s.presenter.unexpected() != 0 || !customer->text().isEmpty()
            || !grid->value(0, 1).isNull()) {
            state.SkipWithError("the quotation was not stored and cleared");
            break;
        }
        s.presenter.clear();
        state.ResumeTiming();
    }
}

void BM_StoreInWindow100k(benchmark::State& state)
{
    storeInWindow(state, false);
}
BENCHMARK(BM_StoreInWindow100k)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StoreInWindow100kNewProduct(benchmark::State& state)
{
    storeInWindow(state, true);
}
BENCHMARK(BM_StoreInWindow100kNewProduct)->Unit(benchmark::kMillisecond)->Iterations(10);

// Recall of a stored quotation by its number, as leaving txtNo does.
void BM_RecallInWindow100k(benchmark::State& state)
{
    StartedOvrelta s([](const Database& data) {
        fillMasters(data);
        storeQuotations(data, 2);
        exec(data, QStringLiteral("insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 数量, 単価, 金額) "
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 20) "
                                  "select 1 + i % 2, '顧客1', '2000-01-02', i, 1, '商品' || i, 10000, 10000, 10000 "
                                  "from n"));
    });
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
        recalled = 1 + recalled % 2;
        number->setFocus();
        number->selectAll();
        QTest::keyClicks(number, QString::number(recalled));
        settle();
        state.ResumeTiming();

        subject->setFocus();
        settle();

        state.PauseTiming();
        if (grid->value(0, 1).toString() != (recalled == 1 ? u"商品2" : u"商品1")) {
            state.SkipWithError("the quotation was not recalled");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecallInWindow100k)->Unit(benchmark::kMillisecond)->Iterations(20);

// 読込 over a million stored quotations to the first screen of the list; the
// growth of the resident memory over the runs is the list's cost.
void BM_HistoryRead1M(benchmark::State& state)
{
    StartedOvrelta s([](const Database& data) { storeQuotations(data, 1000000); });
    s.find<TabControl>("Tab1")->setCurrentIndex(1);
    auto* read = s.find<QPushButton>("cmd読込");
    auto* list = s.find<SheetGrid>("Grid履歴リスト");
    settle();
    const qint64 before = residentBytes();
    qint64 peak = before;
    for (auto _ : state) {
        read->click();
        settle();

        state.PauseTiming();
        peak = std::max(peak, residentBytes());
        if (list->value(0, 1).toLongLong() != 998999) {
            state.SkipWithError("the list does not start with the newest quotation");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rss_growth_MB"] = double(peak - before) / (1024.0 * 1024.0);
}
BENCHMARK(BM_HistoryRead1M)->Unit(benchmark::kMillisecond)->Iterations(5);

// Bare SQLite for a first screen of the same list: the 40 newest headers.
void BM_RawSqliteHistoryFirstScreen1M(benchmark::State& state)
{
    TestDatabases db;
    storeQuotations(db.data, 1000000);
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(db.folder().dataPath().toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw, "select 伝票番号, 日付, 顧客名, 件名 from 見積書ヘッダ "
                            "order by 日付 desc, 伝票番号 desc limit 40", -1, &s, nullptr);
    for (auto _ : state) {
        int rows = 0;
        while (sqlite3_step(s) == SQLITE_ROW)
            ++rows;
        sqlite3_reset(s);
        if (rows != 40)
            state.SkipWithError("rows missing");
    }
    sqlite3_finalize(s);
    sqlite3_close(raw);
}
BENCHMARK(BM_RawSqliteHistoryFirstScreen1M)->Unit(benchmark::kMillisecond);

// Bare SQLite for a store in the window: the header and its lines in one transaction.
void BM_RawSqliteStoreLines(benchmark::State& state)
{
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
    int number = 0;
    for (auto _ : state) {
        ++number;
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        sqlite3_bind_int(header, 1, number);
        sqlite3_step(header);
        sqlite3_reset(header);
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
