#include "platform/ui/SingleInstance.h"
#include "tests/support/TestData.h"

#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QThread>

#include <benchmark/benchmark.h>

// From process start to the main window shown and idle: the running copy
// answers a local-socket request only once its event loop runs, which is after
// the start-up has shown the window.
static void BM_Startup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TempDataFolder folder;
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OVRELTA_DATA_DIR"), folder.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        const QString server = SingleInstance::serverName(folder.path());
        state.ResumeTiming();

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

        state.PauseTiming();
        if (!answered)
            state.SkipWithError("the program did not start");
        process.kill();
        process.waitForFinished();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Startup)->Unit(benchmark::kMillisecond)->Iterations(10);
