#include "platform/ui/SingleInstance.h"
#include "tests/support/ProgramPlaces.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <thread>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

class TestSingleCopy : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondInstanceAsksTheFirst();
    void secondProcessEndsWithoutOpeningDatabases();
    void secondCopyTakesOverFromAFirstThatEnds();
};

void TestSingleCopy::secondInstanceAsksTheFirst()
{
    TempDataFolder folder;
    SingleInstance first(folder.path());
    QVERIFY(first.isPrimary());
    SingleInstance second(folder.path());
    QVERIFY(!second.isPrimary());

    TempDataFolder otherFolder;
    SingleInstance elsewhere(otherFolder.path());
    QVERIFY(elsewhere.isPrimary());

    QSignalSpy spy(&first, &SingleInstance::activationRequested);
    // Still starting: the first copy does not answer yet.
    QVERIFY(!second.activatePrimary(200));
    QCOMPARE(spy.count(), 0);

    first.listen();
    bool answered = false;
    std::thread asker([&] { answered = second.handOver(5000); });
    QTRY_COMPARE(spy.count(), 1);
    asker.join();
    QVERIFY(answered);
}

void TestSingleCopy::secondProcessEndsWithoutOpeningDatabases()
{
    TempDataFolder folder;
    // The first copy is killed at the end: its socket and marker stay in these places.
    const ProgramPlaces places;
    const QProcessEnvironment env = places.environment(folder.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(OVRELTA_EXE));
    QVERIFY(first.waitForStarted());
    // The first copy answers only once its window is up and its event loop runs.
    const QString server = places.server(folder.path());
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            QLocalSocket s;
            s.connectToServer(server);
            return s.waitForConnected(100) && s.write("ping\n") > 0 && s.waitForReadyRead(2000);
        }(),
        20000);

    // Moved aside, the files would make a copy that opened them fail and show
    // its error box; the second copy must end at once without looking.
    const QString data = folder.dataPath();
    const QString work = folder.workPath();
    QVERIFY(QFile::rename(data, data + QStringLiteral(".away")));
    QVERIFY(QFile::rename(work, work + QStringLiteral(".away")));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(OVRELTA_EXE));
    const bool ended = second.waitForFinished(10000);
    QVERIFY(QFile::rename(data + QStringLiteral(".away"), data));
    QVERIFY(QFile::rename(work + QStringLiteral(".away"), work));
    QVERIFY(ended);
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(!QFile::exists(data + QStringLiteral(".away")));
    QCOMPARE(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished();
    QVERIFY(!QFile::exists(QDir::temp().filePath(SingleInstance::serverName(folder.path()))));
}

// A later copy waits while the first one starts, and takes over when the
// first ends without ever answering.
void TestSingleCopy::secondCopyTakesOverFromAFirstThatEnds()
{
    TempDataFolder folder;
    const QByteArray marker = QFile::encodeName(folder.path() + QStringLiteral(".ovrelta.lock"));
    QProcess first;
    // cat holds nothing and ends with its input once flock is killed.
    first.start(QStringLiteral("flock"), {QStringLiteral("-o"), QFile::decodeName(marker), QStringLiteral("cat")});
    QVERIFY(first.waitForStarted());
    // Waited for without a copy of our own, which would take the marker away
    // from under a flock still opening it.
    const auto heldByFirst = [&marker] {
        const int fd = ::open(marker.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        const bool held = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            ::close(fd);
        return held;
    };
    QTRY_VERIFY(heldByFirst());
    QCOMPARE(SingleInstance(folder.path()).role(), SingleInstance::Role::Secondary);

    SingleInstance second(folder.path());
    QVERIFY(!second.handOver(300));
    QCOMPARE(second.role(), SingleInstance::Role::Secondary);
    const qint64 pid = first.processId();
    std::thread killer([pid] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ::kill(pid_t(pid), SIGKILL);
    });
    const bool answered = second.handOver(10000);
    killer.join();
    first.waitForFinished();
    QVERIFY(!answered);
    QVERIFY(second.isPrimary());
    QCOMPARE(SingleInstance(folder.path()).role(), SingleInstance::Role::Secondary);
}

QTEST_GUILESS_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
