/*
 * Times the product dialog's searches, from ProductQuery to a filled ProductGridModel, over two
 * generated databases. The 100,000-product database serves three search shapes. The
 * 1,000,000-product database serves every case of kSearches, also measured as bare SQLite on the
 * stored kana keys. Each database is built on the first call of its function, kept in
 * function-local statics and reused by every later argument. Each benchmark run opens its own
 * read-only connection by name and closes it at the end.
 */
#include "bench/MixedMasters.h"
#include "bench/MixedReading.h"
#include "lookup/product/ProductGridModel.h"
#include "lookup/product/ProductQuery.h"
#include "platform/db/KanaFold.h"
#include "tests/support/TestData.h"

#include <benchmark/benchmark.h>

#include <sqlite3.h>

namespace {

// 100,000 products over 20 kinds and 10 sizes, their readings mixed hiragana,
// katakana and half-width, voiced or not; one in fifty has no reading.
const TempDataFolder& hundredThousandProducts()
{
    static TempDataFolder folder;
    static bool filled = false;
    if (filled)
        return folder;
    fillFolder(folder, [](const Database& data) {
        // All 100,000 writes share one transaction. Names are zero-padded to six digits (i = 42
        // gives 商品000042), so text order matches numeric order.
        require(data.exec(QStringLiteral("begin")), "fill");
        for (int i = 0; i < 100000; ++i)
            writeProduct(data, {.name = QStringLiteral("商品%1").arg(i, 6, 10, QLatin1Char('0')),
                                .kind = QStringLiteral("品種%1").arg(i % 20),
                                .size = QStringLiteral("規格%1").arg(i % 10),
                                .price = qint64(i % 5000) * 10000,
                                .taxFree = i % 7 == 0,
                                .reading = mixedReading(i, QStringLiteral("せいひん"))});
        require(data.exec(QStringLiteral("commit")), "fill");
    });
    filled = true;
    return folder;
}

// Benchmark argument values, in the order the ArgName spells out: 0 filtered, 1 kana, 2 both.
enum Search { Filtered, Kana, KanaFiltered };

} // namespace

