/*
 * Tests CodeTable's moves of one kind's entries between コードマスタ in the data database and the work
 * table wコードマスタ. Helpers read both tables as "code=name" lines, type names into work rows by
 * position, and build the 99 packed lines expected after a store. Each test makes its own
 * TestDatabases and starts from clearWork or read. It also checks that a failed store or read
 * changes nothing, and that blanking marked entries stores and re-reads the kind.
 */
#include "masters/CodeTable.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QTest>

using Entries = QList<std::pair<int, QString>>;

namespace {

QStringList storedList(const Database& db, const QString& kind)
{
    // coalesce turns Null into <null>, so an unset entry is told apart from empty text. Lines come
    // in code order.
    return columnValues(db, QStringLiteral("select code || '=' || coalesce(sname, '<null>') from コードマスタ "
                                           "where kcode = ? order by code"),
                        {kind});
}

QStringList workList(const Database& db)
{
    return columnValues(db, QStringLiteral("select code || '=' || coalesce(sname, '<null>') from wコードマスタ "
                                           "order by rowseq"));
}

void typeEntries(const Database& db, const Entries& entries)
{
    // Position 1 means the work row with the lowest rowseq, not rowseq 1. Position 3, for example,
    // updates the row at min(rowseq) + 2.
    for (const auto& [position, entry] : entries)
        exec(db, QStringLiteral("update wコードマスタ set sname = ? where rowseq = (select min(rowseq) + ? - 1 "
                                "from wコードマスタ)"),
             {entry, position});
}

QStringList packed(const QStringList& entries)
{
    QStringList rows;
    // value() returns an empty string past the end. packed({"個","本","式"}) therefore gives 01=個,
    // 02=本, 03=式, then 04= through 99=.
    for (int n = 1; n <= 99; ++n)
        rows << QStringLiteral("%1=%2").arg(n, 2, 10, QLatin1Char('0')).arg(entries.value(n - 1));
    return rows;
}

} // namespace

class TestCodeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedPackedToTheFront_data();
    void storedPackedToTheFront();
    void failingStoreLeavesTheKindWhole();
    void readShowsStoredRowsInOrder();
    void blankingMarkedEntriesStoresAndRereads();
};

void TestCodeTable::storedPackedToTheFront_data()
{
    QTest::addColumn<Entries>("typed");
    QTest::addColumn<QStringList>("expected");
    using L = Entries;
    // Entries typed at positions 1, 3 and 5 are stored at codes 01, 02 and 03, closing the gaps.
    QTest::newRow("entries 1, 3, 5 become 01, 02, 03")
        << L{{1, QStringLiteral("個")}, {3, QStringLiteral("本")}, {5, QStringLiteral("式")}}
        << QStringList{QStringLiteral("個"), QStringLiteral("本"), QStringLiteral("式")};
    // A quote, a single space and the LIKE characters % and _ are stored as typed. The space
    // counts as an entry.
    QTest::newRow("entries 3, 7, 10 and a blank entry kept")
        << L{{3, QStringLiteral("a'b")}, {7, QStringLiteral(" ")}, {10, QStringLiteral("%_")}}
        << QStringList{QStringLiteral("a'b"), QStringLiteral(" "), QStringLiteral("%_")};
    QTest::newRow("no entries: 99 empty texts") << L{} << QStringList{};
}

void TestCodeTable::storedPackedToTheFront()
{
    QFETCH(Entries, typed);
    QFETCH(QStringList, expected);
    TestDatabases db;
    QVERIFY(CodeTable::clearWork(db.work));
    typeEntries(db.work, typed);

    QVERIFY(CodeTable::store(db.work, QStringLiteral("単位")));
    QCOMPARE(storedList(db.data, QStringLiteral("単位")), packed(expected));
    // Other kinds are untouched.
    QCOMPARE(storedList(db.data, QStringLiteral("品種")).first(), QStringLiteral("01=<null>"));
}

