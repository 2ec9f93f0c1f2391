#include "platform/db/LockWait.h"
#include "platform/ui/BusyScope.h"
#include "platform/ui/TableSweep.h"
#include "tests/support/HeldLock.h"
#include "tests/support/TestData.h"

#include <QCoreApplication>
#include <QTest>

#include <sqlite3.h>

namespace {

const QString kList = QStringLiteral("w顧客マスタ");

// More rows than one step of the emptying deletes.
constexpr int kRows = 20000;

void fill(const Database& work, int rows = kRows)
{
    require(work.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                                     "insert into w顧客マスタ (顧客名, 顧客情報) select 'c' || i, 'info' from n"),
                      {rows}),
            "fill");
}

QString definitionOf(const Database& work, const QString& table)
{
    return scalarOf(work, QStringLiteral("select sql from work.sqlite_master where name = ?"), {table}).toString();
}

QStringList asideTables(const Database& work)
{
    return columnValues(work, QStringLiteral("select name from work.sqlite_master where name glob '~*' order by name"));
}

int rowsOf(const Database& work, const QString& table)
{
    return scalarOf(work, QStringLiteral("select count(*) from work.%1").arg(quoteIdentifier(table))).toInt();
}

} // namespace

class TestTableSweep : public QObject
{
    Q_OBJECT

private slots:
    void anEmptiedListIsFreshAndItsRowsGoLater();
    void aLockedWorkFileKeepsTheList_data();
    void aLockedWorkFileKeepsTheList();
    void aHeldFileIsSweptOnceLetGo();
    void rowsAnEndedSessionSetAsideGo();
    void anotherFileUnderTheSameConnectionIsEmptiedToo();
};

// The list is empty at once under its own definition; the rows set aside go
// a stretch at a time, never while the program is busy, and their table
// after them. Rows of the fresh list are never taken for them.
void TestTableSweep::anEmptiedListIsFreshAndItsRowsGoLater()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    const QString definition = definitionOf(db.work, kList);
    QVERIFY(TableSweep::empty(db.work, kList));
    QCOMPARE(asideTables(db.work), QStringList{});
    fill(db.work);
    // A window let go of the list and a newer one empties it.
    const int holder = 0;
    TableSweep::take(db.work, kList, &holder);
    TableSweep::letGo(db.work, kList, &holder);
    QVERIFY(TableSweep::pending(db.work, kList));

    QVERIFY(TableSweep::empty(db.work, kList));
    QVERIFY(!TableSweep::pending(db.work, kList));
    QCOMPARE(rowsOf(db.work, kList), 0);
    QCOMPARE(definitionOf(db.work, kList), definition);
    QCOMPARE(asideTables(db.work), QStringList{"~w顧客マスタ~1"});
    QCOMPARE(rowsOf(db.work, QStringLiteral("~w顧客マスタ~1")), kRows);

    // Emptied again before the first rows are gone: both sets go.
    fill(db.work, 3);
    QVERIFY(TableSweep::empty(db.work, kList));
    QCOMPARE(asideTables(db.work), (QStringList{"~w顧客マスタ~1", "~w顧客マスタ~2"}));

    require(db.work.exec(QStringLiteral("insert into w顧客マスタ (顧客名) values ('new')")), "insert");
    QCOMPARE(scalarOf(db.work, QStringLiteral("select rowseq || ':' || チェック from w顧客マスタ")).toString(),
             QStringLiteral("1:0"));
    {
        const BusyScope busy;
        QTest::qWait(200);
        QCOMPARE(rowsOf(db.work, QStringLiteral("~w顧客マスタ~1")), kRows);
    }
    QTRY_VERIFY(!TableSweep::pending(db.work, QStringLiteral("~w顧客マスタ~1")));
    QTRY_VERIFY(!TableSweep::pending(db.work, QStringLiteral("~w顧客マスタ~2")));
    QCOMPARE(asideTables(db.work), QStringList{});
    QCOMPARE(columnValues(db.work, QStringLiteral("select 顧客名 from w顧客マスタ")), QStringList{"new"});
}

