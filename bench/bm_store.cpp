/*
 * Measures four things against databases built by TestDatabases: storing one quotation of 100
 * lines through QuotationStore, committing one edited cell through WorkTableModel, recalling the
 * stored quotation, and reading a history of 100,000 headers. The sheet is filled by SQL into w明細
 * of the work database, and every quotation uses number kNumber. BM_RawSqlite100Lines repeats the
 * store's writes with prepared SQLite statements on its own folder, for comparison. Between
 * iterations, products whose names start with 製品 are deleted with the clock paused, so each timed
 * store inserts them anew.
 */
#include "core/Read自社情報.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"
#include "workspace/HistoryList.h"
#include "workspace/QuotationStore.h"

#include <QByteArray>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

// Quotation number shared by the header, the raw statements' bindings, the counter check and the
// recall.
constexpr qint32 kNumber = 4711;

// A fixed header for kNumber whose amounts agree: 税抜計 1,000,000 plus 消費税 100,000 gives 合計 and 見積金額
// 1,100,000 units, and 調整額 is a default Money.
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
    // Four seal entries with the third empty; the raw benchmark writes the same four values into
    // 印鑑1 to 印鑑4, so the two must be kept alike.
    h.印鑑 = {QStringLiteral("社長"), QStringLiteral("部長"), QStringLiteral(""), QStringLiteral("担当")};
    return h;
}

// 100 filled lines on the sheet.
bool fillSheet(const Database& work)
{
    // The delete runs first so that repeated calls leave exactly 100 rows, and && skips the insert
    // if the delete fails. The recursive CTE counts i from 1 to 100, which gives 行番号 1..100 and
    // names 製品1..製品100; kRemoveProducts matches exactly these names later.
    return work.exec(QStringLiteral("delete from w明細")).ok
        && work.exec(QStringLiteral(
               "insert into w明細 (行番号, 名称, 品種, 規格, 数量, 単位, 単価, 金額, 備考, ふりがな) "
               "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
               "select i, '製品' || i, '鋼材', 'M8×20', 30000, '本', 1200000, 3600000, '備考', 'せいひん' from n"))
                .ok;
}

// The products of the filled sheet leave the master between runs, so that
// every store registers 100 new products.
const char kRemoveProducts[] = "delete from 商品マスタ where 名称 like '製品%'";

