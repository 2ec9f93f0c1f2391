/*
 * Exercises the line operations on the w明細 work table: Create小計, Refresh小計, InsertLine and
 * LineDelete. init opens fresh TestDatabases and fills w明細 with 100 blank lines numbered 1 to 100,
 * and cleanup discards them, so every test starts from the same sheet. Helpers write fields into a
 * line by number and read rows back in rowid order. Each operation must leave exactly 100 lines
 * numbered in sequence and move line contents rather than numbers. On refusal or failure it must
 * leave the table as it was.
 */
#include "tests/support/TestData.h"
#include "workspace/SheetLines.h"
#include "workspace/SheetRebuild.h"

#include <QTest>

// Subtotal lines, line insertion and deletion over a fresh w明細 of 100 blank lines.
class TestSheetRebuild : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void subtotalSumsLinesAbove();
    void secondSubtotalCountsOnlyLinesAfterFirst();
    void subtotalRefusals_data();
    void subtotalRefusals();
    void subtotalsFollowTheirLines();
    void deletingSubtotalWidensNext();
    void insertLine_data();
    void insertLine();
    void insertRefusedWhileLastLineFilled();
    void deleteLine_data();
    void deleteLine();
    void failureLeavesSheetUnchanged();

private:
    // Created in init and reset in cleanup, so each test function gets its own databases.
    std::unique_ptr<TestDatabases> m_db;
};

namespace {

using Rows = QList<QVariantList>;

// A line's fields given as "名称=机;金額=100;小計=1"; amounts in whole yen.
void setLine(const Database& work, int number, const QString& fields)
{
    // Empty pieces, as after a trailing ';', are skipped, and everything after the first '=' is
    // the value.
    for (const QString& field : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = field.section(QLatin1Char('='), 0, 0);
        QVariant value = field.section(QLatin1Char('='), 1);
        // Money columns are stored in the form Money::toDb gives, not as the typed text.
        if (name == u"金額" || name == u"数量" || name == u"単価")
            value = Money::parse(value.toString())->toDb();
        // The column name is spliced into the SQL as given; the value and line number are bound.
        QVERIFY(work.exec(QStringLiteral("update w明細 set %1 = ? where 行番号 = ?").arg(name), {value, number}).ok);
    }
}

Rows allRows(const Database& work)
{
    Rows rows;
    // Every column of every row in rowid order, column 0 being 行番号. Comparing two snapshots
    // catches a change anywhere in the table.
    require(work.eachRow(QStringLiteral("select * from w明細 order by rowid"), {},
                         [&rows](const DbRow& q) {
                             QVariantList row;
                             for (int i = 0; i < q.columnCount(); ++i)
                                 row.append(q.value(i));
                             rows.append(row);
                             return true;
                         }),
            "read w明細");
    return rows;
}

// Exactly 100 lines, stored and numbered 1 to 100.
void verifyHundredLines(const Database& work)
{
    const Rows rows = allRows(work);
    QCOMPARE(rows.size(), kSheetLineCount);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows[i][0].toInt(), i + 1);
}

QVariant field(const Database& work, int number, const char* name)
{
    return scalarOf(work, QStringLiteral("select %1 from w明細 where 行番号 = ?").arg(QString::fromUtf8(name)), {number});
}

QString amountAt(const Database& work, int number)
{
    const std::optional<Money> m = Money::fromDb(field(work, number, "金額"));
    return m ? m->format(QString()) : QString();
}

QString nameAt(const Database& work, int number)
{
    return field(work, number, "名称").toString();
}

bool isBlank(const Database& work, int number)
{
    // A blank line has every text and money column null and both flags 0; the count is 1 only for
    // such a line.
    return scalarOf(work, QStringLiteral("select count(*) from w明細 where 行番号 = ? and 名称 is null and 品種 is null "
                                      "and 規格 is null and 数量 is null and 単位 is null and 単価 is null "
                                      "and 金額 is null and 非課税 = 0 and ふりがな is null and 小計 = 0 "
                                      "and 備考 is null"),
                       {number})
               .toInt()
        == 1;
}

} // namespace

void TestSheetRebuild::init()
{
    m_db = std::make_unique<TestDatabases>();
    QVERIFY(m_db->isOpen());
    QVERIFY(m_db->work.exec(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100) "
                                           "insert into w明細 (行番号, 非課税, 小計) select i, 0, 0 from n"))
                .ok);
}

void TestSheetRebuild::cleanup()
{
    m_db.reset();
}

