/*
 * Measures the product list at scale and checks the results. One benchmark loads 100,000 products
 * into a painted grid. Another stores 10,000 edited rows back to the master. A third does the same
 * store as bare SQLite upserts for comparison. The first two seed the master in db.data with
 * addProducts and pass db.work to ProductList::load, whose w商品マスタ table the model shows and
 * ProductList::store writes back from.
 */
#include "masters/ProductList.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"

#include <QApplication>
#include <QByteArray>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

bool addProducts(const Database& data, int count)
{
    // One insert…select over a recursive counter 1..count writes every product. For example, i = 1
    // gives 製品1, 品種1, M1, 個, 100, 非課税 1 and reading せいひん99999. Kinds repeat every 20 and sizes
    // every 50, and readings count down as names count up. Returns whether the statement
    // succeeded.
    return data
        .exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) "
                             "with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                             "select '製品' || i, '品種' || (i % 20), 'M' || (i % 50), '個', i * 100, i % 2, "
                             "'せいひん' || (100000 - i) from n"),
              {count})
        .ok;
}

// 100,000 products read into the list, shown, and the first screen painted.
void BM_ProductListLoad(benchmark::State& state)
{
    TestDatabases db;
    if (!addProducts(db.data, 100000))
        state.SkipWithError("products not stored");
    WorkTableModel model({QStringLiteral("チェック"), QStringLiteral("名称"), QStringLiteral("品種"),
                          QStringLiteral("規格"), QStringLiteral("単位"), QStringLiteral("単価"),
                          QStringLiteral("非課税"), QStringLiteral("ふりがな")});
    require(model.bind(db.work, QStringLiteral("w商品マスタ")), "bind");
    // Index 5 is 単価 in the header list above, so only the price column gets the #,### format.
    model.setColumnFormat(5, QStringLiteral("#,###"));
    SheetGrid grid;
    grid.resize(640, 480);
    grid.setDataSource(&model);
    grid.setFrozenColumns({0, 1});
    grid.show();
    // Each iteration reloads all 100,000 rows in reading order, refreshes the model, builds the
    // count text and repaints. The grid was shown before the loop, so the first show is not timed.
    for (auto _ : state) {
        const DbRead<RecordCount> loaded = ProductList::load(db.work, {}, {}, QStringLiteral("ふりがな順"));
        if (!loaded.result || !model.refresh())
            state.SkipWithError("list not loaded");
        const QString count = countText(loaded);
        grid.repaint();
        benchmark::DoNotOptimize(count);
    }
    // Checked once after timing, against the last iteration's refresh.
    if (model.rowCount() != 100000)
        state.SkipWithError("not every product listed");
}
BENCHMARK(BM_ProductListLoad)->Unit(benchmark::kMillisecond);

constexpr int kEdited = 10000;

// 10,000 listed products, each edited, stored into the master.
void BM_ProductListStore(benchmark::State& state)
{
    TestDatabases db;
    // Before timing, the rows are loaded once in name order and every work row is edited: kind
    // becomes 変更 and price rises by 1, e.g. 100 to 101. The loop then stores that same work table
    // on every iteration without editing it again.
    if (!addProducts(db.data, kEdited) || !ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result
        || !db.work.exec(QStringLiteral("update w商品マスタ set 品種 = '変更', 単価 = 単価 + 1")).ok)
        state.SkipWithError("list not prepared");
    for (auto _ : state) {
        if (!ProductList::store(db.work))
            state.SkipWithError("store failed");
    }
}
BENCHMARK(BM_ProductListStore)->Unit(benchmark::kMillisecond);

// The same 10,000 upserts by bare SQLite calls in one transaction: the floor
// the list store is measured against.
void BM_RawSqliteProductListStore(benchmark::State& state)
{
    TempDataFolder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(folder.dataPath().toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.SkipWithError("open failed");
        return;
    }
    sqlite3_stmt* upsert = nullptr;
    // Placeholders 1 to 5 are name, size, price, exempt and reading, while kind and unit are
    // literals. The upsert keys on 名称, so a name already present updates its row.
    sqlite3_prepare_v2(db,
                       "insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) "
                       "values (?, '変更', ?, '個', ?, ?, ?) on conflict (名称) do update set "
                       "品種 = excluded.品種, 規格 = excluded.規格, 単位 = excluded.単位, 単価 = excluded.単価, "
                       "非課税 = excluded.非課税, ふりがな = excluded.ふりがな",
                       -1, &upsert, nullptr);
    if (!upsert)
        state.SkipWithError(sqlite3_errmsg(db));
    struct Row
    {
        QByteArray name, size, reading;
        qint64 price;
        int exempt;
    };
    QVector<Row> rows;
    // Rows mirror the edited list above. For i = 1 they give 製品1, M1, price 1 × 100 + 1 = 101,
    // exempt 1 and reading せいひん99999. Encoding to UTF-8 happens here, outside the timed loop.
    for (int i = 1; i <= kEdited; ++i)
        rows.append({QStringLiteral("製品%1").arg(i).toUtf8(), QStringLiteral("M%1").arg(i % 50).toUtf8(),
                     QStringLiteral("せいひん%1").arg(100000 - i).toUtf8(), i * 100 + 1, i % 2});
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    for (const Row& r : rows) {
        sqlite3_bind_text(upsert, 1, r.name.constData(), int(r.name.size()), SQLITE_STATIC);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
    }
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    for (auto _ : state) {
        // One begin/commit per iteration, so each timing covers 10,000 statement steps and a
        // single commit.
        sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
        for (const Row& r : rows) {
            // SQLITE_STATIC makes SQLite read these buffers without copying, so rows must stay
            // alive while they are bound; it lives until after finalize.
            sqlite3_bind_text(upsert, 1, r.name.constData(), int(r.name.size()), SQLITE_STATIC);
            sqlite3_bind_text(upsert, 2, r.size.constData(), int(r.size.size()), SQLITE_STATIC);
            sqlite3_bind_int64(upsert, 3, r.price);
            sqlite3_bind_int(upsert, 4, r.exempt);
            sqlite3_bind_text(upsert, 5, r.reading.constData(), int(r.reading.size()), SQLITE_STATIC);
            sqlite3_step(upsert);
            sqlite3_reset(upsert);
        }
        if (sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError(sqlite3_errmsg(db));
    }
    sqlite3_finalize(upsert);
    sqlite3_close(db);
}
BENCHMARK(BM_RawSqliteProductListStore)->Unit(benchmark::kMillisecond);

} // namespace
