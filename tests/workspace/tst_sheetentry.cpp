/*
 * Checks the rules a typed cell goes through on the sheet. BeforeColUpdate decides whether an edit
 * is cancelled, cleared, refused with a message or trimmed before commit. CheckNumber bounds each
 * numeric column, and CalcLineAmount multiplies quantity by price under the chosen rounding. The
 * last test sends a number with too many decimals down two paths and requires both to give the
 * same four-decimal value. One path is BeforeColUpdate, then CellText::fromText, then
 * Money::fromDb; the other is CheckNumber.
 */
#include "workspace/SheetEntry.h"

#include "platform/widgets/CellText.h"

#include <QTest>

// What the sheet does with a typed cell: the checks before it is committed,
// the range of each numeric column and the line amount.
class TestSheetEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void beforeCommit_data();
    void beforeCommit();
    void numberRange_data();
    void numberRange();
    void lineAmount_data();
    void lineAmount();
    void moreThanFourDecimals_data();
    void moreThanFourDecimals();
};

// Registers NumberCheck with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(NumberCheck)

void TestSheetEntry::beforeCommit_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("subtotalLine");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("committed");

    // Expected refusal text when a guarded column is edited on a subtotal line.
    const QString refused = QStringLiteral("小計行は変更できません。行削除してください。");
    // 25 full-width characters, the most that fit in 名称's 50 bytes with each counting two.
    const QString a25 = QString(25, QChar(u'あ'));
    // On a subtotal line these four columns are cancelled with the refusal message and left as
    // typed, without clearing.
    for (int column : {SheetColumn::名称, SheetColumn::数量, SheetColumn::単位, SheetColumn::単価})
        QTest::addRow("subtotal line refuses column %d", column) << column << "1" << true << true << false << refused << "1";
    // The remaining columns pass through unchanged even on a subtotal line.
    for (int column : {SheetColumn::品種, SheetColumn::規格, SheetColumn::金額, SheetColumn::備考})
        QTest::addRow("subtotal line takes column %d unchecked", column)
            << column << "abc" << true << false << false << "" << "abc";

    // A non-numeric or empty quantity or price is both cancelled and cleared, with no message.
    QTest::newRow("quantity 12abc") << SheetColumn::数量 << "12abc" << false << true << true << "" << "";
    QTest::newRow("empty quantity") << SheetColumn::数量 << "" << false << true << true << "" << "";
    QTest::newRow("price in words") << SheetColumn::単価 << "百" << false << true << true << "" << "";
    // 金額 accepts digit-group commas and is committed exactly as typed.
    QTest::newRow("amount with commas") << SheetColumn::金額 << "1,000" << false << false << false << "" << "1,000";
    QTest::newRow("remark is no number") << SheetColumn::備考 << "12abc" << false << false << false << "" << "12abc";

    QTest::newRow("26 full-width characters keep 25")
        << SheetColumn::名称 << a25 + u'い' << false << false << false << "" << a25;
    QTest::newRow("exactly 50 bytes stay whole")
        << SheetColumn::名称 << a25 << false << false << false << "" << a25;
    // Half-width kana count one byte each, so 60 are cut to 50.
    QTest::newRow("half-width kana count one byte")
        << SheetColumn::名称 << QString(60, QChar(u'ｱ')) << false << false << false << "" << QString(50, QChar(u'ｱ'));
    // 'a' plus 24 full-width characters is 49 bytes. The next one would end at byte 51, so it is
    // dropped whole rather than split.
    QTest::newRow("a character straddling byte 50 is dropped whole")
        << SheetColumn::名称 << u'a' + a25 << false << false << false << "" << u'a' + QString(24, QChar(u'あ'));
}

void TestSheetEntry::beforeCommit()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, subtotalLine);
    const CellCheck c = BeforeColUpdate(column, text, subtotalLine);
    QTEST(c.cancel, "cancel");
    QTEST(c.clear, "clear");
    QTEST(c.message, "message");
    QTEST(c.text, "committed");
}

void TestSheetEntry::numberRange_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberCheck>("check");
    QTest::addColumn<QString>("value");

    const auto ok = NumberCheck::Ok;
    const auto out = NumberCheck::OutOfRange;
    const auto no = NumberCheck::NotNumeric;
    // Each numeric column is bounded symmetrically: quantity ±999999.99, price ±99999999.99,
    // amount ±9999999999. A value even 0.001 past the top is out of range and yields no value.
    QTest::newRow("quantity top") << SheetColumn::数量 << "999999.99" << ok << "999999.99";
    QTest::newRow("quantity bottom") << SheetColumn::数量 << "-999999.99" << ok << "-999999.99";
    QTest::newRow("quantity above") << SheetColumn::数量 << "1000000" << out << "";
    QTest::newRow("quantity just above") << SheetColumn::数量 << "999999.991" << out << "";
    QTest::newRow("quantity below") << SheetColumn::数量 << "-1000000" << out << "";
    // Digit-group commas are accepted and dropped from the value.
    QTest::newRow("quantity 1,000") << SheetColumn::数量 << "1,000" << ok << "1000";
    QTest::newRow("quantity 12abc") << SheetColumn::数量 << "12abc" << no << "";
    QTest::newRow("quantity empty") << SheetColumn::数量 << "" << no << "";
    QTest::newRow("price top") << SheetColumn::単価 << "99999999.99" << ok << "99999999.99";
    QTest::newRow("price bottom") << SheetColumn::単価 << "-99999999.99" << ok << "-99999999.99";
    QTest::newRow("price above") << SheetColumn::単価 << "100000000" << out << "";
    QTest::newRow("price below") << SheetColumn::単価 << "-100000000" << out << "";
    QTest::newRow("amount top") << SheetColumn::金額 << "9999999999" << ok << "9999999999";
    QTest::newRow("amount bottom") << SheetColumn::金額 << "-9999999999" << ok << "-9999999999";
    QTest::newRow("amount a cent above") << SheetColumn::金額 << "9999999999.01" << out << "";
    QTest::newRow("amount below") << SheetColumn::金額 << "-10000000000" << out << "";
    // A text column reports NotNumeric whatever is typed.
    QTest::newRow("a text column takes no number") << SheetColumn::名称 << "5" << no << "";
}

