/*
 * Checks the sheet's totals and tax without a window. TaxRatePercent is checked against the dates
 * where the rate changes. Calc明細 is fed the fixed four-line sheet from linesOf plus a TotalsInput
 * for each case, and its net, tax, total and quoted amount are compared as formatted text. A
 * second Calc明細 pass takes the first result as 編集前, showing when a recalled quotation counts as
 * edited. Sum合計 is checked on its own as the step that rebuilds the total from a net and tax
 * already worked out.
 */
#include "workspace/SheetCalc.h"
#include "workspace/TaxRate.h"

#include <QTest>

// The totals and the consumption tax computed from the lines, without a window.
class TestSheetCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taxRate_data();
    void taxRate();
    void totals_data();
    void totals();
    void taxBeyondRoundingRange();
    void anEditThatMovesTheTotalsIsAnEdit_data();
    void anEditThatMovesTheTotalsIsAnEdit();
    void leavingFieldsCountsAdjustmentOnce_data();
    void leavingFieldsCountsAdjustmentOnce();
    void typedTaxIsKept();
};

namespace {

std::optional<Money> amount(const QString& text)
{
    // An empty table entry stands for an absent amount, so it is turned into nullopt and never
    // reaches Money::parse.
    return text.isEmpty() ? std::nullopt : Money::parse(text);
}

QString shown(const std::optional<Money>& m)
{
    // An absent amount shows as an empty string, which is how the data rows write an empty field.
    return m ? m->format(QString()) : QString();
}

QuotationLine lineOf(int number, const QString& name, std::optional<Money> amount, bool exempt = false,
                     bool subtotal = false)
{
    QuotationLine line;
    line.行番号 = number;
    line.名称 = name;
    line.金額 = amount;
    line.非課税 = exempt;
    line.小計 = subtotal;
    return line;
}

// A taxable line, an exempt line and a subtotal line whose amount must never count.
QVector<QuotationLine> linesOf(qint64 taxable, qint64 exempt)
{
    QVector<QuotationLine> lines;
    // A zero argument gives no amount at all rather than 0, so linesOf(0, 0) models a sheet with
    // no priced lines.
    lines.append(lineOf(1, QStringLiteral("机"), taxable ? std::optional(Money::fromUnits(taxable)) : std::nullopt));
    lines.append(
        lineOf(2, QStringLiteral("椅子"), exempt ? std::optional(Money::fromUnits(exempt)) : std::nullopt, true));
    // The subtotal line's amount is taxable + exempt + 7 (1000 and 500 give 1507), so any total
    // that wrongly counted it would come out visibly too high.
    lines.append(lineOf(3, QStringLiteral(" 小 計"), Money::fromUnits(taxable + exempt + 7), false, true));
    // A fourth line with no name and no amount.
    lines.append(lineOf(4, QString(), std::nullopt));
    return lines;
}

} // namespace

void TestSheetCalc::taxRate_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("percent");
    // Each pair brackets a rate change: the last day of the old rate and the first day of the new
    // one.
    QTest::newRow("before the tax") << QDate(1989, 3, 31) << 0;
    QTest::newRow("3 % begins") << QDate(1989, 4, 1) << 3;
    QTest::newRow("last day of 3 %") << QDate(1997, 3, 31) << 3;
    QTest::newRow("5 % begins") << QDate(1997, 4, 1) << 5;
    QTest::newRow("last day of 5 %") << QDate(2014, 3, 31) << 5;
    QTest::newRow("8 % begins") << QDate(2014, 4, 1) << 8;
    QTest::newRow("last day of 8 %") << QDate(2019, 9, 30) << 8;
    QTest::newRow("10 % begins") << QDate(2019, 10, 1) << 10;
}

void TestSheetCalc::taxRate()
{
    QFETCH(QDate, date);
    QFETCH(int, percent);
    QCOMPARE(TaxRatePercent(date), percent);
    // An invalid QDate must give the same rate as today's date.
    QCOMPARE(TaxRatePercent(QDate()), TaxRatePercent(QDate::currentDate()));
}