void TestSheetRebuild::subtotalSumsLinesAbove()
{
    const Database& w = m_db->work;
    setLine(w, 1, QStringLiteral("名称=机;金額=100"));
    setLine(w, 2, QStringLiteral("名称=椅子;金額=200;非課税=1"));
    setLine(w, 3, QStringLiteral("名称=棚;金額=300"));
    setLine(w, 4, QStringLiteral("名称=台;金額=5;備考=後;ふりがな=だい"));

    const LineOpResult r = Create小計(w, 4);
    QVERIFY2(r.done(), qPrintable(r.refusal + r.result.engineText));
    verifyHundredLines(w);
    QCOMPARE(nameAt(w, 4), QStringLiteral(" 小 計"));
    // 100 + 200 + 300 = 600, so the exempt line counts in the subtotal, while the subtotal line
    // itself gets 非課税 0 and no 備考.
    QCOMPARE(amountAt(w, 4), QStringLiteral("600"));
    QCOMPARE(field(w, 4, "小計").toInt(), 1);
    QCOMPARE(field(w, 4, "非課税").toInt(), 0);
    QVERIFY(field(w, 4, "備考").isNull());
    QCOMPARE(nameAt(w, 5), QStringLiteral("台"));
    QCOMPARE(field(w, 5, "備考").toString(), QStringLiteral("後"));
    QCOMPARE(field(w, 5, "ふりがな").toString(), QStringLiteral("だい"));
    QCOMPARE(amountAt(w, 5), QStringLiteral("5"));
}

void TestSheetRebuild::secondSubtotalCountsOnlyLinesAfterFirst()
{
    const Database& w = m_db->work;
    setLine(w, 1, QStringLiteral("名称=机;金額=100"));
    setLine(w, 2, QStringLiteral("名称=椅子;金額=200"));
    // First subtotal: 100 + 200 = 300.
    QVERIFY(Create小計(w, 3).done());
    setLine(w, 4, QStringLiteral("名称=棚;金額=40"));
    setLine(w, 5, QStringLiteral("名称=無;"));
    QVERIFY(Create小計(w, 6).done());
    QCOMPARE(amountAt(w, 3), QStringLiteral("300"));
    QCOMPARE(amountAt(w, 6), QStringLiteral("40"));
    setLine(w, 8, QStringLiteral("名称=名のみ"));
    QVERIFY(Create小計(w, 9).done());
    // No line since the subtotal at 6 has an amount, which gives 0 rather than an empty amount.
    QCOMPARE(amountAt(w, 9), QStringLiteral("0"));
    verifyHundredLines(w);
}

void TestSheetRebuild::subtotalRefusals_data()
{
    QTest::addColumn<QStringList>("lines"); // lines 1, 2, … as setLine fields
    QTest::addColumn<int>("cur");
    QTest::addColumn<QString>("message");

    // A subtotal line written as setLine fields.
    const QString sub = QStringLiteral("名称= 小 計;小計=1;金額=0");
    QTest::newRow("line 1") << QStringList{QStringLiteral("名称=机")} << 1 << "1行目には小計は作成できません。";
    QTest::newRow("on a subtotal line")
        << QStringList{QStringLiteral("名称=机"), sub} << 2 << "小計行を重ねて計を作成することはできません。";
    QTest::newRow("below a subtotal line")
        << QStringList{QStringLiteral("名称=机"), sub, QStringLiteral("名称=棚")} << 3 << "小計の次行には小計は作成できません。";
    QTest::newRow("below a line without a name")
        << QStringList{QStringLiteral("名称=机"), QStringLiteral("金額=5")} << 3 << "直前行が空白行のとき小計は作成できません。";
    QTest::newRow("above a subtotal line")
        << QStringList{QStringLiteral("名称=机"), QStringLiteral("名称=棚"), sub} << 2 << "小計の前行には小計は作成できません。";
}

void TestSheetRebuild::subtotalRefusals()
{
    QFETCH(QStringList, lines);
    QFETCH(int, cur);
    const Database& w = m_db->work;
    for (int i = 0; i < lines.size(); ++i)
        setLine(w, i + 1, lines[i]);
    const Rows before = allRows(w);

    const LineOpResult r = Create小計(w, cur);
    QTEST(r.refusal, "message");
    // A refusal is no database failure: result stays ok and no row changes.
    QVERIFY(r.result.ok);
    QCOMPARE(allRows(w), before);
}

// The amounts since the previous subtotal line, whatever lies between; the amounts
// of Null lines count as nothing, and subtotal lines stay out of each other.
void TestSheetRebuild::subtotalsFollowTheirLines()
{
    const Database& w = m_db->work;
    setLine(w, 1, QStringLiteral("名称=机;金額=100"));
    setLine(w, 2, QStringLiteral("名称=椅子;金額=200"));
    setLine(w, 3, QStringLiteral("名称=棚"));
    setLine(w, 4, QStringLiteral("名称= 小 計;小計=1;金額=9"));
    setLine(w, 5, QStringLiteral("名称=台;金額=500;非課税=1"));
    setLine(w, 6, QStringLiteral("名称= 小 計;小計=1"));

    QVERIFY(Refresh小計(w).ok);
    QCOMPARE(amountAt(w, 4), QStringLiteral("300"));
    QCOMPARE(amountAt(w, 6), QStringLiteral("500"));
    verifyHundredLines(w);
}