void TestSheetEntry::numberRange()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    const NumberEntry e = CheckNumber(column, text);
    QTEST(e.check, "check");
    // A missing value compares as an empty string.
    QTEST(e.value ? e.value->format(QString()) : QString(), "value");
}

void TestSheetEntry::lineAmount_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("outOfRange");

    const QString 四捨五入 = QStringLiteral("四捨五入");
    // 0.29 × 50 = 14.5 exactly. Nearest gives 15, down gives 14, and -14.5 goes to -15.
    QTest::newRow("0.29 × 50 is exactly 14.5") << "0.29" << "50" << 四捨五入 << "15" << false;
    QTest::newRow("0.29 × 50 切り捨て") << "0.29" << "50" << "切り捨て" << "14" << false;
    QTest::newRow("-0.29 × 50 away from zero") << "-0.29" << "50" << 四捨五入 << "-15" << false;
    // 1.01 × 3 = 3.03, rounded up to 4.
    QTest::newRow("1.01 × 3 切り上げ") << "1.01" << "3" << "切り上げ" << "4" << false;
    QTest::newRow("digit-group comma") << "1,000" << "250" << 四捨五入 << "250000" << false;
    // 999999.99 × 99999999.99 is about 10^14, far past the amount top of 9999999999, so the result
    // is flagged and empty.
    QTest::newRow("largest factors overflow") << "999999.99" << "99999999.99" << 四捨五入 << "" << true;
    // 200 × 49999999.9975 = 9999999999.5. Rounding to nearest reaches 10000000000 and overflows,
    // while truncating stays at 9999999999.
    QTest::newRow("rounding up past the top") << "200" << "49999999.9975" << 四捨五入 << "" << true;
    QTest::newRow("truncating stays at the top") << "200" << "49999999.9975" << "切り捨て" << "9999999999" << false;
    // A missing, non-numeric or out-of-range factor gives no amount and no overflow flag.
    QTest::newRow("no quantity") << "" << "250" << 四捨五入 << "" << false;
    QTest::newRow("quantity 12abc") << "12abc" << "250" << 四捨五入 << "" << false;
    QTest::newRow("price out of its range") << "1" << "100000000" << 四捨五入 << "" << false;
}

void TestSheetEntry::lineAmount()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, mode);
    const LineAmount a = CalcLineAmount(quantity, price, parseRounding(mode));
    QTEST(a.amount ? a.amount->format(QString()) : QString(), "amount");
    QTEST(a.outOfRange, "outOfRange");
}

void TestSheetEntry::moreThanFourDecimals_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("value");

    // 1.23456 is not a tie and rounds up to 1.2346. Exact ties at the fifth decimal go to the even
    // fourth digit: 0.00005 → 0, 0.00015 → 0.0002, -1.23455 → -1.2346.
    QTest::newRow("quantity 1.23456") << SheetColumn::数量 << "1.23456" << "1.2346";
    QTest::newRow("price 0.00005: a half goes to the even 0") << SheetColumn::単価 << "0.00005" << "0";
    QTest::newRow("quantity 0.00015: a half goes to the even 2") << SheetColumn::数量 << "0.00015" << "0.0002";
    QTest::newRow("price just above a half") << SheetColumn::単価 << "2.000050001" << "2.0001";
    QTest::newRow("negative quantity") << SheetColumn::数量 << "-1.23455" << "-1.2346";
    // 9.99996 rounds to 10.0000, carrying into the units.
    QTest::newRow("price carried into the units") << SheetColumn::単価 << "9.99996" << "10";
}

// A number with more decimals than the amount columns hold is rounded to four
// and committed, not emptied as no number.
void TestSheetEntry::moreThanFourDecimals()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, value);

    const CellCheck c = BeforeColUpdate(column, text, false);
    QVERIFY(!c.cancel);
    QVERIFY(!c.clear);
    // The committed text is converted as a money cell is stored, then read back, so the stored
    // value must already hold the rounded four decimals.
    const std::optional<QVariant> stored = CellText::fromText(CellText::Kind::Money, c.text, QString());
    QVERIFY(stored);
    QCOMPARE(Money::fromDb(*stored)->format(QString()), value);
    // CheckNumber on the raw typed text must round to the same value.
    const NumberEntry e = CheckNumber(column, text);
    QCOMPARE(e.check, NumberCheck::Ok);
    QCOMPARE(e.value->format(QString()), value);
}

QTEST_GUILESS_MAIN(TestSheetEntry)
#include "tst_sheetentry.moc"
