#include "lookup/product/ProductGridModel.h"
#include "lookup/product/ProductQuery.h"
#include "tests/support/TestData.h"

#include <benchmark/benchmark.h>

namespace {

// 100,000 products over 20 kinds and 10 sizes, their readings mixed hiragana,
// katakana and half-width, voiced or not; one in fifty has no reading.
const TempDataFolder& hundredThousandProducts()
{
    static TempDataFolder folder;
    static bool filled = false;
    if (filled)
        return folder;
    const QString initials[3] = {
        QStringLiteral("あいうえおかがきぎくぐけげこごさざしじすずせぜそぞたただちぢつづてでとど"
                       "なにぬねのはばぱひびぴふぶぷへべぺほぼぽまみむめもやゆよらりるれろわをん"),
        QStringLiteral("アイウエオカガキギクグケゲコゴサザシジスズセゼソゾタダチヂツヅテデトド"
                       "ナニヌネノハバパヒビピフブプヘベペホボポマミムメモヤユヨラリルレロワヲン"),
        QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾕﾖﾗﾘﾙﾚﾛﾜｦﾝ")};
    {
        const QString connection = QStringLiteral("bench-fill");
        DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {});
        const Database data(connection, QStringLiteral("main"));
        data.exec(QStringLiteral("begin"));
        for (int i = 0; i < 100000; ++i) {
            const QString& set = initials[i % 3];
            const QVariant reading = i % 50 == 0
                ? QVariant(QMetaType::fromType<QString>())
                : QVariant(set.at((i * 7919) % set.size()) + QStringLiteral("せいひん%1").arg(i % 997));
            data.exec(QStringLiteral("insert into 商品マスタ values (?, ?, ?, '個', ?, ?, ?)"),
                      {QStringLiteral("商品%1").arg(i, 6, 10, QLatin1Char('0')),
                       QStringLiteral("品種%1").arg(i % 20), QStringLiteral("規格%1").arg(i % 10),
                       qint64(i % 5000) * 10000, i % 7 == 0 ? 1 : 0, reading});
        }
        data.exec(QStringLiteral("commit"));
        DbConnection::close(connection);
    }
    filled = true;
    return folder;
}

enum Search { Filtered, Kana, KanaFiltered };

} // namespace

// One search of the product dialog, from the query to the filled grid model.
static void BM_ProductSearch(benchmark::State& state)
{
    const QString connection = QStringLiteral("bench-products");
    DbConnection::openReadOnly(connection, hundredThousandProducts().dataPath());
    const ProductQuery query(Database(connection, QStringLiteral("main")));
    ProductGridModel model;
    const QString kind = QStringLiteral("品種3");
    const QString size = QStringLiteral("規格3");
    for (auto _ : state) {
        const ProductRows found = state.range(0) == Filtered ? query.byFilters(kind, QString())
            : state.range(0) == Kana                        ? query.byKana(QStringLiteral("か"), {}, {})
                                                            : query.byKana(QStringLiteral("か"), kind, size);
        model.setRows(found.rows);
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
