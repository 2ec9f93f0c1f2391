/*
 * Tests ProductPlacement against a test database with three seeded products and a 100-row sheet
 * whose subtotal lines are marked by sheet(). several checks where a list of names lands: it skips
 * subtotal lines and empty names, and stops after row 99. severalLooksEachNameUp checks that each
 * name gets its own lookup. fromSearch passes a hand-filled FinishedSearch through single and
 * multiple outcomes. prepare checks what is written into a search before it is used. initTestCase
 * must run first, since every test reads m_db->data.
 */
#include "core/Get商品情報.h"
#include "lookup/api/ClsSyohinOvrelta.h"
#include "tests/support/TestData.h"
#include "workspace/ProductPlacement.h"

#include <QTest>

namespace {

// A product search whose outcome the test sets by hand.
class FinishedSearch final : public ClsSyohinOvrelta
{
public:
    // Both overrides return default values, so the outcome that ProductPlacement reads comes only
    // from the pc fields each test fills in.
    DbResult show() override { return {}; }
    QVariant Ret品名() override { return {}; }
};

// One flag per row 0 to 99, true for a subtotal line, so every entry in subtotalRows must lie in
// that range; sheet({5}) sets only flags[5].
QVector<bool> sheet(const QList<int>& subtotalRows)
{
    QVector<bool> flags(100, false);
    for (int row : subtotalRows)
        flags[row] = true;
    return flags;
}

} // namespace

// Where the products picked in the product search go in the sheet.
class TestProductPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void several_data();
    void several();
    void severalLooksEachNameUp();
    void fromSearch_data();
    void fromSearch();
    void prepare_data();
    void prepare();

private:
    // Created in initTestCase and kept for the whole run, so the seeded products are shared by
    // every test.
    std::unique_ptr<TestDatabases> m_db;
};

void TestProductPlacement::initTestCase()
{
    m_db = std::make_unique<TestDatabases>();
    // B,製品 has a comma in its name and nulls in every optional column; A製品's 非課税 of -1 is expected
    // back as true.
    QVERIFY(m_db->data.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                                           "('A製品', '金物', 'M8', '個', 12345000, -1, 'えーせいひん'),"
                                           "('B,製品', null, null, null, null, 0, null),"
                                           "('C製品', '塗料', null, '缶', 500000, 0, 'しーせいひん')"))
                .ok);
}

void TestProductPlacement::several_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("subtotals");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<int>("endRow");

    // Used both as the names passed in and as the names expected on the placed lines.
    const QStringList abc{"A製品", "B,製品", "C製品"};
    // Rows are counted from 0: row 4 is line 5.
    QTest::newRow("line 5, three names: lines 5 to 7, the cursor on line 8")
        << 4 << abc << QList<int>{} << QList<int>{4, 5, 6} << abc << 7;
    // Row 98 takes A製品 and row 99 takes B製品; C製品 has no row left, and endRow stays at 99 because
    // there is no row 100.
    QTest::newRow("line 99, three names: two placed, the cursor stays on line 100")
        << 98 << abc << QList<int>{} << QList<int>{98, 99} << QStringList{"A製品", "B,製品"} << 99;
    QTest::newRow("line 100, one name") << 99 << QStringList{"C製品"} << QList<int>{} << QList<int>{99}
                                       << QStringList{"C製品"} << 99;
    // Row 4 takes A, subtotal row 5 is passed over, B goes to 6 and C to 7, and the cursor ends on
    // 8.
    QTest::newRow("a subtotal line in the way is skipped")
        << 4 << abc << QList<int>{5} << QList<int>{4, 6, 7} << abc << 8;
    QTest::newRow("starting on a subtotal line")
        << 4 << abc << QList<int>{4, 5} << QList<int>{6, 7, 8} << abc << 9;
    // A製品 goes on row 96, rows 97 to 99 are all subtotals, and the cursor still moves to 97.
    QTest::newRow("subtotal lines to the end leave the rest unplaced")
        << 96 << abc << QList<int>{97, 98, 99} << QList<int>{96} << QStringList{"A製品"} << 97;
    QTest::newRow("empty names move no line")
        << 0 << QStringList{"", "A製品", "", "C製品"} << QList<int>{} << QList<int>{0, 1}
        << QStringList{"A製品", "C製品"} << 2;
    QTest::newRow("the same product twice") << 0 << QStringList{"A製品", "A製品"} << QList<int>{}
                                           << QList<int>{0, 1} << QStringList{"A製品", "A製品"} << 2;
    // An expected endRow of -1 means no endRow at all, matching value_or(-1) below.
    QTest::newRow("nothing ticked") << 4 << QStringList{} << QList<int>{} << QList<int>{} << QStringList{} << -1;
    QTest::newRow("only an empty name") << 4 << QStringList{""} << QList<int>{} << QList<int>{} << QStringList{}
                                        << -1;
    QTest::newRow("no current row") << -1 << abc << QList<int>{} << QList<int>{} << QStringList{} << -1;
}