void TestSheetRebuild::deletingSubtotalWidensNext()
{
    const Database& w = m_db->work;
    setLine(w, 1, QStringLiteral("名称=机;金額=100"));
    QVERIFY(Create小計(w, 2).done());
    setLine(w, 3, QStringLiteral("名称=棚;金額=200"));
    QVERIFY(Create小計(w, 4).done());
    QCOMPARE(amountAt(w, 4), QStringLiteral("200"));

    QVERIFY(LineDelete(w, 2).done());
    verifyHundredLines(w);
    QCOMPARE(nameAt(w, 3), QStringLiteral(" 小 計"));
    QCOMPARE(amountAt(w, 3), QStringLiteral("300"));
}

void TestSheetRebuild::insertLine_data()
{
    QTest::addColumn<int>("cur");
    QTest::newRow("line 3") << 3;
    QTest::newRow("line 1") << 1;
    QTest::newRow("line 100") << 100;
}

void TestSheetRebuild::insertLine()
{
    QFETCH(int, cur);
    const Database& w = m_db->work;
    for (int n = 1; n <= 5; ++n)
        setLine(w, n, QStringLiteral("名称=品%1;数量=%1;金額=%1;備考=備%1;ふりがな=よみ%1;非課税=1").arg(n));
    const Rows before = allRows(w);

    const LineOpResult r = InsertLine(w, cur);
    QVERIFY2(r.done(), qPrintable(r.refusal + r.result.engineText));
    verifyHundredLines(w);
    QVERIFY(isBlank(w, cur));
    const Rows after = allRows(w);
    for (int i = 0; i < kSheetLineCount; ++i) {
        // Lines above cur keep their place, and lines below it come from one line higher in
        // before. Column 0 is skipped because numbers are rewritten.
        const int from = i + 1 < cur ? i : i - 1;
        if (i + 1 == cur)
            continue;
        QCOMPARE(after[i].mid(1), before[from].mid(1));
    }
}

void TestSheetRebuild::insertRefusedWhileLastLineFilled()
{
    const Database& w = m_db->work;
    setLine(w, 1, QStringLiteral("名称=机;金額=100"));
    setLine(w, 100, QStringLiteral("備考=最後"));
    const Rows before = allRows(w);

    const LineOpResult insert = InsertLine(w, 2);
    QCOMPARE(insert.refusal, QStringLiteral("100行目が空白行でないため行は挿入できません。"));
    QCOMPARE(allRows(w), before);

    const LineOpResult subtotal = Create小計(w, 2);
    QCOMPARE(subtotal.refusal, QStringLiteral("100行目が空白行でないため小計は作成できません。"));
    QCOMPARE(allRows(w), before);
}

void TestSheetRebuild::deleteLine_data()
{
    QTest::addColumn<int>("filled"); // lines 1..filled hold values
    QTest::addColumn<int>("cur");
    QTest::newRow("line 5 of ten") << 10 << 5;
    QTest::newRow("a blank line in the middle") << 10 << 50;
    QTest::newRow("line 100 of a full sheet") << 100 << 100;
    QTest::newRow("line 1 of a full sheet") << 100 << 1;
}

void TestSheetRebuild::deleteLine()
{
    QFETCH(int, filled);
    QFETCH(int, cur);
    const Database& w = m_db->work;
    for (int n = 1; n <= filled; ++n)
        setLine(w, n, QStringLiteral("名称=品%1;金額=%1;備考=備%1;ふりがな=よみ%1").arg(n));
    const Rows before = allRows(w);

    const LineOpResult r = LineDelete(w, cur);
    QVERIFY2(r.done(), qPrintable(r.refusal + r.result.engineText));
    verifyHundredLines(w);
    QVERIFY(isBlank(w, 100));
    const Rows after = allRows(w);
    for (int i = 0; i < kSheetLineCount - 1; ++i)
        QCOMPARE(after[i].mid(1), before[i + 1 < cur ? i : i + 1].mid(1));
}

// A statement failing half-way through a rebuild leaves w明細 exactly as it was.
void TestSheetRebuild::failureLeavesSheetUnchanged()
{
    const Database& w = m_db->work;
    for (int n = 1; n <= 60; ++n)
        setLine(w, n, QStringLiteral("名称=品%1;金額=%1").arg(n));
    QVERIFY(w.exec(QStringLiteral("create trigger work.boom before insert on w明細 when new.行番号 = 50 "
                                  "begin select raise(abort, 'boom'); end"))
                .ok);
    const Rows before = allRows(w);

    QVERIFY(!InsertLine(w, 10).result.ok);
    QCOMPARE(allRows(w), before);
    QVERIFY(!LineDelete(w, 10).result.ok);
    QCOMPARE(allRows(w), before);
    // Creating a subtotal is allowed here, so its failure comes from the database and not from a
    // refusal.
    const LineOpResult subtotal = Create小計(w, 10);
    QVERIFY(subtotal.refusal.isEmpty());
    QVERIFY(!subtotal.result.ok);
    // Each failed operation must leave every row exactly as before.
    QCOMPARE(allRows(w), before);
}

QTEST_GUILESS_MAIN(TestSheetRebuild)
#include "tst_sheetrebuild.moc"