void TestSheetCalc::totals_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<QString>("rounding");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("taxable");
    QTest::addColumn<qint64>("exempt");
    QTest::addColumn<QString>("adjustment");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("quoted");
    QTest::addColumn<QString>("net");
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("headline");

    const QString 外税 = QStringLiteral("外税");
    const QString 内税 = QStringLiteral("内税");
    const QString 四捨五入 = QStringLiteral("四捨五入");
    const QString 切り捨て = QStringLiteral("切り捨て");
    const QString 切り上げ = QStringLiteral("切り上げ");
    const QDate at5(2000, 1, 1);

    // After the inputs come the expected net, tax, total and headline quoted amount, an empty
    // string meaning absent. Tax is on the taxable 1000 only: 5 % gives 50, so 1500 + 50 = 1550.
    QTest::newRow("外税, exempt lines add untaxed")
        << 外税 << true << 四捨五入 << at5 << 1000LL << 500LL << "" << true << "" << "1500" << "50" << "1550" << "1550";
    QTest::newRow("外税, negative adjustment")
        << 外税 << true << 四捨五入 << at5 << 1000LL << 500LL << "-50" << true << "" << "1500" << "50" << "1500" << "1500";
    // 999 × 5 % = 49.95, so nearest and up give 50 and down gives 49.
    QTest::newRow("外税 999, 四捨五入")
        << 外税 << true << 四捨五入 << at5 << 999LL << 0LL << "" << true << "" << "999" << "50" << "1049" << "1049";
    QTest::newRow("外税 999, 切り捨て")
        << 外税 << true << 切り捨て << at5 << 999LL << 0LL << "" << true << "" << "999" << "49" << "1048" << "1048";
    QTest::newRow("外税 999, 切り上げ")
        << 外税 << true << 切り上げ << at5 << 999LL << 0LL << "" << true << "" << "999" << "50" << "1049" << "1049";
    // -999 × 5 % = -49.95 rounds to -50, mirroring the positive case.
    QTest::newRow("外税 negative, halves away from zero")
        << 外税 << true << 四捨五入 << at5 << -999LL << 0LL << "" << true << "" << "-999" << "-50" << "-1049" << "-1049";
    // 内税 takes the tax out of the amount: 1000 × 5 / 105 = 47.62, so nearest gives 48 and net 952,
    // while down gives 47 and net 953.
    QTest::newRow("内税 1000, 四捨五入")
        << 内税 << true << 四捨五入 << at5 << 1000LL << 0LL << "" << true << "" << "952" << "48" << "1000" << "1000";
    QTest::newRow("内税 1000, 切り捨て")
        << 内税 << true << 切り捨て << at5 << 1000LL << 0LL << "" << true << "" << "953" << "47" << "1000" << "1000";
    QTest::newRow("内税 1000, 切り上げ")
        << 内税 << true << 切り上げ << at5 << 1000LL << 0LL << "" << true << "" << "952" << "48" << "1000" << "1000";
    // Tax comes only from the taxable 1000 (48). Net = 1500 − 48 = 1452 and total = 1452 + 48 + 30
    // adjustment = 1530.
    QTest::newRow("内税 with exempt lines: net + tax makes the total")
        << 内税 << true << 四捨五入 << at5 << 1000LL << 500LL << "30" << true << "" << "1452" << "48" << "1530" << "1530";
    // 1080 × 8 / 108 = 80 exactly, leaving net 1000.
    QTest::newRow("内税 at 8 %")
        << 内税 << true << 四捨五入 << QDate(2014, 4, 1) << 1080LL << 0LL << "" << true << "" << "1000" << "80" << "1080" << "1080";
    // Under 非課税 no tax is shown, but the adjustment is still added: 1500 + 20 = 1520.
    QTest::newRow("category 非課税")
        << "非課税" << true << 四捨五入 << at5 << 1000LL << 500LL << "20" << true << "" << "1500" << "" << "1520" << "1520";
    QTest::newRow("unknown category is no tax")
        << "" << true << 四捨五入 << at5 << 1000LL << 0LL << "" << true << "" << "1000" << "" << "1000" << "1000";
    // With 税計算 off, net and tax are both empty, yet the total is still the lines plus the
    // adjustment: 1000 + 500 + 100.
    QTest::newRow("tax switch off still counts the adjustment")
        << 外税 << false << 四捨五入 << at5 << 1000LL << 500LL << "100" << true << "" << "" << "" << "1600" << "1600";
    // With no amount on any line, net is 0 and tax, total and headline are all empty. This drops
    // the quoted 777 and ignores the adjustment.
    QTest::newRow("no amounts empties all but the net total")
        << 外税 << true << 四捨五入 << at5 << 0LL << 0LL << "100" << true << "777" << "0" << "" << "" << "";
    // With 明細変更 false, 見積金額 stays at 1234 even though the total is 1050.
    QTest::newRow("not edited keeps the quoted amount")
        << 外税 << true << 四捨五入 << at5 << 1000LL << 0LL << "" << false << "1234" << "1000" << "50" << "1050" << "1234";
    // The same 1000 gives 80 on the day before the change and 100 on the first day of the new
    // rate.
    QTest::newRow("day before the 10 % rate")
        << 外税 << true << 四捨五入 << QDate(2019, 9, 30) << 1000LL << 0LL << "" << true << "" << "1000" << "80" << "1080" << "1080";
    QTest::newRow("first day of the 10 % rate")
        << 外税 << true << 四捨五入 << QDate(2019, 10, 1) << 1000LL << 0LL << "" << true << "" << "1000" << "100" << "1100" << "1100";
    QTest::newRow("before the tax began")
        << 外税 << true << 四捨五入 << QDate(1989, 3, 31) << 1000LL << 0LL << "" << true << "" << "1000" << "0" << "1000" << "1000";
}