void TestProductPlacement::several()
{
    QFETCH(int, start);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, subtotals);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, placed);
    QFETCH(int, endRow);

    const Placement p = ProductPlacement(sheet(subtotals), m_db->data).several(names, start);
    // several never refuses; skipping a line is not a refusal.
    QVERIFY(p.refusal.isEmpty());
    QList<int> gotRows;
    QStringList gotNames;
    for (const PlacedProduct& r : p.rows) {
        gotRows << r.row;
        gotNames << r.product.名称.toString();
    }
    QCOMPARE(gotRows, rows);
    QCOMPARE(gotNames, placed);
    QCOMPARE(p.endRow.value_or(-1), endRow);
}

void TestProductPlacement::severalLooksEachNameUp()
{
    // The previous product's values must not reach a line of a product the master no longer has.
    const Placement p = ProductPlacement(sheet({}), m_db->data)
                            .several({QStringLiteral("A製品"), QStringLiteral("消えた製品"), QStringLiteral("B,製品")}, 0);
    // The middle name is missing from the master but still gets a line.
    QCOMPARE(p.rows.size(), 3);

    const PickedProduct& a = p.rows.at(0).product;
    QCOMPARE(a.名称, QVariant(QStringLiteral("A製品")));
    QCOMPARE(a.品種, QVariant(QStringLiteral("金物")));
    QCOMPARE(a.規格, QVariant(QStringLiteral("M8")));
    QCOMPARE(a.単位, QVariant(QStringLiteral("個")));
    QCOMPARE(a.単価, Money::fromRaw(12345000));
    QCOMPARE(a.非課税, true);
    QCOMPARE(a.ふりがな, QVariant(QStringLiteral("えーせいひん")));

    // B,製品's master row is null in these columns, so the missing product and B製品 must both show
    // empty values, not A製品's.
    for (int i : {1, 2}) {
        const PickedProduct& other = p.rows.at(i).product;
        QCOMPARE(other.名称.toString(), i == 1 ? QStringLiteral("消えた製品") : QStringLiteral("B,製品"));
        QCOMPARE(other.品種.toString(), QString());
        QCOMPARE(other.単位.toString(), QString());
        QCOMPARE(other.単価, Money());
        QCOMPARE(other.非課税, false);
        QCOMPARE(other.ふりがな.toString(), QString());
    }
}

void TestProductPlacement::fromSearch_data()
{
    QTest::addColumn<bool>("endedSingle");
    QTest::addColumn<QVariant>("picked");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<int>("current");
    QTest::addColumn<QList<int>>("subtotals");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<bool>("refused");

    // A null string QVariant, unlike an invalid QVariant, keeps its type, which stands for a
    // search closed without a pick.
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    QTest::newRow("single pick: the current row, left pending")
        << true << QVariant("A製品") << QStringList{} << 3 << QList<int>{} << QList<int>{3} << false;
    QTest::newRow("single, closed without a pick") << true << null << QStringList{} << 3 << QList<int>{}
                                                  << QList<int>{} << false;
    QTest::newRow("single pick on a subtotal line is refused")
        << true << QVariant("A製品") << QStringList{} << 3 << QList<int>{3} << QList<int>{} << true;
    QTest::newRow("multiple: the list, not the single pick")
        << false << QVariant("A製品") << QStringList{"C製品", "B,製品"} << 3 << QList<int>{} << QList<int>{3, 4}
        << false;
    // The single-pick field is left invalid here; only the ticked list counts in multiple mode.
    QTest::newRow("multiple from a subtotal line: skipped, not refused")
        << false << QVariant() << QStringList{"C製品"} << 3 << QList<int>{3} << QList<int>{4} << false;
}

