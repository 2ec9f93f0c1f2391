/*
 * Tests Calc端数, which rounds an exact amount to a whole Money value in one of three modes parsed
 * by parseRounding, along with the ExactAmount tax helpers and NullToZero. Each case parses its
 * fixtures with Money::parse, builds an exact product or tax, rounds it and compares the result as
 * text. An empty text stands for no value, which is what Calc端数 gives when the amount is out of
 * range. Each line-amount case is expanded into one test row per mode.
 */
#include "core/Calc端数.h"
#include "core/NullToZero.h"

#include <QTest>

namespace {

Money money(const char* text)
{
    const std::optional<Money> m = Money::parse(QString::fromUtf8(text));
    // An unparsable fixture stops the whole run, since money returns a value and has no way to
    // report a failure.
    if (!m)
        qFatal("bad fixture value %s", text);
    return *m;
}

// "" stands for out of range.
QString shown(const std::optional<Money>& m)
{
    return m ? m->format(QString()) : QString();
}

} // namespace

class TestCalc : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineAmount_data();
    void lineAmount();
    void tax_data();
    void tax();
    void includedTaxNetHasFourDecimals();
    void nullToZero();
};

void TestCalc::lineAmount_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");

    const QString half = QStringLiteral("四捨五入");
    const QString down = QStringLiteral("切り捨て");
    const QString up = QStringLiteral("切り上げ");
    // Expected results per mode: 四捨五入 rounds halves away from zero (2.5 → 3, -2.5 → -3), 切り捨て
    // drops the fraction toward zero (-2.5 → -2), and 切り上げ moves any fraction away from zero
    // (2.4999 → 3).
    const struct
    {
        const char* name;
        const char* quantity;
        const char* price;
        const char* half;
        const char* down;
        const char* up;
    } rows[] = {
        {"zero", "0", "0", "0", "0", "0"},
        {"half up", "2.5", "1", "3", "2", "3"},
        {"half negative", "-2.5", "1", "-3", "-2", "-3"},
        {"just under half", "2.4999", "1", "2", "2", "3"},
        {"0.29 x 50 is exactly 14.5", "0.29", "50", "15", "14", "15"},
        {"0.29 x 100 is exactly 29", "0.29", "100", "29", "29", "29"},
        {"-0.29 x 100 is exactly -29", "-0.29", "100", "-29", "-29", "-29"},
        {"fraction 0.00001 rounds up", "0.0001", "20000.1", "2", "2", "3"},
        {"fraction 0.000001 does not", "0.0001", "20000.01", "2", "2", "2"},
        {"negative fraction 0.00001", "-0.0001", "20000.1", "-2", "-2", "-3"},
        {"whole stays", "3", "1", "3", "3", "3"},
        {"eight decimals", "1.2345", "6.789", "8", "8", "9"},
        {"thousands", "1,000", "250", "250000", "250000", "250000"},
        {"upper bound", "9999999999.99", "1", "10000000000", "9999999999", "10000000000"},
        {"lower bound", "-9999999999.99", "1", "-10000000000", "-9999999999", "-10000000000"},
        {"just beyond upper bound", "0.1", "99999999999.9001", "", "", ""},
        {"just beyond lower bound", "-0.1", "99999999999.9001", "", "", ""},
        {"1e10", "10000000000", "1", "", "", ""},
        {"largest quantity x largest price", "999999.99", "99999999.99", "", "", ""},
    };
    // Worked limits: 0.0001 × 20000.1 = 2.00001 rounds up to 3, but 0.0001 × 20000.01 = 2.000001
    // stays 2, so a sixth-decimal fraction is gone before rounding. 0.1 × 99999999999.9001 =
    // 9999999999.99001 is out of range in every mode, even 切り捨て, whose 9999999999 would fit, while
    // 9999999999.99 is within range.
    for (const auto& r : rows) {
        QTest::addRow("%s, %s", r.name, "四捨五入") << r.quantity << r.price << half << r.half;
        QTest::addRow("%s, %s", r.name, "切り捨て") << r.quantity << r.price << down << r.down;
        QTest::addRow("%s, %s", r.name, "切り上げ") << r.quantity << r.price << up << r.up;
    }
    // An empty mode behaves like 切り上げ: 2.00001 → 3.
    QTest::newRow("empty mode rounds up") << "0.0001" << "20000.1" << QString() << "3";
    // An unrecognised mode also rounds away from zero: -0.1 → -1.
    QTest::newRow("unknown mode rounds up") << "-0.1" << "1" << "ROUND" << "-1";
}