void TestSheetCalc::totals()
{
    QFETCH(QString, category);
    QFETCH(bool, taxOn);
    QFETCH(QString, rounding);
    QFETCH(QDate, date);
    QFETCH(qint64, taxable);
    QFETCH(qint64, exempt);
    QFETCH(QString, adjustment);
    QFETCH(bool, edited);
    QFETCH(QString, quoted);

    TotalsInput in;
    in.税計算 = taxOn;
    in.税区分 = parseTaxMode(category);
    in.税端数 = parseRounding(rounding);
    in.日付 = date;
    in.調整額 = amount(adjustment);
    in.明細変更 = edited;
    in.見積金額 = amount(quoted);
    // Only the first two line amounts vary by row; the subtotal and blank lines are always there.
    const SheetTotals t = Calc明細(linesOf(taxable, exempt), in);

    QTEST(shown(t.税抜計), "net");
    QTEST(shown(t.消費税), "tax");
    QTEST(shown(t.合計), "total");
    QTEST(shown(t.見積金額), "headline");
    // No row here comes near the rounding limit, so the out-of-range flag must stay clear.
    QVERIFY(!t.taxOutOfRange);
}

// A recalled quotation (quoted 1234, not edited) whose lines, date or
// adjustment change: the quoted amount follows the total once the totals move.
void TestSheetCalc::anEditThatMovesTheTotalsIsAnEdit_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<QList<qint64>>("before"); // taxable, exempt, adjustment
    QTest::addColumn<QDate>("dateBefore");
    QTest::addColumn<QList<qint64>>("after");
    QTest::addColumn<QDate>("dateAfter");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("headline");

    const QString 外税 = QStringLiteral("外税");
    const QString 内税 = QStringLiteral("内税");
    const QDate at5(2000, 1, 1);
    const QDate at8(2019, 9, 30);
    const QDate at10(2019, 10, 1);
    using L = QList<qint64>;
    // The expected headline is 1234 while the recalled amount is kept, and the new total once the
    // change counts as an edit.
    QTest::newRow("nothing moved") << 外税 << true << L{1000, 500, 0} << at5 << L{1000, 500, 0} << at5 << false << "1234";
    // 1921 at 8 % gives tax 153.68 → 154; at 10 % it gives 192.1 → 192, total 2113. The moved tax
    // marks an edit.
    QTest::newRow("a date across the rate")
        << 外税 << true << L{1921, 0, 0} << at8 << L{1921, 0, 0} << at10 << true << "2113";
    QTest::newRow("a date under the same rate")
        << 外税 << true << L{1921, 0, 0} << at10 << L{1921, 0, 0} << QDate(2020, 6, 1) << false << "1234";
    // 1080 × 10 / 110 = 98.18 → 98, against 80 at 8 %. The tax moves though the total stays 1080,
    // and that alone counts as an edit.
    QTest::newRow("内税: the tax moves, the total stays")
        << 内税 << true << L{1080, 0, 0} << at8 << L{1080, 0, 0} << at10 << true << "1080";
    QTest::newRow("tax off: a date moves nothing")
        << 外税 << false << L{1000, 0, 0} << at8 << L{1000, 0, 0} << at10 << false << "1234";
    QTest::newRow("a priced line deleted") << 外税 << true << L{1000, 500, 0} << at5 << L{1000, 0, 0} << at5 << true << "1050";
    // Before, 1500 taxable gives 1575; after, only 1000 is taxed, giving 1550.
    QTest::newRow("a line made exempt") << 外税 << true << L{1500, 0, 0} << at5 << L{1000, 500, 0} << at5 << true << "1550";
    QTest::newRow("the last amount deleted") << 外税 << true << L{1000, 0, 0} << at5 << L{0, 0, 0} << at5 << true << "";
    // Only the adjustment changes. That moves the total but is not counted as an edit, so 1234
    // stays.
    QTest::newRow("a typed adjustment is no edit of the lines")
        << 外税 << true << L{1000, 0, 0} << at5 << L{1000, 0, 100} << at5 << false << "1234";
    // Deleting the exempt 500 is an edit, so the headline becomes 1000 + 50 + 100 = 1150.
    QTest::newRow("a line deleted under a typed adjustment")
        << 外税 << true << L{1000, 500, 0} << at5 << L{1000, 0, 100} << at5 << true << "1150";
}

