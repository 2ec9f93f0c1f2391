/*
 * Checks how quotation numbers are read from typed text, how the number field reacts when it is
 * left, how it steps up and down, and how QuotationCounter keeps and proposes the next number.
 * Each slot takes its rows from its _data twin through QFETCH. The counter slots build a fresh
 * TestDatabases for each row, then set up 自社情報 and 見積書ヘッダ. Only after that do they call raise and
 * next. The proposal must stay above both the kept counter and every stored quotation number, and
 * a failed read proposes nothing.
 */
#include "tests/support/TestData.h"
#include "workspace/QuotationCounter.h"
#include "workspace/QuotationNumber.h"

#include <QTest>

using Leave = QuotationNumber::Leave;
using Step = QuotationNumber::Step;

// Declaring these optional types as metatypes lets them serve as test columns, QFETCH targets and
// QCOMPARE operands.
Q_DECLARE_METATYPE(std::optional<qint32>)
Q_DECLARE_METATYPE(std::optional<Step>)

class TestStoreNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parse_data();
    void parse();
    void leavingTheField_data();
    void leavingTheField();
    void previousAndNext_data();
    void previousAndNext();
    void counter_data();
    void counter();
    void proposalAboveStoredQuotations_data();
    void proposalAboveStoredQuotations();
    void noProposalWithoutTheStoredNumbers();
};

void TestStoreNumber::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("number");
    // An empty optional is the expected result for every refused text.
    const std::optional<qint32> refused;

    QTest::newRow("leading zeros") << QStringLiteral("007") << std::optional<qint32>(7);
    QTest::newRow("thousands separators") << QStringLiteral("1,234") << std::optional<qint32>(1234);
    // Halves round to even: 12.5 gives 12, 13.5 gives 14 and -2.5 gives -2, while 12.5001 lies
    // above the half and gives 13.
    QTest::newRow("half to even, down") << QStringLiteral("12.5") << std::optional<qint32>(12);
    QTest::newRow("half to even, up") << QStringLiteral("13.5") << std::optional<qint32>(14);
    QTest::newRow("above a half") << QStringLiteral("12.5001") << std::optional<qint32>(13);
    QTest::newRow("negative half") << QStringLiteral("-2.5") << std::optional<qint32>(-2);
    // Full-width digits and commas are read like ASCII ones, and the ideographic space before and
    // the ASCII space after are trimmed.
    QTest::newRow("full-width, blanks around") << QStringLiteral("　１，２３４ ") << std::optional<qint32>(1234);
    QTest::newRow("largest") << QStringLiteral("2,147,483,647") << std::optional<qint32>(2147483647);
    // The smallest value is spelled as -2147483647 - 1 so that no positive literal outside the
    // qint32 range is negated.
    QTest::newRow("smallest") << QStringLiteral("-2147483648") << std::optional<qint32>(-2147483647 - 1);
    // 2147483647.5 rounds half to even up to 2147483648, one past the largest qint32, so it is
    // refused even though it is written inside the range.
    QTest::newRow("rounds past the largest") << QStringLiteral("2147483647.5") << refused;
    QTest::newRow("beyond the range") << QStringLiteral("2147483648") << refused;
    QTest::newRow("far beyond") << QStringLiteral("99999999999999999999") << refused;
    QTest::newRow("letters") << QStringLiteral("abc") << refused;
    QTest::newRow("digits and a letter") << QStringLiteral("12a") << refused;
    // A comma that closes a number, or one inside the fraction, makes the whole text refused
    // rather than partly read.
    QTest::newRow("comma at the end") << QStringLiteral("12,") << refused;
    QTest::newRow("comma in the fraction") << QStringLiteral("1.2,3") << refused;
    QTest::newRow("two points") << QStringLiteral("1.2.3") << refused;
    QTest::newRow("sign alone") << QStringLiteral("-") << refused;
    // Text that merely starts with digits is refused as a whole.
    QTest::newRow("SQL text") << QStringLiteral("1 or 1=1") << refused;
    QTest::newRow("empty") << QString() << refused;
}

void TestStoreNumber::parse()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, number);
    QCOMPARE(QuotationNumber::parse(text), number);
}

