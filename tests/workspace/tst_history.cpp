#include "tests/support/TestData.h"
#include "workspace/HistoryList.h"

#include <QTest>

namespace {

const QString kQuote = QStringLiteral("O'Brien 商店");

// Quotations 1 to 12 dated 2024-01-02, -04, … -22 (11 and 12 share the 22nd),
// every third one for O'Brien, each with two lines.
void storeTwelve(const Database& db)
{
    for (int n = 1; n <= 12; ++n) {
        const QDate date(2024, 1, 2 * qMin(n, 11));
        const QString customer = n % 3 == 0 ? kQuote : n % 3 == 1 ? QStringLiteral("A社") : QStringLiteral("B社");
        QVERIFY(db.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) values (?, ?, ?, ?)"),
                        {n, date.toString(Qt::ISODate), customer, QStringLiteral("件名%1").arg(n)}).ok);
        for (int line = 0; line < 2; ++line)
            QVERIFY(db.exec(QStringLiteral("insert into 見積書 (伝票番号, 行番号, 伝票区分, 名称) values (?, ?, 1, 'x')"),
                            {n, line}).ok);
    }
}

QList<int> listed(const Database& db)
{
    QList<int> numbers;
    QSqlQuery q = db.query(QStringLiteral("select 伝票番号 from w履歴リスト order by rowseq"));
    while (q.next())
        numbers << q.value(0).toInt();
    return numbers;
}

int count(const Database& db, const QString& table, const QString& where = QStringLiteral("1"))
{
    return db.scalar(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toInt();
}

} // namespace

Q_DECLARE_METATYPE(HistoryList::Filter)

class TestHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filters_data();
    void filters();
    void deletingTicked();
    void failedDeleteKeepsList();
};

void TestHistory::filters_data()
{
    QTest::addColumn<HistoryList::Filter>("filter");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("count");

    const QDate none;
    QTest::newRow("none: newest first, equal dates by number")
        << HistoryList::Filter{{}, none, none} << QList<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}
        << QStringLiteral("12");
    QTest::newRow("customer with a quote")
        << HistoryList::Filter{kQuote, none, none} << QList<int>{12, 9, 6, 3} << QStringLiteral("4 / 12");
    QTest::newRow("start date included")
        << HistoryList::Filter{{}, QDate(2024, 1, 20), none} << QList<int>{12, 11, 10} << QStringLiteral("3 / 12");
    QTest::newRow("end date included")
        << HistoryList::Filter{{}, none, QDate(2024, 1, 4)} << QList<int>{2, 1} << QStringLiteral("2 / 12");
    QTest::newRow("all three")
        << HistoryList::Filter{kQuote, QDate(2024, 1, 5), QDate(2024, 1, 18)} << QList<int>{9, 6, 3}
        << QStringLiteral("3 / 12");
    QTest::newRow("SQL in the name matches nothing")
        << HistoryList::Filter{QStringLiteral("' or 1=1 --"), none, none} << QList<int>{} << QStringLiteral(" / 12");
}

void TestHistory::filters()
{
    QFETCH(HistoryList::Filter, filter);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, count);
    TestDatabases db;
    storeTwelve(db.data);
    const HistoryList history(db.work);
    QVERIFY(history.Read見積履歴({}).result.ok);

    const HistoryList::ReadResult read = history.Read見積履歴(filter);
    QVERIFY(read.result.ok);
    QCOMPARE(listed(db.work), numbers);
    QCOMPARE(read.count.text(), count);
}

void TestHistory::deletingTicked()
{
    TestDatabases db;
    storeTwelve(db.data);
    const HistoryList history(db.work);
    QVERIFY(history.Read見積履歴({}).result.ok);

    const HistoryList::DeleteResult nothing = history.Delete履歴();
    QVERIFY(nothing.result.ok);
    QCOMPARE(nothing.deleted, 0);
    QCOMPARE(listed(db.work).size(), 12);

    // An old file's tick is −1.
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 = 3")).ok);
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = -1 where 伝票番号 = 9")).ok);
    const HistoryList::DeleteResult done = history.Delete履歴();
    QVERIFY(done.result.ok);
    QCOMPARE(done.deleted, 2);
    QCOMPARE(listed(db.work), (QList<int>{12, 11, 10, 8, 7, 6, 5, 4, 2, 1}));
    QCOMPARE(count(db.data, QStringLiteral("見積書ヘッダ"), QStringLiteral("伝票番号 in (3, 9)")), 0);
    QCOMPARE(count(db.data, QStringLiteral("見積書"), QStringLiteral("伝票番号 in (3, 9)")), 0);
    QCOMPARE(count(db.data, QStringLiteral("見積書ヘッダ")), 10);
    QCOMPARE(count(db.data, QStringLiteral("見積書")), 20);
}

void TestHistory::failedDeleteKeepsList()
{
    TestDatabases db;
    storeTwelve(db.data);
    const HistoryList history(db.work);
    QVERIFY(history.Read見積履歴({}).result.ok);
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 in (3, 9)")).ok);
    QVERIFY(db.data.exec(QStringLiteral(
        "create trigger fail before delete on 見積書 begin select raise(abort, 'forced'); end")).ok);

    const HistoryList::DeleteResult failed = history.Delete履歴();
    QVERIFY(!failed.result.ok);
    QCOMPARE(failed.deleted, 0);
    QCOMPARE(listed(db.work).size(), 12);
    QCOMPARE(count(db.work, QStringLiteral("w履歴リスト"), QStringLiteral("チェック <> 0")), 2);
    QCOMPARE(count(db.data, QStringLiteral("見積書ヘッダ")), 12);
    QCOMPARE(count(db.data, QStringLiteral("見積書")), 24);
}

QTEST_GUILESS_MAIN(TestHistory)
#include "tst_history.moc"