// One search of the product dialog, from the query to the filled grid model.
static void BM_ProductSearch(benchmark::State& state)
{
    const QString connection = QStringLiteral("bench-products");
    require(DbConnection::openReadOnly(connection, hundredThousandProducts().dataPath()), "open");
    const ProductQuery query(Database(connection, QStringLiteral("main")));
    ProductGridModel model;
    const QString kind = QStringLiteral("品種3");
    const QString size = QStringLiteral("規格3");
    for (auto _ : state) {
        // Filtered narrows by 品種3 alone, Kana searches か with no filters, and KanaFiltered
        // searches か within 品種3 and 規格3.
        const ProductRows found = state.range(0) == Filtered ? query.byFilters(kind, QString())
            : state.range(0) == Kana                        ? query.byKana(QStringLiteral("か"), {}, {})
                                                            : query.byKana(QStringLiteral("か"), kind, size);
        model.setRows(found.value);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount() - 1;
    DbConnection::close(connection);
}
BENCHMARK(BM_ProductSearch)
    ->ArgName("filtered0_kana1_both2")
    ->Arg(Filtered)
    ->Arg(Kana)
    ->Arg(KanaFiltered)
    ->Unit(benchmark::kMillisecond);

namespace {

// 1,000,000 products as above, written by one statement, and five of them of
// a kind no other product has.
const TempDataFolder& millionProducts()
{
    static TempDataFolder folder;
    static bool filled = false;
    if (filled)
        return folder;
    fillFolder(folder, [](const Database& data) {
        // One statement counts i from 0 to 999,999. Rows with i % 200000 = 7 (7, 200007, …,
        // 800007) get 品種希少, five in all. Rows with i % 50 = 0 get a null reading. The others take
        // one character of a hiragana, katakana or half-width string chosen by i % 3, at position
        // (i × 7919) mod its length, followed by せいひん and i % 997. coalesce stores '' where
        // kanafold yields null, so かなキー is never null.
        const DbResult r = data.exec(QStringLiteral(
            "insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
            "select 名称, 品種, 規格, '個', 単価, 非課税, ふりがな, coalesce(kanafold(ふりがな), '') from ("
            " with recursive n(i) as (select 0 union all select i + 1 from n where i < 999999)"
            " select printf('商品%07d', i) as 名称,"
            "  case when i % 200000 = 7 then '品種希少' else '品種' || (i % 20) end as 品種,"
            "  '規格' || (i % 10) as 規格, (i % 5000) * 10000 as 単価, i % 7 = 0 as 非課税,"
            "  case when i % 50 = 0 then null else"
            "   substr(s, (i * 7919) % length(s) + 1, 1) || 'せいひん' || (i % 997) end as ふりがな"
            " from (select i, case i % 3"
            "  when 0 then 'あいうえおかがきぎくぐけげこごさざしじすずせぜそぞたただちぢつづてでとど"
            "なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもやゆよらりるれろわをん'"
            "  when 1 then 'アイウエオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトド"
            "ナニヌネノハバパヒビピフブプヘベペホボポマミムメモヤユヨラリルレロワヲン'"
            "  else 'ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ' end as s from n))"));
        // A failed write aborts the process, since every 1M benchmark reads this file.
        if (!r)
            qFatal("1,000,000 products not written: %s", qPrintable(r.engineText));
    });
    filled = true;
    return folder;
}

// The searches of the dialog measured at 1,000,000 products: each filter, kana
// keys short and long, in each width, and kana narrowed by the filters.
struct SearchCase
{
    const char16_t* kana; // nullptr: a search by the filters alone
    const char16_t* kind;
    const char16_t* size;
};
// Each entry is one benchmark argument, picked by index. A null kana searches by the filters
// alone. An empty kana string is still a kana search, and the baseline maps it to rows with no
// reading.
constexpr SearchCase kSearches[] = {
    {nullptr, u"", u""},
    {nullptr, u"品種3", u""},
    {nullptr, u"品種希少", u""},
    {nullptr, u"", u"規格3"},
    {nullptr, u"品種3", u"規格3"},
    {u"か", u"", u""},
    {u"ｶﾞ", u"", u""},
    {u"ぬせいひん12", u"", u""},
    {u"ヴ", u"", u""},
    {u"", u"", u""},
    {u"", u"", u"規格0"},
    {u"ほ", u"品種希少", u""},
    {u"か", u"品種3", u"規格3"},
    {u"か", u"", u"規格3"},
};

// Callers never pass the null kana here; each checks it first.
QString text(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Prints - for a null kana, so a filter-only case is told apart from an empty kana, which prints
// nothing. For example, {nullptr, u"品種3", u""} gives "kana=- kind=品種3 size=".
std::string label(const SearchCase& c)
{
    return QStringLiteral("kana=%1 kind=%2 size=%3")
        .arg(c.kana ? text(c.kana) : QStringLiteral("-"), text(c.kind), text(c.size))
        .toStdString();
}

} // namespace

// One search of the product dialog over 1,000,000 products, from the query to the filled grid model.
static void BM_ProductSearch1M(benchmark::State& state)
{
    const QString connection = QStringLiteral("bench-products-1m");
    require(DbConnection::openReadOnly(connection, millionProducts().dataPath()), "open");
    const ProductQuery query(Database(connection, QStringLiteral("main")));
    ProductGridModel model;
    const SearchCase& c = kSearches[state.range(0)];
    for (auto _ : state) {
        const ProductRows found = c.kana ? query.byKana(text(c.kana), text(c.kind), text(c.size))
                                         : query.byFilters(text(c.kind), text(c.size));
        model.setRows(found.value);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount() - 1;
    state.SetLabel(label(c));
    DbConnection::close(connection);
}
BENCHMARK(BM_ProductSearch1M)->DenseRange(0, std::size(kSearches) - 1)->Unit(benchmark::kMillisecond);

// The same searches in bare SQLite on the stored keys: the same rows read as
// text, with no kana folding, collation or model.
static void BM_ProductSearch1MBaseline(benchmark::State& state)
{
    sqlite3* db = nullptr;
    // sqlite3_open_v2 can return a handle even when it fails, so the message is read from it and
    // it is closed before returning.
    if (sqlite3_open_v2(millionProducts().dataPath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    const SearchCase& c = kSearches[state.range(0)];
    QStringList conditions;
    QStringList values;
    // Conditions and values are appended in the same order (kind, size, then the kana bounds)
    // because the ? placeholders bind by position.
    if (!text(c.kind).isEmpty()) {
        conditions << QStringLiteral("品種 = ?");
        values << text(c.kind);
    }
    if (!text(c.size).isEmpty()) {
        conditions << QStringLiteral("規格 = ?");
        values << text(c.size);
    }
    QString order = QStringLiteral("名称");
    // An empty kana selects rows with key '' and a null reading, in name order. A non-empty one is
    // folded and becomes the half-open key range [lower, upper), ordered by key, reading and then
    // name.
    if (c.kana && text(c.kana).isEmpty()) {
        conditions << QStringLiteral("かなキー = '' and ふりがな is null");
    } else if (c.kana) {
        const KanaKeyRange range = kanaKeyRange(kanaFold(text(c.kana)));
        conditions << QStringLiteral("かなキー >= ? and かなキー < ?");
        values << range.lower << range.upper.toString();
        order = QStringLiteral("かなキー, ふりがな, 名称");
    }
    QString sql = QStringLiteral("select 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな from 商品マスタ");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    sql += QStringLiteral(" order by ") + order + QStringLiteral(" limit 2000");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    // The UTF-8 copies stay in bound for the whole run because SQLITE_STATIC makes SQLite read
    // them without copying.
    QList<QByteArray> bound;
    for (const QString& v : values)
        bound << v.toUtf8();
    int rows = 0;
    for (auto _ : state) {
        // Each iteration resets, rebinds and steps to the end, reading all seven columns as text.
        // rows keeps the last iteration's count.
        sqlite3_reset(stmt);
        for (int i = 0; i < bound.size(); ++i)
            sqlite3_bind_text(stmt, i + 1, bound[i].constData(), int(bound[i].size()), SQLITE_STATIC);
        rows = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            for (int col = 0; col < 7; ++col)
                benchmark::DoNotOptimize(sqlite3_column_text(stmt, col));
            ++rows;
        }
    }
    state.counters["rows"] = rows;
    state.SetLabel(label(c));
    sqlite3_finalize(stmt);
    sqlite3_close(db);
}
BENCHMARK(BM_ProductSearch1MBaseline)->DenseRange(0, std::size(kSearches) - 1)->Unit(benchmark::kMillisecond);
