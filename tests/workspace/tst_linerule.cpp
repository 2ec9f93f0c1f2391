#include "core/CompanySettings.h"
#include "printing/GetLineNum見積明細.h"
#include "printing/Read見積明細.h"
#include "tests/support/TestData.h"
#include "workspace/QuotationStore.h"
#include "workspace/SheetRebuild.h"
#include "workspace/WorkTables.h"

#include <QTest>

// Storing, printing and line insertion agree on which lines hold something:
// each case puts one value on an otherwise blank line.
class TestLineRule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedAndPrintedLinesAgree_data();
    void storedAndPrintedLinesAgree();

private:
    // A cleared sheet with `field` = `value` on line `number` (nothing for an empty field).
    static void putCase(const TestDatabases& db, int number, const QString& field, const QVariant& value);
};

void TestLineRule::putCase(const TestDatabases& db, int number, const QString& field, const QVariant& value)
{
    QVERIFY(WorkTables(db.data).resetLines());
    QVERIFY(db.work.exec(QStringLiteral("update w明細 set 名称 = ? where 行番号 = 1"), {QStringLiteral("机")}));
    if (!field.isEmpty())
        QVERIFY(db.work.exec(QStringLiteral("update w明細 set %1 = ? where 行番号 = ?").arg(field), {value, number}));
}

void TestLineRule::storedAndPrintedLinesAgree_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("holdsSomething");

    QTest::newRow("only 名称") << QStringLiteral("名称") << QVariant(QStringLiteral("椅子")) << true;
    QTest::newRow("only 非課税") << QStringLiteral("非課税") << QVariant(1) << true;
    QTest::newRow("only ふりがな") << QStringLiteral("ふりがな") << QVariant(QStringLiteral("いす")) << true;
    QTest::newRow("only empty-text 品種") << QStringLiteral("品種") << QVariant(QStringLiteral("")) << true;
    QTest::newRow("only empty-text 備考") << QStringLiteral("備考") << QVariant(QStringLiteral("")) << true;
    QTest::newRow("only 規格") << QStringLiteral("規格") << QVariant(QStringLiteral("H1800")) << true;
    QTest::newRow("only 単位") << QStringLiteral("単位") << QVariant(QStringLiteral("個")) << true;
    QTest::newRow("only 数量 0") << QStringLiteral("数量") << Money().toDb() << true;
    QTest::newRow("only 単価") << QStringLiteral("単価") << Money::fromUnits(5).toDb() << true;
    QTest::newRow("only 金額 0") << QStringLiteral("金額") << Money().toDb() << true;
    QTest::newRow("only 小計") << QStringLiteral("小計") << QVariant(1) << true;
    QTest::newRow("truly blank") << QString() << QVariant() << false;
    QTest::newRow("only Bold, which is no part of a line") << QStringLiteral("Bold") << QVariant(1) << false;
}

void TestLineRule::storedAndPrintedLinesAgree()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(bool, holdsSomething);
    TestDatabases db;
    QVERIFY(db.isOpen());

    // Line 3 after a named line and a blank one: stored and printed through line 3, or line 1 only.
    putCase(db, 3, field, value);
    QuotationHeader header;
    header.伝票番号 = 7;
    header.日付 = QDate(2024, 4, 1);
    header.顧客名 = QStringLiteral("山田工業");
    QVERIFY(QuotationStore(db.data).Entry見積書(header, CompanySettings()));
    const int stored =
        scalarOf(db.data, QStringLiteral("select count(*) from 見積書 where 伝票番号 = ?"), {header.伝票番号}).toInt();
    const std::optional<QVector<QuotationLine>> lines = Read見積明細(db.work);
    QVERIFY(lines);
    const int expected = holdsSomething ? 3 : 1;
    QCOMPARE(stored, expected);
    QCOMPARE(int(GetLineNum見積明細(*lines)), expected);

    // The same value on line 100 keeps a line from being inserted: it would be lost.
    putCase(db, kSheetLineCount, field, value);
    const LineOpResult insert = InsertLine(db.work, 2);
    QVERIFY(insert.result);
    QCOMPARE(!insert.refusal.isEmpty(), holdsSomething);
}

QTEST_MAIN(TestLineRule)
#include "tst_linerule.moc"
