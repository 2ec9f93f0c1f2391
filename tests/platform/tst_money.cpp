/*
 * Unit tests for Money, a fixed-point amount stored as a signed 64-bit count of ten-thousandths of
 * a unit. The tests parse text into Money, format Money with spreadsheet-style patterns,
 * round-trip values through an SQLite column, and check arithmetic and half-even rounding. Most
 * cases are table-driven: each *_data slot fills a row table, and its paired slot fetches the
 * columns and checks one row. Formatting cases go through Money::parse first, so a parse fault
 * shows up in both tables.
 */
#include "platform/text/Money.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <limits>

class TestMoney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void format_data();
    void format();
    void databaseRoundTrip();
    void arithmetic();
    void wholeHalfEven_data();
    void wholeHalfEven();
};

// Expected raw values are the decimal text times 10000, so "2.5" becomes 25000 and "-0.29" becomes
// -2900.
void TestMoney::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<qlonglong>("raw");

    QTest::newRow("zero") << "0" << true << 0LL;
    QTest::newRow("2.5") << "2.5" << true << 25000LL;
    QTest::newRow("1234.5") << "1234.5" << true << 12345000LL;
    QTest::newRow("-50") << "-50" << true << -500000LL;
    QTest::newRow("-0.29") << "-0.29" << true << -2900LL;
    // Commas are accepted only as group separators between whole digits; the invalid rows below
    // reject leading, trailing, doubled and decimal-side commas.
    QTest::newRow("grouped") << "1,000" << true << 10000000LL;
    QTest::newRow("grouped with decimals") << "1,234.5" << true << 12345000LL;
    QTest::newRow("plus sign and blanks") << " +7 " << true << 70000LL;
    QTest::newRow("no whole digits") << ".5" << true << 5000LL;
    QTest::newRow("trailing point") << "5." << true << 50000LL;
    QTest::newRow("four decimals") << "1.2345" << true << 12345LL;
    // A fifth or later decimal is accepted only when it is zero, because no precision is lost;
    // "1.23456" below is rejected.
    QTest::newRow("trailing zeros beyond four") << "1.234500" << true << 12345LL;
    // Full-width digits, sign, comma and point, and ideographic spaces, are read like their ASCII
    // forms.
    QTest::newRow("full-width") << "１２" << true << 120000LL;
    QTest::newRow("full-width signed and grouped") << "－１，２３４．５" << true << -12345000LL;
    QTest::newRow("ideographic blanks") << "\u3000１２\u3000" << true << 120000LL;
    // This is qint64 max, 9223372036854775807, divided by 10000. The matching negative row is
    // -max, one raw step above qint64 min.
    QTest::newRow("largest") << "922337203685477.5807" << true << 9223372036854775807LL;
    QTest::newRow("most negative accepted") << "-922337203685477.5807" << true << -9223372036854775807LL;

    QTest::newRow("empty") << "" << false << 0LL;
    QTest::newRow("blank") << "  " << false << 0LL;
    QTest::newRow("sign alone") << "-" << false << 0LL;
    QTest::newRow("letters after digits") << "12abc" << false << 0LL;
    QTest::newRow("five decimals") << "1.23456" << false << 0LL;
    QTest::newRow("blank inside") << "1 000" << false << 0LL;
    QTest::newRow("leading comma") << ",100" << false << 0LL;
    QTest::newRow("trailing comma") << "100," << false << 0LL;
    QTest::newRow("double comma") << "1,,000" << false << 0LL;
    QTest::newRow("comma in decimals") << "1.2,5" << false << 0LL;
    QTest::newRow("exponent") << "1e3" << false << 0LL;
    QTest::newRow("two points") << "1.2.3" << false << 0LL;
    // One raw step past qint64 max must be rejected rather than wrap around.
    QTest::newRow("overflow by one") << "922337203685477.5808" << false << 0LL;
    QTest::newRow("overflow by digits") << "99999999999999999999999999" << false << 0LL;
}

void TestMoney::parse()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(qlonglong, raw);
    const std::optional<Money> m = Money::parse(text);
    QCOMPARE(m.has_value(), valid);
    // The raw value is compared only for valid rows, because invalid rows carry a placeholder 0.
    if (valid)
        QCOMPARE(m->raw(), raw);
}

