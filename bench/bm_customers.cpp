#include "bench/ListLoad.h"
#include "bench/MixedMasters.h"
#include "lookup/customer/CustomerGridModel.h"
#include "lookup/customer/CustomerQuery.h"
#include "masters/CustomerList.h"
#include "tests/support/TestData.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// 100,000 customers over 10 categories, their readings mixed hiragana,
// katakana and half-width, voiced or not; one in fifty has no reading.
const TempDataFolder& hundredThousandCustomers()
{
    static TempDataFolder folder;
    static bool filled = false;
    if (filled)
        return folder;
    fillFolder(folder, [](const Database& data) {
        require(data.exec(QStringLiteral("begin")), "fill");
        for (int i = 0; i < 100000; ++i)
            writeCustomer(data, fullCustomer(i, QStringLiteral("顧客%1").arg(i, 6, 10, QLatin1Char('0'))));
        require(data.exec(QStringLiteral("commit")), "fill");
    });
    filled = true;
    return folder;
}

enum Filter { AllEmpty, Phone, Reading, Name, KanaButton };

} // namespace

// The customer window's load: the master copied into the work list, the
// list read into its model with the counts the window shows, and the first
// screen of the grid painted.
static void BM_CustomerListLoad(benchmark::State& state)
{
    timeListLoad(state, hundredThousandCustomers(), QStringLiteral("w顧客マスタ"), kCustomerListFields,
                 &loadCustomers);
}
BENCHMARK(BM_CustomerListLoad)->Unit(benchmark::kMillisecond);

// One search of the customer dialog, from the query to the filled grid model.
static void BM_CustomerSearch(benchmark::State& state)
{
    const QString connection = QStringLiteral("bench-customers");
    require(DbConnection::openReadOnly(connection, hundredThousandCustomers().dataPath()), "open");
    const CustomerQuery query(Database(connection, QStringLiteral("main")));
    CustomerGridModel model;
    for (auto _ : state) {
        CustomerRows found;
        switch (state.range(0)) {
        case AllEmpty: found = query.byFilters({}); break;
        case Phone: found = query.byFilters({QStringLiteral("03-0001"), {}, {}, {}}); break;
        case Reading: found = query.byFilters({{}, QStringLiteral("がいしゃ12"), {}, {}}); break;
        case Name: found = query.byFilters({{}, {}, QStringLiteral("顧客0123"), {}}); break;
        default: found = query.byKana(QStringLiteral("か")); break;
        }
        model.setRows(found.value);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount() - 1;
    DbConnection::close(connection);
}
BENCHMARK(BM_CustomerSearch)
    ->ArgName("all0_phone1_reading2_name3_kana4")
    ->DenseRange(AllEmpty, KanaButton)
    ->Unit(benchmark::kMillisecond);
