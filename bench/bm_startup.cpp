#include "bench/MixedReading.h"
#include "bench/StartOnce.h"
#include "platform/db/KanaFold.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <memory>

#include <benchmark/benchmark.h>

static void BM_Startup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<TempDataFolder>();
        state.ResumeTiming();
        if (!startOnce(folder->path()))
            state.SkipWithError("the program did not start");
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with 100,000 products and 100,000 customers in the data file.
static void BM_Startup100k(benchmark::State& state)
{
    TempDataFolder folder;
    {
        const QString name = QStringLiteral("bench-startup");
        if (!DbConnection::open(name, folder.dataPath(), folder.workPath(), {}, {})) {
            state.SkipWithError("cannot open the files");
            return;
        }
        const Database data(name, QStringLiteral("main"));
        // Readings mixed as a business's are, so that many tie once folded.
        exec(data, QStringLiteral("begin"));
        for (int i = 1; i <= 100000; ++i) {
            const QVariant product = mixedReading(i, QStringLiteral("しょうひん"));
            exec(data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                                      "values (?, ?, ?, '個', ?, 0, ?, ?)"),
                 {QStringLiteral("商品%1").arg(i), QStringLiteral("品種%1").arg(i % 50), QStringLiteral("M%1").arg(i % 30),
                  10000 * (i % 97), product, kanaKey(product)});
            const QVariant customer = mixedReading(i, QStringLiteral("かぶしきがいしゃ"));
            exec(data, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, 敬称, かなキー) values (?, ?, '様', ?)"),
                 {QStringLiteral("顧客%1").arg(i), customer, kanaKey(customer)});
        }
        exec(data, QStringLiteral("commit"));
        DbConnection::close(name);
    }
    for (auto _ : state) {
        if (!startOnce(folder.path()))
            state.SkipWithError("the program did not start");
    }
}
BENCHMARK(BM_Startup100k)->Unit(benchmark::kMillisecond)->Iterations(10);
