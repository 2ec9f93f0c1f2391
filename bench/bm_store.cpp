#include "tests/support/TestData.h"
#include "workspace/HistoryList.h"
#include "workspace/QuotationStore.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr qint32 kNumber = 4711;

QuotationHeader benchHeader()
{
    QuotationHeader h;
    h.伝票番号 = kNumber;
    h.日付 = QDate(2024, 4, 1);
    h.顧客名 = QStringLiteral("株式会社 ベンチ商事");
    h.顧客情報 = QStringLiteral("〒100-0001\r\n東京都千代田区 1-1");
    h.敬称 = QStringLiteral("御中");
    h.件名 = QStringLiteral("倉庫棚改修");
    h.納期 = QStringLiteral("受注後2週間");
    h.消費税 = Money::fromUnits(100000);
    h.税抜計 = Money::fromUnits(1000000);
    h.合計 = Money::fromUnits(1100000);
    h.調整額 = Money();
    h.見積金額 = Money::fromUnits(1100000);
    h.印鑑 = {QStringLiteral("社長"), QStringLiteral("部長"), QStringLiteral(""), QStringLiteral("担当")};
    return h;
}

// 100 filled lines on the sheet.
bool fillSheet(const Database& work)
{
    return work.exec(QStringLiteral("delete from w明細")).ok
        && work.exec(QStringLiteral(
               "insert into w明細 (行番号, 名称, 品種, 規格, 数量, 単位, 単価, 金額, 備考, ふりがな) "
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
               "select i, '製品' || i, '鋼材', 'M8×20', 30000, '本', 1200000, 3600000, '備考', 'せいひん' from n"))
                .ok;
}

void BM_Store100Lines(benchmark::State& state)
{
    TestDatabases db;
    if (!fillSheet(db.work))
        state.SkipWithError("sheet not filled");
    const QuotationStore store(db.data);
    const QuotationHeader header = benchHeader();
    for (auto _ : state) {
        if (!store.Entry見積書(header, CompanySettings()).ok)
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_Store100Lines)->Unit(benchmark::kMicrosecond);

// The same header and 100 lines replaced by bare SQLite calls in one
// transaction: the floor the store is measured against.
void BM_RawSqlite100Lines(benchmark::State& state)
{
    TempDataFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(folder.dataPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* deleteLines = prepare("delete from 見積書 where 伝票番号 = ?");
    sqlite3_stmt* deleteHeader = prepare("delete from 見積書ヘッダ where 伝票番号 = ?");
    sqlite3_stmt* insertHeader = prepare(
        "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 顧客情報, 敬称, メモ, 件名, 有効期限, 支払条件, "
        "受渡場所, 納期, 消費税, 税抜計, 合計, 調整額, 見積金額, 印鑑1, 印鑑2, 印鑑3, 印鑑4) "
        "values (?, '2024-04-01', '株式会社 ベンチ商事', '〒100-0001', '御中', null, '倉庫棚改修', null, null, "
        "null, '受注後2週間', 1000000000, 10000000000, 11000000000, 0, 11000000000, '社長', '部長', '', '担当')");
    sqlite3_stmt* insertLine = prepare(
        "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 品種, 規格, 数量, 単位, 単価, 金額, "
        "備考, 非課税, ふりがな, 小計) values (?, '株式会社 ベンチ商事', '2024-04-01', ?, 1, ?, '鋼材', 'M8×20', "
        "30000, '本', 1200000, 3600000, '備考', 0, 'せいひん', 0)");
    if (!deleteLines || !deleteHeader || !insertHeader || !insertLine)
        state.SkipWithError(sqlite3_errmsg(db));
    const auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    QVector<QByteArray> names;
    for (int i = 1; i <= 100; ++i)
        names << QStringLiteral("製品%1").arg(i).toUtf8();
    for (auto _ : state) {
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        sqlite3_bind_int(deleteLines, 1, kNumber);
        run(deleteLines);
        sqlite3_bind_int(deleteHeader, 1, kNumber);
        run(deleteHeader);
        sqlite3_bind_int(insertHeader, 1, kNumber);
        run(insertHeader);
        for (int i = 0; i < 100; ++i) {
            sqlite3_bind_int(insertLine, 1, kNumber);
            sqlite3_bind_int(insertLine, 2, i);
            sqlite3_bind_text(insertLine, 3, names[i].constData(), int(names[i].size()), SQLITE_STATIC);
            run(insertLine);
        }
        if (sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    for (sqlite3_stmt* s : {deleteLines, deleteHeader, insertHeader, insertLine})
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqlite100Lines)->Unit(benchmark::kMicrosecond);

void BM_Recall100Lines(benchmark::State& state)
{
    TestDatabases db;
    const QuotationStore store(db.data);
    if (!fillSheet(db.work) || !store.Entry見積書(benchHeader(), CompanySettings()).ok)
        state.SkipWithError("quotation not stored");
    for (auto _ : state) {
        if (!store.Read見積書(kNumber).header)
            state.SkipWithError("recall failed");
    }
}
BENCHMARK(BM_Recall100Lines)->Unit(benchmark::kMicrosecond);

void BM_HistoryRead(benchmark::State& state)
{
    TestDatabases db;
    if (!db.data.exec(QStringLiteral(
             "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) "
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
             "select i, date('2000-01-01', '+' || (i % 9000) || ' days'), '顧客' || (i % 500), '件名' || i from n"))
             .ok)
        state.SkipWithError("headers not stored");
    const HistoryList history(db.work);
    for (auto _ : state) {
        const HistoryList::ReadResult read = history.Read見積履歴({});
        if (!read.result.ok || read.count.shown != 100000)
            state.SkipWithError("history not read");
    }
}
BENCHMARK(BM_HistoryRead)->Unit(benchmark::kMillisecond);

} // namespace
