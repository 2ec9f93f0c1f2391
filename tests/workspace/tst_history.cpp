/*
 * Tests HistoryList, which lists quotation headers into the work table w履歴リスト and deletes the
 * ticked ones from 見積書ヘッダ and 見積書. Read見積履歴 takes a filter and returns the count text and the
 * number listed. size() gives how many rows that filter lists, and fill() writes a range of them
 * by rowseq. storeTwelve provides a fixed set of quotations, so filters, page order and deletion
 * can be checked against exact number lists read back through listed().
 */
#include "tests/support/TestData.h"
#include "workspace/HistoryList.h"

#include <QTest>

namespace {

// The apostrophe checks that a customer filter value containing a quote still matches.
const QString kQuote = QStringLiteral("O'Brien 商店");

// Quotations 1 to 12 dated 2024-01-02, -04, … -22 (11 and 12 share the 22nd),
// every third one for O'Brien, each with two lines.
void storeTwelve(const Database& db)
{
    for (int n = 1; n <= 12; ++n) {
        // The day is 2 × min(n, 11): n = 5 gives the 10th, and n = 11 and n = 12 both give the
        // 22nd.
        const QDate date(2024, 1, 2 * qMin(n, 11));
        // Customers cycle by n % 3: 1 is A社, 2 is B社 and 0 is kQuote, so 3, 6, 9 and 12 belong to
        // kQuote.
        const QString customer = n % 3 == 0 ? kQuote : n % 3 == 1 ? QStringLiteral("A社") : QStringLiteral("B社");
        QVERIFY(db.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) values (?, ?, ?, ?)"),
                        {n, date.toString(Qt::ISODate), customer, QStringLiteral("件名%1").arg(n)}).ok);
        for (int line = 0; line < 2; ++line)
            QVERIFY(db.exec(QStringLiteral("insert into 見積書 (伝票番号, 行番号, 伝票区分, 名称) values (?, ?, 1, 'x')"),
                            {n, line}).ok);
    }
}

// Numbers as a view shows them, in rowseq order.
QList<int> listed(const Database& db)
{
    QList<int> numbers;
    for (const QString& number : columnValues(db, QStringLiteral("select 伝票番号 from w履歴リスト order by rowseq")))
        numbers << number.toInt();
    return numbers;
}

// Reads the list and writes all its rows, as a view showing every row does.
HistoryList::ReadResult readWhole(const HistoryList& history, const HistoryList::Filter& filter)
{
    HistoryList::ReadResult read = history.Read見積履歴(filter);
    // Asks fill for size() rows starting at row 0, 100 at a time. A size() without a value asks
    // for zero rows.
    if (read.result)
        read.result = history.fill(filter, history.size(filter).value_or(0), 0, 100);
    return read;
}

// table and where are pasted in as text, so callers pass only fixed SQL.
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
    void pagesInAnyOrderMakeTheFullList_data();
    void pagesInAnyOrderMakeTheFullList();
    void deletingTicked();
    void failedDeleteKeepsList();
};

void TestHistory::filters_data()
{
    QTest::addColumn<HistoryList::Filter>("filter");
    QTest::addColumn<QList<int>>("numbers");
    // Count text: the listed number alone when unfiltered, otherwise "listed / total". An empty
    // list gives " / 12".
    QTest::addColumn<QString>("count");

    const QDate none;
    // 11 and 12 share the latest date, and 12 comes first by number.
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
    // The injected text is compared as a plain value, so no row matches.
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
    // An unfiltered read comes first, so the filtered read must replace those rows rather than add
    // to them.
    QVERIFY(readWhole(history, {}).result.ok);

    const HistoryList::ReadResult read = readWhole(history, filter);
    QVERIFY(read.result.ok);
    QCOMPARE(listed(db.work), numbers);
    QCOMPARE(read.count.text(), count);
}

void TestHistory::pagesInAnyOrderMakeTheFullList_data()
{
    QTest::addColumn<HistoryList::Filter>("filter");
    QTest::addColumn<QString>("order");
    const QDate none;
    const QList<QPair<const char*, HistoryList::Filter>> filters = {
        {"none", HistoryList::Filter{{}, none, none}},
        {"customer", HistoryList::Filter{kQuote, none, none}},
        {"dates", HistoryList::Filter{{}, QDate(2024, 1, 6), QDate(2024, 1, 22)}},
    };
    // Every filter runs with every page order, giving twelve rows.
    for (const auto& [name, filter] : filters)
        for (const char* order : {"from the start", "from the end", "from the middle out", "ends first"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(name), QLatin1String(order))))
                << filter << QString::fromLatin1(order);
}

