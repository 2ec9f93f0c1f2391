/*
 * Times program start through startOnce, on a fresh empty data folder and on one holding 100,000
 * products and customers; a failed start ends the run as an error.
 */
#include "bench/MixedMasters.h"
#include "bench/StartOnce.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <memory>

#include <benchmark/benchmark.h>

static void BM_Startup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // Creating the folder here and destroying it below both run with the clock paused, so each
        // of the 10 iterations times only the start.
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
    // The folder is filled once before the loop, so every start reads the same large file and the
    // fill itself is never timed.
    TempDataFolder folder;
    fillFolder(folder, [](const Database& data) { fillMixedMasters(data, 100000); });
    for (auto _ : state) {
        if (!startOnce(folder.path()))
            state.SkipWithError("the program did not start");
    }
}
BENCHMARK(BM_Startup100k)->Unit(benchmark::kMillisecond)->Iterations(10);
