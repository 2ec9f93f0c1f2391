#include "platform/ui/SingleInstance.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// From process start to the main window shown and idle: the running copy
// answers a local-socket request only once its event loop runs, which is after
// the start-up has shown the window.
bool startOnce(const TempDataFolder& folder)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("OVRELTA_DATA_DIR"), folder.path());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    const QString server = SingleInstance::serverName(folder.path());

    process.start(QStringLiteral(OVRELTA_EXE));
    bool answered = false;
    while (!answered && process.state() != QProcess::NotRunning) {
        QLocalSocket socket;
        socket.connectToServer(server);
        if (socket.waitForConnected(50)) {
            socket.write("ping\n");
            answered = socket.waitForReadyRead(5000);
        } else {
            QThread::usleep(500);
        }
    }
    process.kill();
    process.waitForFinished();
    return answered;
}

} // namespace

static void BM_Startup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<TempDataFolder>();
        state.ResumeTiming();
        if (!startOnce(*folder))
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
        exec(data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな, かなキー) "
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                                  "select '商品' || i, '品種' || (i % 50), 'M' || (i % 30), '個', 10000 * (i % 97), 0, "
                                  "'しょうひん' || i, 'しょうひん' || i from n"));
        exec(data, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, 敬称, かなキー) "
                                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                                  "select '顧客' || i, 'こきゃく' || i, '様', 'こきゃく' || i from n"));
        DbConnection::close(name);
    }
    for (auto _ : state) {
        if (!startOnce(folder))
            state.SkipWithError("the program did not start");
    }
}
BENCHMARK(BM_Startup100k)->Unit(benchmark::kMillisecond)->Iterations(10);