void TestCodeTable::failingStoreLeavesTheKindWhole()
{
    TestDatabases db;
    exec(db.data, QStringLiteral("update コードマスタ set sname = '旧' || code where kcode = '単位'"));
    const QStringList before = storedList(db.data, QStringLiteral("単位"));
    // Aborts only the insert of code 50. That fails the store partway through, and 単位 must then
    // read exactly as before.
    exec(db.data, QStringLiteral("create trigger refuse before insert on コードマスタ when new.code = '50' "
                                 "begin select raise(abort, 'refused'); end"));
    QVERIFY(CodeTable::clearWork(db.work));
    typeEntries(db.work, {{1, QStringLiteral("個")}});

    const DbResult r = CodeTable::store(db.work, QStringLiteral("単位"));
    QVERIFY(!r);
    QVERIFY(r.engineText.contains(QStringLiteral("refused")));
    QCOMPARE(storedList(db.data, QStringLiteral("単位")), before);
    QCOMPARE(before.size(), 99);
}

void TestCodeTable::readShowsStoredRowsInOrder()
{
    TestDatabases db;
    exec(db.data, QStringLiteral("delete from コードマスタ where kcode = '敬称'"));
    // Rows inserted out of code order must come back sorted by code.
    exec(db.data, QStringLiteral("insert into コードマスタ (kcode, code, sname) values "
                                 "('敬称', '03', '様'), ('敬称', '01', '御中'), ('敬称', '07', null)"));
    QVERIFY(CodeTable::read(db.work, QStringLiteral("敬称")));
    QStringList expected = {QStringLiteral("01=御中"), QStringLiteral("03=様"), QStringLiteral("07=<null>")};
    for (int n = 4; n <= 99; ++n)
        expected << QStringLiteral("%1=<null>").arg(n, 2, 10, QLatin1Char('0'));
    QCOMPARE(workList(db.work), expected);

    // A kind with more than 99 stored rows shows its first 99.
    for (int n = 100; n <= 120; ++n)
        exec(db.data, QStringLiteral("insert into コードマスタ (kcode, code, sname) values ('単位', ?, 'x')"),
             {QString::number(n)});
    // With more than 99 stored 単位 rows, only 99 lines reach the work table.
    QVERIFY(CodeTable::read(db.work, QStringLiteral("単位")));
    QCOMPARE(workList(db.work).size(), 99);

    // A read that fails leaves the list as it was.
    const QStringList shown = workList(db.work);
    // Renaming the table makes the next read fail, and the work table must be unchanged.
    exec(db.data, QStringLiteral("alter table コードマスタ rename to 退避"));
    QVERIFY(!CodeTable::read(db.work, QStringLiteral("敬称")));
    QCOMPARE(workList(db.work), shown);
}

void TestCodeTable::blankingMarkedEntriesStoresAndRereads()
{
    TestDatabases db;
    QVERIFY(CodeTable::clearWork(db.work));
    typeEntries(db.work, {{1, QStringLiteral("個")}, {2, QStringLiteral("本")}, {3, QStringLiteral("式")}});
    // -1 marks the 本 entry.
    exec(db.work, QStringLiteral("update wコードマスタ set チェック = -1 where sname = '本'"));
    bool any = false;
    QVERIFY(CodeTable::anyMarked(db.work, &any));
    QVERIFY(any);

    QVERIFY(CodeTable::blankMarked(db.work, QStringLiteral("単位")));
    // The marked entry goes and the rest are packed, so 式 moves from 03 to 02. On the reread, 03
    // has empty text rather than Null.
    QCOMPARE(storedList(db.data, QStringLiteral("単位")), packed({QStringLiteral("個"), QStringLiteral("式")}));
    QCOMPARE(workList(db.work).mid(0, 3),
             (QStringList{QStringLiteral("01=個"), QStringLiteral("02=式"), QStringLiteral("03=")}));
    QVERIFY(CodeTable::anyMarked(db.work, &any));
    QVERIFY(!any);
}

QTEST_GUILESS_MAIN(TestCodeTable)
#include "tst_codetable.moc"