void TestProductPlacement::fromSearch()
{
    QFETCH(bool, endedSingle);
    QFETCH(QVariant, picked);
    QFETCH(QStringList, ticked);
    QFETCH(int, current);
    QFETCH(QList<int>, subtotals);
    QFETCH(QList<int>, rows);
    QFETCH(bool, refused);

    FinishedSearch search;
    search.pc単数選択 = endedSingle;
    search.pc品名 = picked;
    search.pc品種 = QStringLiteral("鋼材");
    search.pc規格 = QVariant(QMetaType::fromType<QString>());
    search.pc単位 = QStringLiteral("本");
    search.pc単価 = Money::fromRaw(15);
    search.pc非課税 = true;
    search.pcふりがな = QStringLiteral("よみ");
    search.pc品名リスト = ticked;
    // The mark count is kept equal to the number of ticked names.
    search.pcMarkCnt = int(ticked.size());

    const Placement p = ProductPlacement(sheet(subtotals), m_db->data).fromSearch(search, current);
    QCOMPARE(p.refusal, refused ? QStringLiteral("小計行は変更できません。行削除してください。") : QString());
    QList<int> gotRows;
    for (const PlacedProduct& r : p.rows)
        gotRows << r.row;
    QCOMPARE(gotRows, rows);
    // The single-pick fields are checked only when that pick was placed.
    if (endedSingle && !rows.isEmpty()) {
        // A single pick carries its reading, so that a later registration
        // does not write a stale one into the master.
        const PickedProduct& s = p.rows.first().product;
        QCOMPARE(s.名称, picked);
        QCOMPARE(s.品種, QVariant(QStringLiteral("鋼材")));
        QVERIFY(s.規格.isNull());
        QCOMPARE(s.単位, QVariant(QStringLiteral("本")));
        QCOMPARE(s.単価, Money::fromRaw(15));
        QCOMPARE(s.非課税, true);
        QCOMPARE(s.ふりがな, QVariant(QStringLiteral("よみ")));
        // A single pick leaves the cursor where it is, so no endRow is set.
        QVERIFY(!p.endRow);
    }
}

void TestProductPlacement::prepare_data()
{
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<bool>("priceDecimals");
    // Of the four decimal-use choices, only the two that include 単価 should switch the search to
    // decimal prices.
    QTest::newRow("しない") << "しない" << false;
    QTest::newRow("数量") << "数量" << false;
    QTest::newRow("単価") << "単価" << true;
    QTest::newRow("数量+単価") << "数量+単価" << true;
}

void TestProductPlacement::prepare()
{
    QFETCH(QString, decimals);
    QFETCH(bool, priceDecimals);

    FinishedSearch search;
    search.pc単数選択 = true;
    // The data file path is passed through unchanged and compared below.
    ProductPlacement::prepare(search, QStringLiteral("/data/OvreltaData2K.mdb"), parseDecimalUse(decimals));
    QCOMPARE(search.pcFrmStyle.toInt(), 0);
    // prepare clears the single-pick flag even though the test set it to true before the call.
    QCOMPARE(search.pc単数選択, QVariant(false));
    QCOMPARE(search.pc小数モード, QVariant(priceDecimals));
    QCOMPARE(search.pcDataFileName, QVariant(QStringLiteral("/data/OvreltaData2K.mdb")));
}

QTEST_MAIN(TestProductPlacement)
#include "tst_productplacement.moc"
