/*
 * Checks that the advice in a failure box follows the kind of engine failure behind it. provoke
 * makes each Cause happen on the real files of a TestDatabases folder and returns the program's
 * DbResult. Depending on the cause, it uses a second raw sqlite3 connection, a page limit, a file
 * of plain bytes or the chattr flag. The test first checks the failure kind. It then points the
 * global data path at the test file and shows the box through MsgDispFailure, with a
 * ScriptedPresenter answering it, and looks for the advice and the engine text in that box.
 */
#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "platform/db/LockWait.h"
#include "platform/db/Transaction.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <utility>

namespace {

// Each value is provoked one way in provoke and has one row in the data table, with the failure
// kind and advice it must lead to.
enum class Cause {
    ReadOnlyOpen,
    MadeImmutableWhileOpen,
    LockedByAnother,
    CommitWhileAnotherReads,
    DiskFull,
    MissingFolder,
    NotADatabase,
};

// Sets or clears the immutable flag of a file; false where the system or the
// user may not (not the superuser, or a file system without the flag).
bool setImmutable(const QString& path, bool on)
{
    // QProcess::execute returns the exit code, or a negative number when chattr cannot start or
    // crashes, so only a clean exit counts as done.
    return QProcess::execute(QStringLiteral("chattr"), {on ? QStringLiteral("+i") : QStringLiteral("-i"), path}) == 0;
}

// Provokes `cause` on real files and returns the failure the program sees.
DbResult provoke(Cause cause, TestDatabases& db)
{
    switch (cause) {
    case Cause::ReadOnlyOpen: {
        const QString name = QStringLiteral("readOnlyCopy");
        // A second connection under its own name opens the same data file read-only; if that open
        // already fails, its failure is what is returned.
        DbResult r = DbConnection::openReadOnly(name, db.folder().dataPath());
        if (r)
            r = Database(name, QStringLiteral("main")).probeWrite();
        // Closed on both paths, so the name is not left registered when the next row runs.
        DbConnection::close(name);
        return r;
    }
    // Where the flag cannot be set, success is returned; the test skips exactly this cause on
    // success, while every other cause must fail.
    case Cause::MadeImmutableWhileOpen: {
        // The engine calls the write to an open file it may no longer change an I/O error.
        if (!setImmutable(db.folder().dataPath(), true))
            return DbResult::success();
        DbResult r = db.data.exec(QStringLiteral("update 自社情報 set 自社名 = '甲'"));
        // Cleared again whatever the update returned, since an immutable file can be neither
        // changed nor removed afterwards.
        setImmutable(db.folder().dataPath(), false);
        return r;
    }
    case Cause::LockedByAnother: {
        sqlite3* other = nullptr;
        // The other connection is raw sqlite3, outside the program's own connections, so its lock
        // is one the program cannot release.
        sqlite3_open_v2(db.folder().dataPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        // An exclusive transaction keeps every other connection from reading or writing the file
        // until it ends.
        const bool locked = sqlite3_exec(other, "begin exclusive", nullptr, nullptr, nullptr) == SQLITE_OK;
        // Without the lock, a failure naming the setup step is returned instead of success, so a
        // lost setup is not mistaken for a write that succeeded.
        DbResult r = locked ? DbResult::success() : DbResult::failure(QStringLiteral("the other program's lock"));
        if (locked) {
            const NoLockWait noWait(db.data);
            r = db.data.probeWrite();
        }
        // Closing the other connection ends its open transaction, so the lock does not outlive
        // this row.
        sqlite3_close(other);
        return r;
    }
    case Cause::CommitWhileAnotherReads: {
        sqlite3* other = nullptr;
        sqlite3_open_v2(db.folder().dataPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
        // The explicit transaction stays open after the select, so the other connection keeps
        // reading the file while the program updates and then commits; the commit is where the
        // busy failure is expected.
        const bool reading = sqlite3_exec(other, "begin; select count(*) from 自社情報", nullptr, nullptr, nullptr)
            == SQLITE_OK;
        DbResult r = reading ? DbResult::success() : DbResult::failure(QStringLiteral("the other program's read"));
        if (reading) {
            const NoLockWait noWait(db.data);
            Transaction transaction(db.data);
            r = db.data.exec(QStringLiteral("update 自社情報 set 自社名 = '甲'"));
            // The commit runs only after a good update, so r carries whichever step failed first.
            if (r)
                r = transaction.commit();
        }
        sqlite3_close(other);
        return r;
    }
    case Cause::DiskFull: {
        // The page limit is set to the pages the file has now, so the file can no longer grow.
        const qlonglong pages = scalarOf(db.data, QStringLiteral("pragma main.page_count")).toLongLong();
        DbResult r = db.data.exec(QStringLiteral("pragma main.max_page_count = %1").arg(pages));
        // 200,000 characters, about 600,000 bytes as UTF-8, are written into one field, so the
        // update needs pages past the limit and fails as full.
        if (r)
            r = db.data.exec(QStringLiteral("update 自社情報 set 自社情報 = ?"), {QString(200000, u'満')});
        return r;
    }
    case Cause::MissingFolder:
        // The folder does not exist and the engine does not create folders, so the attach cannot
        // open its file.
        return db.data.exec(QStringLiteral("attach database ? as other"),
                            {db.folder().path() + QStringLiteral("missing/other.mdb")});
    case Cause::NotADatabase: {
        const QString path = db.folder().path() + QStringLiteral("letter.mdb");
        QFile file(path);
        // The file holds 8,192 bytes of one letter and none of the engine's file header; a failed
        // or short write is reported as a setup failure naming the path.
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(8192, 'x')) != 8192)
            return DbResult::failure(path, QStringLiteral("not written"));
        file.close();
        const QString name = QStringLiteral("letter");
        const DbResult r = DbConnection::openReadOnly(name, path);
        DbConnection::close(name);
        return r;
    }
    }
    // Reached only for a value outside the listed causes.
    return {};
}

} // namespace