// Written two rows at a time in any order, a listed quotation deleted on the
// way, the list is the full ordered read: equal dates by number, quotations
// without a date last.
void TestHistory::pagesInAnyOrderMakeTheFullList()
{
    QFETCH(HistoryList::Filter, filter);
    QFETCH(QString, order);
    TestDatabases db;
    storeTwelve(db.data);
    // 13 and 14 have no date, 15 and 16 fall on the 10th, and all four belong to kQuote.
    for (int n = 13; n <= 16; ++n)
        QVERIFY(db.data.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名) values (?, ?, ?)"),
                             {n, n < 15 ? QVariant() : QVariant(QStringLiteral("2024-01-10")), kQuote}).ok);
    // Listed, though not counted as named.
    QVERIFY(db.data.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付) values (17, '2024-01-12')")).ok);
    const HistoryList history(db.work);
    const HistoryList::ReadResult read = history.Read見積履歴(filter);
    QVERIFY(read.result.ok);
    QCOMPARE(count(db.work, QStringLiteral("w履歴リスト")), 0);

    QList<int> full;
    QVariantList values;
    // The expected order is built straight from 見積書ヘッダ with the same filter, date descending then
    // number descending. SQLite sorts Null dates last under desc.
    QStringList where = {QStringLiteral("1")};
    if (!filter.顧客名.isEmpty()) {
        where << QStringLiteral("顧客名 = ?");
        values << filter.顧客名;
    }
    if (filter.開始.isValid()) {
        where << QStringLiteral("日付 >= ? and 日付 <= ?");
        values << filter.開始.toString(Qt::ISODate) << filter.終了.toString(Qt::ISODate);
    }
    for (const QString& number : columnValues(db.data,
                                              QStringLiteral("select 伝票番号 from 見積書ヘッダ where %1 "
                                                             "order by 日付 desc, 伝票番号 desc")
                                                  .arg(where.join(QStringLiteral(" and "))),
                                              values))
        full << number.toInt();
    QVERIFY(full.size() > 3);
    int listedRows = history.size(filter).value_or(-1);
    QCOMPARE(listedRows, full.size());
    QCOMPARE(read.listed, listedRows);
    // Quotation 17, with no customer, is listed but left out of shown when no customer filter
    // applies. A customer filter does not list it at all.
    QCOMPARE(read.count.shown, filter.顧客名.isEmpty() ? listedRows - 1 : listedRows);

    QList<int> firsts;
    // Page starts are 0, 2, 4, and so on; 17 listed rows give nine pages.
    for (int first = 0; first < listedRows; first += 2)
        firsts << first;
    if (order == u"from the end") {
        std::reverse(firsts.begin(), firsts.end());
    } else if (order == u"from the middle out") {
        // Sorted by distance from the middle, with stable_sort keeping the earlier page first on
        // ties. For 17 rows the middle is 8, giving 8, 6, 10, 4, 12, 2, 14, 0, 16.
        std::stable_sort(firsts.begin(), firsts.end(),
                         [middle = listedRows / 2](int a, int b) { return qAbs(a - middle) < qAbs(b - middle); });
    } else if (order == u"ends first") {
        // Alternates the first and last pages left: 0, 16, 2, 14, and so on.
        QList<int> ends;
        while (!firsts.isEmpty()) {
            ends << firsts.takeFirst();
            if (!firsts.isEmpty())
                ends << firsts.takeLast();
        }
        firsts = ends;
    }
    for (qsizetype page = 0; page < firsts.size(); ++page) {
        QVERIFY(history.fill(filter, listedRows, firsts.at(page), 2).ok);
        // The rows written never exceed two per page handled, so fill writes only the range asked
        // for.
        QVERIFY(count(db.work, QStringLiteral("w履歴リスト")) <= 2 * (page + 1));
        // A listed quotation deleted (as 削除 deletes it): the rows after it move up.
        if (page == 2) {
            // The last written row by rowseq is ticked and deleted, then removed from the expected
            // list and the row count passed to later fills.
            const int last = db.work.scalar(QStringLiteral("select 伝票番号 from w履歴リスト order by rowseq desc limit 1"))
                                 .toInt();
            QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 = ?"), {last}).ok);
            QCOMPARE(history.Delete履歴().deleted, 1);
            full.removeOne(last);
            --listedRows;
        }
    }
    // A final fill of every row must give exactly the expected order, with the highest rowseq
    // equal to the row count.
    QVERIFY(history.fill(filter, listedRows, 0, listedRows).ok);
    QCOMPARE(listed(db.work), full);
    QCOMPARE(db.work.scalar(QStringLiteral("select max(rowseq) from w履歴リスト")).toInt(), full.size());
}

void TestHistory::deletingTicked()
{
    TestDatabases db;
    storeTwelve(db.data);
    const HistoryList history(db.work);
    QVERIFY(readWhole(history, {}).result.ok);

    // With nothing ticked, the delete succeeds, removes nothing and keeps all twelve rows.
    const HistoryList::DeleteResult nothing = history.Delete履歴();
    QVERIFY(nothing.result.ok);
    QCOMPARE(nothing.deleted, 0);
    QCOMPARE(listed(db.work).size(), 12);

    // An old file's tick is −1.
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 = 3")).ok);
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = -1 where 伝票番号 = 9")).ok);
    // Both 1 and −1 count as ticked. 3 and 9 leave the list, their headers and both lines each, so
    // 10 headers and 20 lines remain.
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
    QVERIFY(readWhole(history, {}).result.ok);
    QVERIFY(db.work.exec(QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 in (3, 9)")).ok);
    QVERIFY(db.data.exec(QStringLiteral(
        "create trigger fail before delete on 見積書 begin select raise(abort, 'forced'); end")).ok);

    // The trigger aborts the line delete. Nothing is removed from either table, and the list keeps
    // all twelve rows with both ticks.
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