void TestCalc::lineAmount()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    // Quantity and price are multiplied exactly and rounded once, so 0.29 × 50 is exactly 14.5 and
    // follows the half rule.
    const auto amount = Calc端数(ExactAmount::product(money(qPrintable(quantity)), money(qPrintable(price))), parseRounding(mode));
    QCOMPARE(shown(amount), expected);
    // Any value in range must come back whole, with no fraction kept.
    if (amount)
        QVERIFY(amount->isWhole());
}

void TestCalc::tax_data()
{
    QTest::addColumn<bool>("included");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");

    // 5 % of 999 is 49.95, which gives 50 rounded half or up and 49 down; -999 gives -49.95, which
    // rounds down toward zero to -49.
    QTest::newRow("added 999, 四捨五入") << false << "999" << "四捨五入" << "50";
    QTest::newRow("added 999, 切り捨て") << false << "999" << "切り捨て" << "49";
    QTest::newRow("added 999, 切り上げ") << false << "999" << "切り上げ" << "50";
    QTest::newRow("added 1000 is exact") << false << "1000" << "切り上げ" << "50";
    QTest::newRow("added 30, half") << false << "30" << "四捨五入" << "2";
    QTest::newRow("added negative") << false << "-999" << "切り捨て" << "-49";
    // Included tax is the gross minus the net, 47.6190 for 1000, so the three modes give 48, 47
    // and 48; for 1050 the net is 1000 and the tax is exactly 50.
    QTest::newRow("included 1000, 四捨五入") << true << "1000" << "四捨五入" << "48";
    QTest::newRow("included 1000, 切り捨て") << true << "1000" << "切り捨て" << "47";
    QTest::newRow("included 1000, 切り上げ") << true << "1000" << "切り上げ" << "48";
    QTest::newRow("included 1050 is exact") << true << "1050" << "切り上げ" << "50";
    QTest::newRow("included negative") << true << "-1000" << "四捨五入" << "-48";
}

void TestCalc::tax()
{
    QFETCH(bool, included);
    QFETCH(QString, amount);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    const Money base = money(qPrintable(amount));
    // The rate is passed as the whole number 5, meaning 5 %, as the 999 → 49.95 rows show.
    const ExactAmount exact = included ? ExactAmount::includedTax(base, 5) : ExactAmount::percentOf(base, 5);
    QCOMPARE(shown(Calc端数(exact, parseRounding(mode))), expected);
}

void TestCalc::nullToZero()
{
    // An empty optional becomes Money(), the zero amount.
    QCOMPARE(NullToZero(std::optional<Money>()), Money());
    QCOMPARE(NullToZero(std::optional<Money>(Money::fromUnits(-50))), Money::fromUnits(-50));
    // A Null QVariant becomes a value whose toLongLong is 0, while a non-null one, even
    // non-numeric text, passes through unchanged.
    QCOMPARE(NullToZero(QVariant()).toLongLong(), 0);
    QCOMPARE(NullToZero(QVariant(QStringLiteral("x"))), QVariant(QStringLiteral("x")));
}

// Compares the unrounded tax: 1000 − 952.3810 = 47.6190, equal to the parsed 47.619.
void TestCalc::includedTaxNetHasFourDecimals()
{
    // 1000 ÷ 1.05 = 952.380952…, kept as 952.3810.
    QCOMPARE(ExactAmount::includedTax(Money::fromUnits(1000), 5), ExactAmount(money("47.619")));
}

QTEST_GUILESS_MAIN(TestCalc)
#include "tst_calc.moc"