void TestStoreNumber::leavingTheField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<qint32>>("shown");
    QTest::addColumn<Leave>("leave");

    // Empty text gives Nothing whatever is shown, and unreadable or out-of-range text gives
    // Refuse.
    QTest::newRow("empty does nothing") << QString() << std::optional<qint32>(5) << Leave::Nothing;
    QTest::newRow("letters are refused") << QStringLiteral("x") << std::optional<qint32>(5) << Leave::Refuse;
    QTest::newRow("out of range is refused") << QStringLiteral("3000000000") << std::optional<qint32>() << Leave::Refuse;
    QTest::newRow("the proposed number stays") << QStringLiteral("42") << std::optional<qint32>(42) << Leave::Nothing;
    // The text is compared by its parsed value, so "0,042" matches a shown 42 and leaves it alone;
    // any other value, or none shown yet, gives Recall.
    QTest::newRow("same number, other text") << QStringLiteral("0,042") << std::optional<qint32>(42) << Leave::Nothing;
    QTest::newRow("another number recalls") << QStringLiteral("41") << std::optional<qint32>(42) << Leave::Recall;
    QTest::newRow("nothing shown yet recalls") << QStringLiteral("1") << std::optional<qint32>() << Leave::Recall;
}

void TestStoreNumber::leavingTheField()
{
    QFETCH(QString, text);
    QFETCH(std::optional<qint32>, shown);
    QFETCH(Leave, leave);
    QCOMPARE(QuotationNumber::onLeave(text, shown), leave);
}

void TestStoreNumber::previousAndNext_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<Step>>("previous");
    QTest::addColumn<std::optional<Step>>("next");
    // Builds the expected Step from its text and its recall flag.
    const auto step = [](const char* text, bool recall) { return std::optional<Step>(Step{QString::fromUtf8(text), recall}); };

    QTest::newRow("7") << QStringLiteral("7") << step("6", true) << step("8", true);
    QTest::newRow("2") << QStringLiteral("2") << step("1", true) << step("3", true);
    // Nothing lies below 1, so previous of 1 keeps "1" and asks for no recall.
    QTest::newRow("1") << QStringLiteral("1") << step("1", false) << step("2", true);
    // Previous of 0, of a negative number or of a negative fraction goes straight to 1.
    QTest::newRow("0") << QStringLiteral("0") << step("1", true) << step("1", true);
    QTest::newRow("negative") << QStringLiteral("-3") << step("1", true) << step("-2", true);
    QTest::newRow("negative fraction") << QStringLiteral("-0.25") << step("1", true) << step("0.75", true);
    // Previous steps from the rounded number (12.5 gives 12, then 11), while next adds 1 to the
    // exact text (12.5 gives 13.5).
    QTest::newRow("fraction kept by next") << QStringLiteral("12.5") << step("11", true) << step("13.5", true);
    QTest::newRow("separators and zeros") << QStringLiteral("01,234.50") << step("1233", true) << step("1235.5", true);
    // Next of the largest qint32 would overflow, so there is none.
    QTest::newRow("largest") << QStringLiteral("2147483647") << step("2147483646", true) << std::optional<Step>();
    QTest::newRow("empty") << QString() << std::optional<Step>() << std::optional<Step>();
    QTest::newRow("letters") << QStringLiteral("abc") << std::optional<Step>() << std::optional<Step>();
}

void TestStoreNumber::previousAndNext()
{
    QFETCH(QString, text);
    QFETCH(std::optional<Step>, previous);
    QFETCH(std::optional<Step>, next);
    QCOMPARE(QuotationNumber::previous(text), previous);
    QCOMPARE(QuotationNumber::next(text), next);
}

void TestStoreNumber::counter_data()
{
    QTest::addColumn<QString>("kept");     // "-" no row, "" Null, else the number
    QTest::addColumn<qint32>("stored");
    QTest::addColumn<QString>("after");    // the same notation
    QTest::addColumn<std::optional<qint32>>("proposal");

    const auto p = [](qint32 n) { return std::optional<qint32>(n); };
    QTest::newRow("no row, nothing stored yet") << "-" << 0 << "-" << p(1);
    QTest::newRow("no row, 7 stored") << "-" << 7 << "7" << p(8);
    QTest::newRow("Null, 7 stored: raised to 7") << "" << 7 << "7" << p(8);
    QTest::newRow("Null, 0 stored") << "" << 0 << "" << p(1);
    // raise never lowers the counter: 5 with 3 stored stays 5, and the proposal is always one
    // above what is kept.
    QTest::newRow("5, 3 stored: never lowered") << "5" << 3 << "5" << p(6);
    QTest::newRow("5, 5 stored") << "5" << 5 << "5" << p(6);
    QTest::newRow("5, 9 stored") << "5" << 9 << "9" << p(10);
    // One above 2147483647 does not fit in qint32, so next proposes nothing.
    QTest::newRow("largest: no proposal") << "5" << 2147483647 << "2147483647" << std::optional<qint32>();
}

