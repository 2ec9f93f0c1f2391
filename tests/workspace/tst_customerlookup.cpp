/*
 * Tests CustomerLookup::nameLeft against a customer table seeded once, and tests the free function
 * postalBlock, both as Qt data-driven rows. nameLeft returns a CustomerBlock whose two optional
 * fields say what the header should take: an absent value leaves the shown text as it was, and an
 * empty string clears it. The rows encode the absent case as an invalid QVariant, so each check
 * compares presence and text separately. One test drops the table in a second database to show
 * that a failed read changes nothing.
 */
#include "core/FormatZip.h"
#include "tests/support/TestData.h"
#include "workspace/CustomerLookup.h"

#include <QRegularExpression>
#include <QTest>

// The header's customer look-up and the information block a postal choice gives.
class TestCustomerLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void nameLeft_data();
    void nameLeft();
    void failedReadChangesNothing();
    void postalBlock_data();
    void postalBlock();

private:
    std::unique_ptr<TestDatabases> m_db;
};

void TestCustomerLookup::initTestCase()
{
    // Made once for the whole class, so the four rows inserted below are seen by every nameLeft
    // row.
    m_db = std::make_unique<TestDatabases>();
    // The rows cover each shape nameLeft meets: both fields set, a null honorific, null
    // information, and a doubled quote, which SQL reads as one apostrophe in the stored name.
    QVERIFY(m_db->data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, 敬称) values "
                                           "('甲社', '〒100-0005\r\n東京都千代田区丸の内', '御中'),"
                                           "('乙社', '大阪府', null),"
                                           "('丙社', null, '様'),"
                                           "('O''Brien商会', 'Dublin', '殿')"))
                .ok);
}

void TestCustomerLookup::nameLeft_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("block");
    QTest::addColumn<QVariant>("honorific");

    // A default QVariant is invalid and stands for an optional left empty, meaning the header
    // keeps what it showed.
    const QVariant keeps;
    QTest::newRow("known, with information and honorific")
        << "甲社" << QVariant("〒100-0005\r\n東京都千代田区丸の内") << QVariant("御中");
    // 乙社's 敬称 is null in the table, yet the expected honorific is an empty string rather than
    // absent.
    QTest::newRow("known, without honorific: the honorific empties")
        << "乙社" << QVariant("大阪府") << QVariant("");
    // 丙社 exists but has null 顧客情報, and then neither field is given, not even the honorific the row
    // holds.
    QTest::newRow("known, without information: nothing changes") << "丙社" << keeps << keeps;
    QTest::newRow("unknown: nothing changes") << "丁社" << keeps << keeps;
    QTest::newRow("a quote in the name is a plain character")
        << "O'Brien商会" << QVariant("Dublin") << QVariant("殿");
    QTest::newRow("empty: the block empties, the honorific stays") << "" << QVariant("") << keeps;
}

void TestCustomerLookup::nameLeft()
{
    QFETCH(QString, name);
    QFETCH(QVariant, block);
    QFETCH(QVariant, honorific);

    const CustomerBlock shown = CustomerLookup::nameLeft(name, m_db->data);
    // Checking has_value against isValid first keeps an absent result apart from an empty string,
    // which value_or alone would read the same.
    QCOMPARE(shown.顧客情報.has_value(), block.isValid());
    QCOMPARE(shown.顧客情報.value_or(QString()), block.toString());
    QCOMPARE(shown.敬称.has_value(), honorific.isValid());
    QCOMPARE(shown.敬称.value_or(QString()), honorific.toString());
}

void TestCustomerLookup::failedReadChangesNothing()
{
    // An earlier customer's block must not be taken for the new name.
    QVERIFY(CustomerLookup::nameLeft(QStringLiteral("甲社"), m_db->data).顧客情報);
    // A separate set of databases, so dropping 顧客マスタ here leaves m_db's table intact for the other
    // tests.
    TestDatabases broken;
    QVERIFY(broken.data.exec(QStringLiteral("drop table 顧客マスタ")).ok);
    // The failed read must log one warning matching this pattern, and QTest fails the test if it
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("customer 乙社 not read:.*")));
    const CustomerBlock shown = CustomerLookup::nameLeft(QStringLiteral("乙社"), broken.data);
    QVERIFY(!shown.顧客情報);
    QVERIFY(!shown.敬称);
    // The global g顧客 must hold no 顧客情報 after the failed read, even though the read of 甲社 above
    // succeeded.
    QVERIFY(g顧客.顧客情報.isNull());
}

void TestCustomerLookup::postalBlock_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QVariant>("expected");

    // Only an empty block is filled: code 1234567 becomes 〒123-4567, then CRLF, then the address.
    QTest::newRow("code and address into an empty block")
        << "" << "1234567" << "A" << QVariant(QStringLiteral("〒123-4567\r\nA"));
    QTest::newRow("a block holding text stays") << "東京都" << "1234567" << "A" << QVariant();
    // A block holding only "\r\n" already counts as filled, so nothing is offered.
    QTest::newRow("a block holding only a line break stays") << "\r\n" << "1234567" << "A" << QVariant();
    QTest::newRow("nothing chosen") << "" << "" << "" << QVariant();
    QTest::newRow("a code with its hyphen stays as it is")
        << "" << "004-0000" << "北海道札幌市清田区" << QVariant(QStringLiteral("〒004-0000\r\n北海道札幌市清田区"));
}

void TestCustomerLookup::postalBlock()
{
    QFETCH(QString, block);
    QFETCH(QString, code);
    QFETCH(QString, address);
    QFETCH(QVariant, expected);

    // The leading :: picks the free function postalBlock, not this class's slot of the same name.
    const std::optional<QString> result = ::postalBlock(block, code, address);
    QCOMPARE(result.has_value(), expected.isValid());
    QCOMPARE(result.value_or(QString()), expected.toString());
}

QTEST_MAIN(TestCustomerLookup)
#include "tst_customerlookup.moc"