void TestTableSweep::aLockedWorkFileKeepsTheList_data()
{
    QTest::addColumn<bool>("workHeld");
    QTest::addColumn<LockKind>("kind");
    QTest::addColumn<bool>("emptied");
    QTest::newRow("work file, pending write") << true << LockKind::Immediate << false;
    QTest::newRow("work file, whole") << true << LockKind::Exclusive << false;
    // Only the work file is written.
    QTest::newRow("data file, whole") << false << LockKind::Exclusive << true;
}

void TestTableSweep::aLockedWorkFileKeepsTheList()
{
    QFETCH(bool, workHeld);
    QFETCH(LockKind, kind);
    QFETCH(bool, emptied);
    TestDatabases db;
    QVERIFY(db.isOpen());
    fill(db.work, 10);
    {
        const HeldLock lock(workHeld ? db.folder().workPath() : db.folder().dataPath(), kind);
        QVERIFY(lock.isHeld());
        const NoLockWait noWait(db.work);
        const DbResult r = TableSweep::empty(db.work, kList);
        QCOMPARE(r.ok, emptied);
        if (!emptied)
            QCOMPARE(r.failureKind(), DbFailure::Busy);
    }
    QCOMPARE(rowsOf(db.work, kList), emptied ? 0 : 10);
    QCOMPARE(asideTables(db.work), emptied ? QStringList{"~w顧客マスタ~1"} : QStringList{});
    QTRY_COMPARE(asideTables(db.work), QStringList{});
}

// The emptying waits while another program holds the work file, and goes on after.
void TestTableSweep::aHeldFileIsSweptOnceLetGo()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    fill(db.work);
    QVERIFY(TableSweep::empty(db.work, kList));
    {
        const HeldLock lock(db.folder().workPath(), LockKind::Exclusive);
        QVERIFY(lock.isHeld());
        QTest::qWait(1500);
    }
    QVERIFY(TableSweep::pending(db.work, QStringLiteral("~w顧客マスタ~1")));
    QTRY_COMPARE(asideTables(db.work), QStringList{});
}

// A session that ended before its set-aside rows were deleted leaves them in
// the work file; the next one deletes them, and nothing else.
void TestTableSweep::rowsAnEndedSessionSetAsideGo()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    fill(db.work, 10);
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(db.folder().workPath().toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr),
             SQLITE_OK);
    QCOMPARE(sqlite3_exec(other,
                          "create table \"~w商品マスタ~3\" as select * from w顧客マスタ; "
                          "insert into \"~w商品マスタ~3\" select * from \"~w商品マスタ~3\"",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    sqlite3_close(other);

    TableSweep::resume(db.work);
    QVERIFY(TableSweep::pending(db.work, QStringLiteral("~w商品マスタ~3")));
    QTRY_COMPARE(asideTables(db.work), QStringList{});
    QCOMPARE(rowsOf(db.work, kList), 10);
}

// A connection closed while rows it set aside were still to go, and opened
// again under its name on another folder: what the new file sets aside under
// the same name goes too.
void TestTableSweep::anotherFileUnderTheSameConnectionIsEmptiedToo()
{
    const QString connection = QStringLiteral("sweep-reopened");
    const Database work(connection, QStringLiteral("work"));
    for (int session = 0; session < 2; ++session) {
        const TempDataFolder folder;
        QVERIFY(DbConnection::open(connection, folder.dataPath(), folder.workPath(), {}, {}));
        fill(work, 10);
        QVERIFY(TableSweep::empty(work, kList));
        QCOMPARE(asideTables(work), QStringList{"~w顧客マスタ~1"});
        if (session == 1)
            QTRY_COMPARE(asideTables(work), QStringList{});
        DbConnection::close(connection);
    }
}

QTEST_MAIN(TestTableSweep)
#include "tst_tablesweep.moc"