// The switches as the program runs them: read from the shipped settings row,
// where a Null switch is on.
void BM_Store100Lines(benchmark::State& state)
{
    TestDatabases db;
    if (!fillSheet(db.work))
        state.SkipWithError("sheet not filled");
    // The settings come from the data file's own row rather than a default CompanySettings, so the
    // store takes the registration paths the program takes; any switch that is off ends the run as
    // an error.
    const CompanySettings settings = readValue(Read自社情報(CompanySettings(), db.data));
    if (!settings.flg顧客自動登録 || !settings.flg商品自動登録 || !settings.flg単位自動登録)
        state.SkipWithError("registration switches off");
    // Store and header are built once outside the loop. Only the product delete is untimed, so
    // each timed call registers the 100 sheet names again.
    const QuotationStore store(db.data);
    const QuotationHeader header = benchHeader();
    for (auto _ : state) {
        state.PauseTiming();
        const bool removed = db.data.exec(QString::fromUtf8(kRemoveProducts)).ok;
        state.ResumeTiming();
        // A failed delete is reported the same way as a failed store.
        if (!removed || !store.Entry見積書(header, settings).ok)
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_Store100Lines)->Unit(benchmark::kMicrosecond);

// The same work done by bare SQLite calls in one transaction, each statement
// prepared once: the customer and 100 new products registered, the header and
// 100 lines replaced, the pick-list values looked up (and added when new) and
// the counter raised. The floor the store is measured against.
void BM_RawSqlite100Lines(benchmark::State& state)
{
    // A fresh folder with its own data file, opened read-write. The sheet in w明細 is not used here:
    // the 100 names are bound from `names` below.
    TempDataFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(folder.dataPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    // Preparation errors are not checked here; they show up as null statements in the check after
    // all are prepared.
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt* updateCustomer = prepare("update 顧客マスタ set 顧客情報 = ?, 敬称 = '御中' where 顧客名 = ?");
    sqlite3_stmt* insertCustomer = prepare("insert into 顧客マスタ (顧客情報, 敬称, 顧客名) values (?, '御中', ?)");
    sqlite3_stmt* updateProduct = prepare(
        "update 商品マスタ set 品種 = '鋼材', 規格 = 'M8×20', 単位 = '本', 単価 = 1200000, 非課税 = 0, "
        "ふりがな = 'せいひん' where 名称 = ?");
    sqlite3_stmt* insertProduct = prepare(
        "insert into 商品マスタ (品種, 規格, 単位, 単価, 非課税, ふりがな, 名称) "
        "values ('鋼材', 'M8×20', '本', 1200000, 0, 'せいひん', ?)");
    sqlite3_stmt* deleteLines = prepare("delete from 見積書 where 伝票番号 = ?");
    sqlite3_stmt* deleteHeader = prepare("delete from 見積書ヘッダ where 伝票番号 = ?");
    sqlite3_stmt* insertHeader = prepare(
        "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 顧客情報, 敬称, メモ, 件名, 有効期限, 支払条件, "
        "受渡場所, 納期, 消費税, 税抜計, 合計, 調整額, 見積金額, 印鑑1, 印鑑2, 印鑑3, 印鑑4) "
        "values (?, '2024-04-01', '株式会社 ベンチ商事', ?, '御中', null, '倉庫棚改修', null, null, "
        "null, '受注後2週間', 1000000000, 10000000000, 11000000000, 0, 11000000000, '社長', '部長', '', '担当')");
    sqlite3_stmt* insertLine = prepare(
        "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 品種, 規格, 数量, 単位, 単価, 金額, "
        "備考, 非課税, ふりがな, 小計) values (?, '株式会社 ベンチ商事', '2024-04-01', ?, 1, ?, '鋼材', 'M8×20', "
        "30000, '本', 1200000, 3600000, '備考', 0, 'せいひん', 0)");
    sqlite3_stmt* readCodes = prepare("select code, sname from コードマスタ where kcode = ? order by code");
    sqlite3_stmt* writeCode = prepare("update コードマスタ set sname = ? where kcode = ? and code = ?");
    sqlite3_stmt* readCounter = prepare("select 最大見積書番号 from 自社情報 order by rowid limit 1");
    sqlite3_stmt* raiseCounter = prepare(
        "update 自社情報 set 最大見積書番号 = ? where rowid = (select min(rowid) from 自社情報)");
    // Every statement is listed here so that the null check and the final finalize cover each one;
    // a statement added above must be added here as well.
    sqlite3_stmt* const statements[] = {updateCustomer, insertCustomer, updateProduct, insertProduct,
                                        deleteLines, deleteHeader, insertHeader, insertLine, readCodes,
                                        writeCode, readCounter, raiseCounter};
    for (sqlite3_stmt* s : statements)
        if (!s)
            state.SkipWithError(sqlite3_errmsg(db));
    // Steps once and resets, ignoring the result. Reset keeps the bindings, so later runs only
    // rebind the parameters that change.
    const auto run = [](sqlite3_stmt* s) {
        sqlite3_step(s);
        sqlite3_reset(s);
    };
    // SQLITE_STATIC lets SQLite use the pointer without copying it, so every bound QByteArray must
    // stay alive and unchanged until the statement is stepped; all of the arrays bound here live
    // until the function returns.
    const auto text = [](sqlite3_stmt* s, int i, const QByteArray& t) {
        sqlite3_bind_text(s, i, t.constData(), int(t.size()), SQLITE_STATIC);
    };
    const QByteArray customer = QStringLiteral("株式会社 ベンチ商事").toUtf8();
    const QByteArray customerInfo = QStringLiteral("〒100-0001\r\n東京都千代田区 1-1").toUtf8();
    QVector<QByteArray> names;
    for (int i = 1; i <= 100; ++i)
        names << QStringLiteral("製品%1").arg(i).toUtf8();
    // Pick-list kinds paired with the value the sheet uses for each; they are checked against
    // コードマスタ after the lines are written.
    const std::pair<QByteArray, QByteArray> codes[] = {
        {QStringLiteral("単位").toUtf8(), QStringLiteral("本").toUtf8()},
        {QStringLiteral("備考").toUtf8(), QStringLiteral("備考").toUtf8()},
        {QStringLiteral("納期").toUtf8(), QStringLiteral("受注後2週間").toUtf8()},
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Clears the products outside the timing, as the store benchmark does, so every iteration
        // inserts all 100 again.
        sqlite3_exec(db, kRemoveProducts, nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // All work between begin and commit forms one transaction, so each iteration pays for a
        // single commit.
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        text(updateCustomer, 1, customerInfo);
        text(updateCustomer, 2, customer);
        run(updateCustomer);
        // sqlite3_changes gives the rows touched by the last update. Zero means no customer of
        // that name exists yet, so the customer is inserted. The products take the same
        // update-then-insert path, and after the delete above every name is inserted.
        if (sqlite3_changes(db) == 0) {
            text(insertCustomer, 1, customerInfo);
            text(insertCustomer, 2, customer);
            run(insertCustomer);
        }
        for (const QByteArray& name : std::as_const(names)) {
            text(updateProduct, 1, name);
            run(updateProduct);
            if (sqlite3_changes(db) == 0) {
                text(insertProduct, 1, name);
                run(insertProduct);
            }
        }
        sqlite3_bind_int(deleteLines, 1, kNumber);
        run(deleteLines);
        // Lines are numbered 0 to 99 and named names[0] to names[99], that is 製品1 to 製品100.
        for (int i = 0; i < 100; ++i) {
            sqlite3_bind_int(insertLine, 1, kNumber);
            sqlite3_bind_int(insertLine, 2, i);
            text(insertLine, 3, names[i]);
            run(insertLine);
        }
        sqlite3_bind_int(deleteHeader, 1, kNumber);
        run(deleteHeader);
        sqlite3_bind_int(insertHeader, 1, kNumber);
        text(insertHeader, 2, customerInfo);
        run(insertHeader);
        // For each kind, rows are read in code order until the value turns up, and the first row
        // whose sname is null or empty is kept as a free code. The value is written only when it
        // is absent and a free code exists: with rows 1 '個' and 2 '', '本' goes into code 2; with
        // no free row, nothing is added.
        for (const auto& [kind, value] : codes) {
            text(readCodes, 1, kind);
            bool listed = false;
            int freeCode = -1;
            while (!listed && sqlite3_step(readCodes) == SQLITE_ROW) {
                const auto* entry = reinterpret_cast<const char*>(sqlite3_column_text(readCodes, 1));
                // Compares the bytes of the QByteArray with the NUL-terminated column text; a null
                // column never counts as a match.
                listed = entry && value == entry;
                if (freeCode < 0 && (!entry || !*entry))
                    freeCode = sqlite3_column_int(readCodes, 0);
            }
            sqlite3_reset(readCodes);
            if (!listed && freeCode >= 0) {
                text(writeCode, 1, value);
                text(writeCode, 2, kind);
                sqlite3_bind_int(writeCode, 3, freeCode);
                run(writeCode);
            }
        }
        // The counter is raised only when the stored maximum is below kNumber, so it never goes
        // down. The read is reset before the update, and again after the block for the path that
        // skips the update.
        if (sqlite3_step(readCounter) == SQLITE_ROW && sqlite3_column_int64(readCounter, 0) < kNumber) {
            sqlite3_reset(readCounter);
            sqlite3_bind_int(raiseCounter, 1, kNumber);
            run(raiseCounter);
        }
        sqlite3_reset(readCounter);
        if (sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    // sqlite3_finalize on a null statement does nothing, so failed preparations are covered too.
    for (sqlite3_stmt* s : statements)
        sqlite3_finalize(s);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqlite100Lines)->Unit(benchmark::kMicrosecond);

// One edited cell of the sheet committed by its model, as the grid does when
// the user leaves a cell.
void BM_CellCommit(benchmark::State& state)
{
    TestDatabases db;
    if (!fillSheet(db.work))
        state.SkipWithError("sheet not filled");
    // The model gets the twelve column names it exposes. It is bound to w明細 of the work database
    // and must read all 100 rows before timing starts.
    WorkTableModel model({QStringLiteral("行番号"), QStringLiteral("名称"), QStringLiteral("品種"),
                          QStringLiteral("規格"), QStringLiteral("数量"), QStringLiteral("単位"),
                          QStringLiteral("単価"), QStringLiteral("金額"), QStringLiteral("非課税"),
                          QStringLiteral("ふりがな"), QStringLiteral("小計"), QStringLiteral("備考")});
    require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
    if (!model.refresh() || model.rowCount() != 100)
        state.SkipWithError("sheet not read");
    const int column = model.fieldIndex(QStringLiteral("備考"));
    qint64 n = 0;
    // n counts commits. The row cycles through 0..99 and every value is new: n = 0 writes 備考1 to
    // row 0, and n = 100 writes 備考101 to row 0 again. So every commit changes its cell.
    for (auto _ : state) {
        const int row = int(n % 100);
        if (!model.setValue(row, column, QStringLiteral("備考%1").arg(++n)) || !model.commitPending())
            state.SkipWithError("cell not committed");
    }
}
BENCHMARK(BM_CellCommit)->Unit(benchmark::kMicrosecond);

void BM_Recall100Lines(benchmark::State& state)
{
    TestDatabases db;
    const QuotationStore store(db.data);
    // The quotation is stored once, with a default CompanySettings and before timing, so each
    // iteration only reads kNumber back.
    if (!fillSheet(db.work) || !store.Entry見積書(benchHeader(), CompanySettings()).ok)
        state.SkipWithError("quotation not stored");
    for (auto _ : state) {
        if (!store.Read見積書(kNumber).value)
            state.SkipWithError("recall failed");
    }
}
BENCHMARK(BM_Recall100Lines)->Unit(benchmark::kMicrosecond);

void BM_HistoryRead(benchmark::State& state)
{
    TestDatabases db;
    // Inserts 100,000 headers numbered 1..100000, with dates cycling through 9000 days from
    // 2000-01-01 and 500 customer names. The read must report every one of them as shown.
    if (!db.data.exec(QStringLiteral(
             "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) "
             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
             "select i, date('2000-01-01', '+' || (i % 9000) || ' days'), '顧客' || (i % 500), '件名' || i from n"))
             .ok)
        state.SkipWithError("headers not stored");
    // HistoryList is built on db.work, while the headers were inserted through db.data.
    const HistoryList history(db.work);
    for (auto _ : state) {
        const HistoryList::ReadResult read = history.Read見積履歴({});
        if (!read.result.ok || read.count.shown != 100000)
            state.SkipWithError("history not read");
    }
}
BENCHMARK(BM_HistoryRead)->Unit(benchmark::kMillisecond);

} // namespace