void TestMoney::format_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // Each row gives one pattern and its expected output for 0, 2.5, 1234.5 and -50. Zero is
    // formatted as "" under all-'#' patterns and as digits once a '0' placeholder is present;
    // "Standard" behaves like "#,##0.00"; and the empty pattern prints plain decimals with no
    // grouping or trailing zeros.
    const struct
    {
        const char* pattern;
        const char* zero;
        const char* twoHalf;
        const char* grouped;
        const char* minusFifty;
    } rows[] = {
        {"#,###", "", "3", "1,235", "-50"},
        {"##,###,###,###", "", "3", "1,235", "-50"},
        {"#,##0", "0", "3", "1,235", "-50"},
        {"#,##0.00", "0.00", "2.50", "1,234.50", "-50.00"},
        {"Standard", "0.00", "2.50", "1,234.50", "-50.00"},
        {"#,##0.0", "0.0", "2.5", "1,234.5", "-50.0"},
        {"0", "0", "3", "1235", "-50"},
        {"￥ ###,###,###,##0", "￥ 0", "￥ 3", "￥ 1,235", "-￥ 50"},
        {"", "0", "2.5", "1234.5", "-50"},
    };
    for (const auto& r : rows) {
        QTest::addRow("0 as %s", r.pattern) << "0" << r.pattern << r.zero;
        QTest::addRow("2.5 as %s", r.pattern) << "2.5" << r.pattern << r.twoHalf;
        QTest::addRow("1234.5 as %s", r.pattern) << "1234.5" << r.pattern << r.grouped;
        QTest::addRow("-50 as %s", r.pattern) << "-50" << r.pattern << r.minusFifty;
    }
    // Rounding to the pattern's precision goes half away from zero, so -2.5 gives -3, and 1.005
    // gives 1.01 in the row below.
    QTest::newRow("negative half away from zero") << "-2.5" << "#,###" << "-3";
    // When a negative value rounds to zero, the minus sign is dropped.
    QTest::newRow("rounds to zero, no sign") << "-0.4" << "#,##0" << "0";
    QTest::newRow("rounds to nothing") << "0.4" << "#,###" << "";
    QTest::newRow("exact half cent") << "1.005" << "#,##0.00" << "1.01";
    QTest::newRow("below half cent") << "1.2345" << "#,##0.00" << "1.23";
    QTest::newRow("millions") << "9999999999" << "##,###,###,###" << "9,999,999,999";
    QTest::newRow("padded code") << "7" << "00" << "07";
    QTest::newRow("four decimals exact") << "-0.0001" << "" << "-0.0001";
    // Semicolons split the pattern into positive, negative and zero sections. A negative value
    // uses the second section without adding its own minus sign, so "▲0" prints "▲5".
    QTest::newRow("negative section") << "-5" << "0;▲0;ゼロ" << "▲5";
    QTest::newRow("zero section") << "0" << "0;▲0;ゼロ" << "ゼロ";
    // An empty negative section falls back to the first section with a leading minus.
    QTest::newRow("empty negative section") << "-5" << "####0;;ゼロ" << "-5";
}

void TestMoney::format()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    const std::optional<Money> m = Money::parse(value);
    QVERIFY(m);
    QCOMPARE(m->format(pattern), expected);
}

void TestMoney::databaseRoundTrip()
{
    {
        // All connection objects live in this inner block so that they are destroyed before
        // removeDatabase runs; Qt warns when a connection that is still in use is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("money"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table t (id integer primary key, v CURRENCY)")));
        // The third value is a null QVariant, which is stored as SQL NULL and must read back as
        // std::nullopt.
        const QList<QVariant> values{Money::parse(QStringLiteral("-0.29"))->toDb(),
                                     Money::parse(QStringLiteral("922337203685477.5807"))->toDb(), QVariant()};
        for (const QVariant& v : values) {
            QVERIFY(q.prepare(QStringLiteral("insert into t (v) values (?)")));
            q.addBindValue(v);
            QVERIFY(q.exec());
        }
        QVERIFY(q.exec(QStringLiteral("select v from t order by id")));
        QVERIFY(q.next());
        QCOMPARE(Money::fromDb(q.value(0)), Money::fromRaw(-2900));
        QVERIFY(q.next());
        QCOMPARE(Money::fromDb(q.value(0)), Money::fromRaw(9223372036854775807LL));
        QVERIFY(q.next());
        QCOMPARE(Money::fromDb(q.value(0)), std::nullopt);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("money"));

    // fromDb reads a string as a raw count, not as units, so "25000" is 2.5. Text that is not a
    // number gives std::nullopt.
    QCOMPARE(Money::fromDb(QVariant(QStringLiteral("25000"))), Money::fromRaw(25000));
    QCOMPARE(Money::fromDb(QVariant(QStringLiteral("abc"))), std::nullopt);
}

void TestMoney::arithmetic()
{
    // fromUnits(3) is raw 30000, and fromRaw(2500) is 0.25. The expected sums follow from that:
    // 30000+2500=32500 and 2500-30000=-27500.
    const Money a = Money::fromUnits(3);
    const Money b = Money::fromRaw(2500);
    QCOMPARE((a + b).raw(), 32500);
    QCOMPARE((b - a).raw(), -27500);
    QCOMPARE((-a).raw(), -30000);
    QVERIFY(b < a && a > b && a != b);
    QVERIFY(a.isWhole());
    QVERIFY(!b.isWhole());
    QVERIFY((-a).isWhole());
}

void TestMoney::wholeHalfEven_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<qint64>("whole");
    QTest::newRow("whole") << qint64(70000) << qint64(7);
    // An exact half rounds to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Any amount off
    // the half point rounds to the nearest whole.
    QTest::newRow("half to the even below") << qint64(25000) << qint64(2);
    QTest::newRow("half to the even above") << qint64(35000) << qint64(4);
    QTest::newRow("just above half") << qint64(25001) << qint64(3);
    QTest::newRow("just below half") << qint64(34999) << qint64(3);
    QTest::newRow("negative half below") << qint64(-25000) << qint64(-2);
    QTest::newRow("negative half above") << qint64(-35000) << qint64(-4);
    QTest::newRow("negative beyond half") << qint64(-7500) << qint64(-1);
    QTest::newRow("zero half") << qint64(5000) << qint64(0);
    // Max is 922337203685477.5807, which rounds up to 922337203685478. Min is
    // -922337203685477.5808, which rounds to -922337203685478. Neither case may overflow.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << qint64(922337203685478);
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << qint64(-922337203685478);
}

void TestMoney::wholeHalfEven()
{
    QFETCH(qint64, raw);
    QFETCH(qint64, whole);
    QCOMPARE(Money::fromRaw(raw).wholeHalfEven(), whole);
}

// This creates a main() that runs every private slot of TestMoney without a GUI application
// object.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