// The advice in a failure box is chosen by the engine's result code of a real failure.
class TestFailureAdvice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void adviceFollowsTheCause_data();
    void adviceFollowsTheCause();
};

// One row per Cause, giving the kind failureKind must report and a piece of the advice the box
// must contain; both busy causes share one advice, and both read-only causes share another.
void TestFailureAdvice::adviceFollowsTheCause_data()
{
    QTest::addColumn<Cause>("cause");
    QTest::addColumn<DbFailure>("kind");
    QTest::addColumn<QString>("advice");
    QTest::newRow("file opened read-only") << Cause::ReadOnlyOpen << DbFailure::ReadOnly << "書き込めるようにしてから";
    QTest::newRow("file made immutable while open") << Cause::MadeImmutableWhileOpen << DbFailure::ReadOnly
                                                    << "書き込めるようにしてから";
    QTest::newRow("file locked by another connection") << Cause::LockedByAnother << DbFailure::Busy
                                                       << "プログラムを終了してから";
    QTest::newRow("commit while another connection reads") << Cause::CommitWhileAnotherReads << DbFailure::Busy
                                                           << "プログラムを終了してから";
    QTest::newRow("no room left for the file") << Cause::DiskFull << DbFailure::Full << "空きを作ってから";
    QTest::newRow("file in a missing folder") << Cause::MissingFolder << DbFailure::CannotOpen
                                              << "読み書きできることを確かめて";
    QTest::newRow("file that is no database") << Cause::NotADatabase << DbFailure::Damaged << "控えから戻して";
}

void TestFailureAdvice::adviceFollowsTheCause()
{
    QFETCH(Cause, cause);
    QFETCH(DbFailure, kind);
    QFETCH(QString, advice);
    TestDatabases db;
    QVERIFY(db.isOpen());
    const DbResult r = provoke(cause, db);
    if (r && cause == Cause::MadeImmutableWhileOpen)
        QSKIP("the file cannot be made immutable here");
    QVERIFY(!r);
    // The message gives the engine text and code, to show which failure came instead.
    QVERIFY2(r.failureKind() == kind, qPrintable(r.engineText + QString::number(r.code)));

    // The box names the data file through the global path, so that path points at the test file
    // while the box is built. It is restored before any check can return early from the test.
    const QString data = std::exchange(dataDbPath, db.folder().dataPath());
    ScriptedPresenter presenter;
    // One scripted answer for the single box expected.
    presenter.expect(true);
    MsgDispFailure(QStringLiteral("見積書を登録"), r);
    dataDbPath = data;
    QCOMPARE(presenter.shown().size(), 1);
    QVERIFY2(presenter.last().text.contains(advice), qPrintable(presenter.last().text));
    // The engine's own text closes the box, after the advice.
    QVERIFY(presenter.last().text.endsWith(r.engineText));
}

QTEST_MAIN(TestFailureAdvice)
#include "tst_failureadvice.moc"