void TestStoreNumber::counter()
{
    QFETCH(QString, kept);
    QFETCH(qint32, stored);
    QFETCH(QString, after);
    QFETCH(std::optional<qint32>, proposal);
    TestDatabases db;
    // "-" stands for a table with no row at all.
    const bool noRow = kept == u'-';
    if (noRow) {
        // Emptying 自社情報 sets up the no-row case.
        QVERIFY(db.data.exec(QStringLiteral("delete from 自社情報")).ok);
    } else {
        QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = ?"),
                             {kept.isEmpty() ? QVariant() : QVariant(kept.toInt())}).ok);
        // Only the first row counts.
        QVERIFY(db.data.exec(QStringLiteral("insert into 自社情報 (最大見積書番号) values (1000)")).ok);
    }
    const QuotationCounter counter(db.data);

    QVERIFY(counter.raise(stored).ok);
    // Ordering by rowid makes scalarOf read the first row, the one the counter uses.
    const QVariant value = scalarOf(db.data, QStringLiteral("select 最大見積書番号 from 自社情報 order by rowid"));
    // Raising an empty table inserts one row unless 0 is stored. When rows already exist the count
    // stays 2, so raise updates and never inserts.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 自社情報")).toInt(),
             noRow ? (after == u'-' ? 0 : 1) : 2);
    QCOMPARE(value.isNull() ? QString() : value.toString(), after == u'-' ? QString() : after);
    // next returns the proposal together with the outcome of the read.
    const auto [next, read] = counter.next();
    QVERIFY(read.ok);
    QCOMPARE(next, proposal);
}

void TestStoreNumber::proposalAboveStoredQuotations_data()
{
    QTest::addColumn<QVariant>("kept");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<qint32>("proposal");

    // The proposal is one above the greater of the counter and the highest stored number: counter
    // 5 with 3, 12 and 7 stored gives 13.
    QTest::newRow("counter behind the stored numbers") << QVariant(5) << QList<int>{3, 12, 7} << 13;
    // A Null counter counts as nothing kept, so the stored 4 alone gives 5.
    QTest::newRow("counter Null, quotations stored") << QVariant() << QList<int>{4} << 5;
    QTest::newRow("counter ahead of the stored numbers") << QVariant(20) << QList<int>{12} << 21;
}

// A proposed number never belongs to a stored quotation, which storing would replace.
void TestStoreNumber::proposalAboveStoredQuotations()
{
    QFETCH(QVariant, kept);
    QFETCH(QList<int>, stored);
    QFETCH(qint32, proposal);
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = ?"), {kept}).ok);
    for (int number : stored)
        QVERIFY(db.data.exec(QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 消費税, 税抜計, 合計, 調整額) "
                                            "values (?, '2024-05-01', '甲社', 0, 0, 0, 0)"),
                             {number}).ok);
    const auto [next, read] = QuotationCounter(db.data).next();
    QVERIFY(read.ok);
    QCOMPARE(next, std::optional<qint32>(proposal));
}

// Without the stored numbers a counter behind them would propose a stored
// number: none is proposed, and the result says why.
void TestStoreNumber::noProposalWithoutTheStoredNumbers()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 最大見積書番号 = 5")).ok);
    // Renaming 見積書ヘッダ makes the stored numbers unreadable, so next fails instead of trusting the
    // counter's 5.
    QVERIFY(db.data.exec(QStringLiteral("alter table 見積書ヘッダ rename to 見積書ヘッダ旧")).ok);
    const auto [next, read] = QuotationCounter(db.data).next();
    QVERIFY(!read.ok);
    // The failure carries the database engine's text, which names the missing table.
    QVERIFY(read.engineText.contains(QStringLiteral("見積書ヘッダ")));
    QCOMPARE(next, std::nullopt);
}

// The tests need no widgets, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestStoreNumber)
#include "tst_storenumber.moc"