void TestSheetCalc::anEditThatMovesTheTotalsIsAnEdit()
{
    QFETCH(QString, category);
    QFETCH(bool, taxOn);
    QFETCH(QList<qint64>, before);
    QFETCH(QDate, dateBefore);
    QFETCH(QList<qint64>, after);
    QFETCH(QDate, dateAfter);

    TotalsInput in;
    in.税計算 = taxOn;
    in.税区分 = parseTaxMode(category);
    in.税端数 = Rounding::Nearest;
    in.見積金額 = Money::fromUnits(1234);
    in.日付 = dateBefore;
    // An adjustment of 0 in the list is passed as no adjustment.
    in.調整額 = before.at(2) ? std::optional(Money::fromUnits(before.at(2))) : std::nullopt;
    // As recalled: worked out without an edit, the quoted amount kept.
    const SheetTotals recalled = Calc明細(linesOf(before.at(0), before.at(1)), in);
    QVERIFY(!recalled.明細変更);
    QCOMPARE(recalled.見積金額, in.見積金額);

    in.日付 = dateAfter;
    in.調整額 = after.at(2) ? std::optional(Money::fromUnits(after.at(2))) : std::nullopt;
    // 編集前 carries the recalled result, so the new totals are compared with it; 明細変更 is still false
    // on input here.
    in.編集前 = recalled;
    const SheetTotals t = Calc明細(linesOf(after.at(0), after.at(1)), in);
    QTEST(t.明細変更, "edited");
    QTEST(shown(t.見積金額), "headline");

    // Once edited, it stays so, whatever the next working-out.
    in.明細変更 = t.明細変更;
    in.編集前 = t;
    QCOMPARE(Calc明細(linesOf(after.at(0), after.at(1)), in).明細変更, t.明細変更);
}

void TestSheetCalc::taxBeyondRoundingRange()
{
    QVector<QuotationLine> lines;
    // kSheetLineCount lines, each at the amount column's top of 9999999999, give a net of
    // 999999999900, whose tax must be flagged out of rounding range.
    for (int n = 1; n <= kSheetLineCount; ++n)
        lines.append(lineOf(n, QStringLiteral("品"), Money::fromUnits(9999999999)));
    TotalsInput in;
    in.税区分 = TaxMode::Added;
    in.税端数 = Rounding::Nearest;
    in.日付 = QDate(2020, 1, 1);
    in.明細変更 = true;
    // Even with 明細変更 set and a quoted 5, the headline must come out empty once the tax cannot be
    // worked out.
    in.見積金額 = Money::fromUnits(5);

    const SheetTotals t = Calc明細(lines, in);
    QVERIFY(t.taxOutOfRange);
    QCOMPARE(shown(t.税抜計), QStringLiteral("999999999900"));
    // Net is still shown; tax, total and quoted amount are all absent.
    QVERIFY(!t.消費税);
    QVERIFY(!t.合計);
    QVERIFY(!t.見積金額);
}

void TestSheetCalc::leavingFieldsCountsAdjustmentOnce_data()
{
    QTest::addColumn<QString>("category");
    QTest::addColumn<bool>("taxOn");
    // Each tax category is crossed with the tax switch, giving six rows.
    for (const char* c : {"外税", "内税", "非課税"}) {
        for (bool on : {true, false})
            QTest::addRow("%s, tax %s", c, on ? "on" : "off") << QString::fromUtf8(c) << on;
    }
}

// Leaving 調整額, however often, gives the total the computation gave.
void TestSheetCalc::leavingFieldsCountsAdjustmentOnce()
{
    QFETCH(QString, category);
    QFETCH(bool, taxOn);
    const QVector<QuotationLine> lines = linesOf(1000, 500);
    TotalsInput in;
    in.税計算 = taxOn;
    in.税区分 = parseTaxMode(category);
    in.税端数 = Rounding::Nearest;
    in.日付 = QDate(2000, 1, 1);
    in.調整額 = Money::fromUnits(-30);
    const SheetTotals t = Calc明細(lines, in);
    QVERIFY(t.合計);

    for (int leaving = 0; leaving < 3; ++leaving)
        QCOMPARE(Sum合計(lines, taxOn, t.税抜計, t.消費税, in.調整額), *t.合計);
    // Without the adjustment the total is 30 higher, which shows the -30 is in it exactly once.
    QCOMPARE(Sum合計(lines, taxOn, t.税抜計, t.消費税, std::nullopt), *t.合計 + Money::fromUnits(30));
}

void TestSheetCalc::typedTaxIsKept()
{
    // A passed-in tax of 60 is used as given, not recomputed as 5 % (50): 1500 + 60 = 1560.
    QCOMPARE(Sum合計(linesOf(1000, 500), true, Money::fromUnits(1500), Money::fromUnits(60), std::nullopt),
             Money::fromUnits(1560));
}

QTEST_GUILESS_MAIN(TestSheetCalc)
#include "tst_sheetcalc.moc"
