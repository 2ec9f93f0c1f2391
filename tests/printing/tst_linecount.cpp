/*
 * Checks two printing helpers against fixture sheets. GetLineNum見積明細 must count a quotation sheet
 * up to and including its last used line. Read見積明細 must read the w明細 table into QuotationLine
 * values ordered by 行番号, and must return nothing once the table is gone. The counting cases build
 * each sheet from a short string, where each character marks one line, so a row reads like the
 * sheet it describes.
 */
#include "printing/GetLineNum見積明細.h"
#include "printing/Read見積明細.h"
#include "tests/support/QuotationFixture.h"
#include "tests/support/TestData.h"

#include <QRegularExpression>
#include <QTest>

using namespace QuotationFixture;

class TestLineCount : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsThroughTheLastUsedLine_data();
    void countsThroughTheLastUsedLine();
    void readsTheSheetInLineOrder();
};

// The expected count is the 1-based position of the last line holding anything, and blank lines
// before it still count. For example, "NNN.N" has its last used line fifth, so the count is 5, and
// "..N" gives 3. A blank or all-blank sheet gives 0, and an amount of 0 alone still marks a line
// as used.
void TestLineCount::countsThroughTheLastUsedLine_data()
{
    // One character per line of a 100-line sheet: N named, A amount only,
    // 0 amount 0 without a name, . blank, S a subtotal line; without a name:
    // K a size only, R a remark only, Q a quantity only.
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("count");

    QTest::newRow("blank sheet") << "" << 0;
    QTest::newRow("first line blank, nothing after") << "." << 0;
    QTest::newRow("three named") << "NNN" << 3;
    QTest::newRow("blank line between named lines") << "NNN.N" << 5;
    QTest::newRow("amount 0 without a name between") << "NNN0N" << 5;
    QTest::newRow("a trailing amount of 0 is a used line, as stored") << "NN0" << 3;
    QTest::newRow("an amount without a name is used") << "NA" << 2;
    QTest::newRow("first line blank, later lines used") << "..N" << 3;
    QTest::newRow("subtotal line") << "NNS" << 3;
    QTest::newRow("18 lines, a blank, then 6 more") << "NNNNNNNNNNNNNNNNNN.NNNNNN" << 25;
    QTest::newRow("every line") << QString(100, u'N') << 100;
    QTest::newRow("a second line of a size after the last named") << "NNNNNNNNNNNNNNNNNNK" << 19;
    QTest::newRow("a remark without a name") << "NN.R" << 4;
    QTest::newRow("a quantity without a name") << "NQ" << 2;
}

void TestLineCount::countsThroughTheLastUsedLine()
{
    QFETCH(QString, sheet);
    QFETCH(int, count);
    // Lines that the string does not reach, and lines marked '.', keep the blank state that
    // sheet(0) gives them. The "every line" row indexes up to the 100th line.
    QVector<QuotationLine> lines = QuotationFixture::sheet(0);
    for (qsizetype i = 0; i < sheet.size(); ++i) {
        switch (sheet.at(i).unicode()) {
        case u'N':
            lines[i].名称 = QStringLiteral("品");
            break;
        case u'A':
            lines[i].金額 = yen(10);
            break;
        case u'0':
            lines[i].金額 = yen(0);
            break;
        case u'K':
            lines[i].規格 = QStringLiteral("H1800");
            break;
        case u'R':
            lines[i].備考 = QStringLiteral("別途");
            break;
        case u'Q':
            lines[i].数量 = yen(2);
            break;
        case u'S':
            lines[i].名称 = QStringLiteral(" 小 計");
            lines[i].小計 = true;
            lines[i].金額 = yen(0);
            break;
        }
    }
    // The cast lets QCOMPARE compare two values of the same type with the int column.
    QCOMPARE(int(GetLineNum見積明細(lines)), count);
}

void TestLineCount::readsTheSheetInLineOrder()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    // Clearing the table first leaves only the three rows inserted below for the read to see.
    QVERIFY(db.work.exec(QStringLiteral("delete from w明細")));
    // Written out of order, as a rebuild of the sheet may leave them; -1 is
    // the yes of old files.
    const QVariantList rows[] = {
        {3, QStringLiteral("三"), QVariant(), 20000, 0},
        {1, QStringLiteral("一"), QStringLiteral("φ10"), 1234567, 0},
        {2, QVariant(), QVariant(), QVariant(), -1},
    };
    for (const QVariantList& r : rows) {
        QVERIFY(db.work.exec(QStringLiteral("insert into w明細 (行番号, 名称, 規格, 金額, 小計) values (?, ?, ?, ?, ?)"),
                             r));
    }
    // An empty optional means the read failed, which the end of this test provokes on purpose.
    const std::optional<QVector<QuotationLine>> lines = Read見積明細(db.work);
    QVERIFY(lines);
    QCOMPARE(lines->size(), 3);
    QCOMPARE(lines->at(0).行番号, std::optional<int>(1));
    QCOMPARE(lines->at(0).名称, QStringLiteral("一"));
    QCOMPARE(lines->at(0).規格, QStringLiteral("φ10"));
    // The stored raw value comes back unchanged inside Money.
    QCOMPARE(lines->at(0).金額, std::optional<Money>(Money::fromRaw(1234567)));
    QVERIFY(!lines->at(0).小計);
    // NULL columns read back empty: an empty name and no amount at all, rather than an amount of
    // 0.
    QCOMPARE(lines->at(1).名称, QString());
    QCOMPARE(lines->at(1).金額, std::optional<Money>());
    // The stored -1 reads as a true 小計 flag.
    QVERIFY(lines->at(1).小計);
    QCOMPARE(lines->at(2).名称, QStringLiteral("三"));
    // The sheet read back ends with a named line in third place, so the count covers all three
    // lines.
    QCOMPARE(int(GetLineNum見積明細(*lines)), 3);

    QVERIFY(db.work.exec(QStringLiteral("drop table w明細")));
    // The expected warning must be registered before the call that emits it; otherwise QTest
    // reports it as an unexpected message.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^cannot read the quotation lines")));
    QVERIFY(!Read見積明細(db.work));
}

QTEST_MAIN(TestLineCount)
#include "tst_linecount.moc"
