/*
 * Tests ProductList, which copies the data database's product master 商品マスタ into the work list
 * w商品マスタ and writes edits, deletions and single product cards back. Each test seeds the master
 * with addProducts and calls load to fill the list by kind, size and order. It then changes the
 * list with SQL, calls store, deleteMarked or storeCard, and compares both tables. A failing call
 * must leave master and list as they were. load's RecordCount text reports shown and total counts,
 * and WorkTableModel lookups and the kind drop-downs are checked too.
 */
#include "masters/ProductList.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QAbstractItemModelTester>
#include <QTest>

namespace {

void addProducts(const Database& db)
{
    // The name holds a quote, a percent sign and an underscore, and one kind holds a quote, so
    // filters and lookups must treat them literally. Prices are raw units of 1/10000, -1 marks an
    // exemption, and D製品 has no reading.
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                            "('B''s 50%_x', '金物', 'M8', '個', 12345678, -1, 'あ'),"
                            "('A製品', '金物', 'M10', '本', 500000, 0, 'う'),"
                            "('C製品', '塗料', 'M8', '缶', null, 0, 'い'),"
                            "('D製品', '金物''s', 'M8', null, 0, 0, null)"));
}

QStringList names(const Database& db, const QString& table)
{
    return columnValues(db, QStringLiteral("select 名称 from %1 order by rowseq").arg(table));
}

QStringList master(const Database& db)
{
    // Orders by name so the comparison does not depend on insertion order. A null kind shows as
    // empty and a null price as null.
    return columnValues(db, QStringLiteral("select 名称 || '|' || coalesce(品種, '') || '|' || coalesce(単価, 'null') "
                                           "|| '|' || 非課税 from 商品マスタ order by 名称"));
}

} // namespace

class TestProductList : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsFilteredAndOrdered_data();
    void loadsFilteredAndOrdered();
    void namelessProductsAreNotCounted_data();
    void namelessProductsAreNotCounted();
    void failedLoadKeepsTheList();
    void unreadListIsToldNotCounted();
    void storesEditedNewRenamedAndNamelessRows();
    void deletesMarkedRows();
    void failingWritesChangeNothing_data();
    void failingWritesChangeNothing();
    void cardKeepsTheStoredPriceUnlessChanged();
    void dropDownsAndCombos();
};

void TestProductList::loadsFilteredAndOrdered_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("count");

    // 品名順 sorts by name. Any other value, including an empty one, sorts by reading: D製品 comes
    // first with its null reading, then B, C and A follow あ, い and う.
    QTest::newRow("no filter, by name") << QString() << QString() << QStringLiteral("品名順")
                                        << QStringList{"A製品", "B's 50%_x", "C製品", "D製品"} << QStringLiteral("4");
    QTest::newRow("no filter, by reading for any other setting")
        << QString() << QString() << QString() << QStringList{"D製品", "B's 50%_x", "C製品", "A製品"}
        << QStringLiteral("4");
    // With a filter the count reads "shown / total"; without one it is the total alone.
    QTest::newRow("kind only") << QStringLiteral("金物") << QString() << QStringLiteral("品名順")
                               << QStringList{"A製品", "B's 50%_x"} << QStringLiteral("2 / 4");
    QTest::newRow("size only") << QString() << QStringLiteral("M8") << QStringLiteral("ふりがな順")
                               << QStringList{"D製品", "B's 50%_x", "C製品"} << QStringLiteral("3 / 4");
    QTest::newRow("both, a quote in the kind") << QStringLiteral("金物's") << QStringLiteral("M8")
                                               << QStringLiteral("品名順") << QStringList{"D製品"}
                                               << QStringLiteral("1 / 4");
    // A kind of "%" matches nothing, so the percent sign is not a wildcard. An empty shown count
    // leaves " / 4".
    QTest::newRow("nothing matches") << QStringLiteral("%") << QString() << QStringLiteral("品名順") << QStringList{}
                                     << QStringLiteral(" / 4");
}

void TestProductList::loadsFilteredAndOrdered()
{
    QFETCH(QString, kind);
    QFETCH(QString, size);
    QFETCH(QString, order);
    QFETCH(QStringList, expected);
    QFETCH(QString, count);
    TestDatabases db;
    addProducts(db.data);
    // The load must replace this row already in the list.
    exec(db.work, QStringLiteral("insert into w商品マスタ (名称) values ('前の行')"));

    const DbRead<RecordCount> loaded = ProductList::load(db.work, kind, size, order);
    QVERIFY(loaded.result);
    QCOMPARE(names(db.work, QStringLiteral("w商品マスタ")), expected);
    QCOMPARE(loaded.value.text(), count);
    // The window finds a name in its list through the list's model.
    WorkTableModel model({QStringLiteral("チェック"), QStringLiteral("名称")});
    // The tester checks the model's consistency through every change and stops the test at the
    // first breach.
    const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QVERIFY(model.bind(db.work, QStringLiteral("w商品マスタ")));
    // refreshFilled takes the row count from the load, so the model matches the freshly filled
    // list.
    QVERIFY(model.refreshFilled(loaded.value.rows));
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(readValue(model.rowHolding(1, expected.at(row))), row);
    // "B%" finds nothing, because the lookup matches whole values, not patterns or prefixes.
    QCOMPARE(readValue(model.rowHolding(1, QStringLiteral("B%"))), -1);
}

// A product without a name (carried over from an old file) is copied into
// the list but counted neither as shown nor in the master.
void TestProductList::namelessProductsAreNotCounted_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("listed");
    QTest::addColumn<QString>("count");
    // Unfiltered, five rows are listed but four counted. Filtering by 金物 lists A, B and the
    // nameless row; D製品's kind 金物's does not match.
    QTest::newRow("no filter") << QString() << 5 << QStringLiteral("4");
    QTest::newRow("the nameless one's kind") << QStringLiteral("金物") << 3 << QStringLiteral("2 / 4");
    QTest::newRow("another kind") << QStringLiteral("塗料") << 1 << QStringLiteral("1 / 4");
}

void TestProductList::namelessProductsAreNotCounted()
{
    QFETCH(QString, kind);
    QFETCH(int, listed);
    QFETCH(QString, count);
    TestDatabases db;
    addProducts(db.data);
    exec(db.data, QStringLiteral("insert into 商品マスタ (名称, 品種) values (null, '金物')"));
    const DbRead<RecordCount> loaded = ProductList::load(db.work, kind, {}, QStringLiteral("品名順"));
    QVERIFY(loaded.result);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from w商品マスタ")).toInt(), listed);
    QCOMPARE(loaded.value.text(), count);
}

void TestProductList::failedLoadKeepsTheList()
{
    TestDatabases db;
    exec(db.work, QStringLiteral("insert into w商品マスタ (名称) values ('前の行')"));
    // Renaming the master makes the load fail, and the list must keep its earlier row rather than
    // be emptied.
    exec(db.data, QStringLiteral("alter table 商品マスタ rename to 退避"));
    QVERIFY(!ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result);
    QCOMPARE(names(db.work, QStringLiteral("w商品マスタ")), QStringList{QStringLiteral("前の行")});
}

// A list that cannot be read gives no count and no row, and deleting its
// marked rows is a failure, not a deletion of nothing.
void TestProductList::unreadListIsToldNotCounted()
{
    TestDatabases db;
    addProducts(db.data);
    WorkTableModel model({QStringLiteral("チェック"), QStringLiteral("名称")});
    QVERIFY(model.bind(db.work, QStringLiteral("w商品マスタ")));
    // The model is bound before its table is renamed, so both the load and the model's lookup hit
    // a missing table.
    exec(db.work, QStringLiteral("alter table w商品マスタ rename to 退避"));
    QVERIFY(!ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result);
    QVERIFY(!model.rowHolding(1, QStringLiteral("A製品")).result);
    bool deleted = true;
    // deleted starts true to prove that a failing deleteMarked resets it to false.
    QVERIFY(!ProductList::deleteMarked(db.work, &deleted));
    QVERIFY(!deleted);
    QCOMPARE(master(db.data).size(), 4);
}

void TestProductList::storesEditedNewRenamedAndNamelessRows()
{
    TestDatabases db;
    addProducts(db.data);
    QVERIFY(ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result);
    exec(db.work, QStringLiteral("update w商品マスタ set 品種 = '新品種' where 名称 = 'A製品'"));
    // Renaming C製品 in the list stores C改 as a new product and leaves C製品 in the master. Removing
    // D製品 from the list does not delete it there.
    exec(db.work, QStringLiteral("update w商品マスタ set 名称 = 'C改' where 名称 = 'C製品'"));
    exec(db.work, QStringLiteral("delete from w商品マスタ where 名称 = 'D製品'"));
    // Null and empty names are not stored. Of the two E製品 rows, the later one's values remain.
    exec(db.work, QStringLiteral("insert into w商品マスタ (名称, 品種, 単価) values "
                                 "('E製品', '新', 10000), (null, 'x', 1), ('', 'y', 2), ('E製品', '後', 20000)"));

    QVERIFY(ProductList::store(db.work));
    QCOMPARE(master(db.data), (QStringList{
                                  QStringLiteral("A製品|新品種|500000|0"),
                                  QStringLiteral("B's 50%_x|金物|12345678|-1"),
                                  QStringLiteral("C改|塗料|null|0"),
                                  QStringLiteral("C製品|塗料|null|0"),
                                  QStringLiteral("D製品|金物's|0|0"),
                                  QStringLiteral("E製品|後|20000|0"),
                              }));
}

void TestProductList::deletesMarkedRows()
{
    TestDatabases db;
    addProducts(db.data);
    QVERIFY(ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result);
    bool deleted = true;
    // With nothing marked, deleteMarked succeeds and reports no deletion.
    QVERIFY(ProductList::deleteMarked(db.work, &deleted));
    QVERIFY(!deleted);
    // -1 in チェック marks a row, and the marked rows leave both the list and the master.
    exec(db.work, QStringLiteral("update w商品マスタ set チェック = -1 where 名称 in ('B''s 50%_x', 'C製品')"));

    QVERIFY(ProductList::deleteMarked(db.work, &deleted));
    QVERIFY(deleted);
    QCOMPARE(names(db.work, QStringLiteral("w商品マスタ")), (QStringList{"A製品", "D製品"}));
    QCOMPARE(columnValues(db.data, QStringLiteral("select 名称 from 商品マスタ order by 名称")),
             (QStringList{"A製品", "D製品"}));
}

void TestProductList::failingWritesChangeNothing_data()
{
    QTest::addColumn<bool>("deleting");
    QTest::newRow("store") << false;
    QTest::newRow("delete") << true;
}

void TestProductList::failingWritesChangeNothing()
{
    QFETCH(bool, deleting);
    TestDatabases db;
    addProducts(db.data);
    QVERIFY(ProductList::load(db.work, {}, {}, QStringLiteral("品名順")).result);
    // Every row is both changed and marked, so both store and delete reach the refused D製品 row.
    exec(db.work, QStringLiteral("update w商品マスタ set 品種 = '変更', チェック = -1"));
    // The last row's write fails, after the others were written.
    exec(db.data, QStringLiteral("create trigger refuse_u before update on 商品マスタ when old.名称 = 'D製品' "
                                 "begin select raise(abort, 'refused'); end"));
    exec(db.data, QStringLiteral("create trigger refuse_d before delete on 商品マスタ when old.名称 = 'D製品' "
                                 "begin select raise(abort, 'refused'); end"));
    const QStringList before = master(db.data);
    const QStringList list = names(db.work, QStringLiteral("w商品マスタ"));

    const DbResult r = deleting ? ProductList::deleteMarked(db.work) : ProductList::store(db.work);
    // The write fails as a whole. The trigger's message reaches engineText, and neither master nor
    // list keeps any earlier row's change.
    QVERIFY(!r);
    QVERIFY(r.engineText.contains(QStringLiteral("refused")));
    QCOMPARE(master(db.data), before);
    QCOMPARE(names(db.work, QStringLiteral("w商品マスタ")), list);
}

void TestProductList::cardKeepsTheStoredPriceUnlessChanged()
{
    TestDatabases db;
    addProducts(db.data);
    ProductCard card{QStringLiteral("B's 50%_x"), QStringLiteral("金物"), QStringLiteral("M8"), QStringLiteral("個"),
                     Money::fromUnits(1235), true, QStringLiteral("あ")};
    // With the price flag false, the stored 12345678 is kept although the card holds 1235 units.
    QVERIFY(ProductList::storeCard(db.data, card, false));
    QCOMPARE(scalarOf(db.data, QStringLiteral("select 単価 from 商品マスタ where 名称 = ?"), {card.名称}).toLongLong(),
             12345678);
    // With the flag true, the card's price is written: 1235 × 10000 = 12350000.
    QVERIFY(ProductList::storeCard(db.data, card, true));
    QCOMPARE(scalarOf(db.data, QStringLiteral("select 単価 from 商品マスタ where 名称 = ?"), {card.名称}).toLongLong(),
             12350000);

    card.名称 = QStringLiteral("新製品");
    card.単価.reset();
    // A new name inserts a fifth product, and a reset price is stored as null.
    QVERIFY(ProductList::storeCard(db.data, card, false));
    QVERIFY(scalarOf(db.data, QStringLiteral("select 単価 from 商品マスタ where 名称 = ?"), {card.名称}).isNull());
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 商品マスタ")).toInt(), 5);

    // The reading key follows the reading, as every writer keeps it.
    card.ふりがな = QStringLiteral("ｶﾞｲｼ");
    QVERIFY(ProductList::storeCard(db.data, card, false));
    // ｶﾞｲｼ is stored as the key かいし: half-width katakana becomes hiragana and the voiced mark is
    // dropped.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select かなキー from 商品マスタ where 名称 = ?"), {card.名称}).toString(),
             QStringLiteral("かいし"));
    card.ふりがな = QString();
    QVERIFY(ProductList::storeCard(db.data, card, false));
    // An empty reading gives an empty key, not null.
    QCOMPARE(scalarOf(db.data, QStringLiteral("select かなキー from 商品マスタ where 名称 = ?"), {card.名称}),
             QVariant(QStringLiteral("")));
}

void TestProductList::dropDownsAndCombos()
{
    TestDatabases db;
    // Kind codes 01 and 02 get a name and an empty name, and every other kind code gets null.
    exec(db.data, QStringLiteral("update コードマスタ set sname = case code when '01' then '金物' when '02' then '' "
                                 "else null end where kcode = '品種'"));
    QVERIFY(ProductList::rebuildDropDowns(db.work));
    const QStringList kinds = columnValues(db.work, QStringLiteral("select sname from w商品品種参照 order by rowseq"));
    // The drop-down table holds 99 rows, with the null entry listed as <null>. comboItems returns
    // only 金物 and the empty name, and gives no items for 規格.
    QCOMPARE(kinds.size(), 99);
    QCOMPARE(kinds.mid(0, 3), (QStringList{"金物", "", "<null>"}));
    QCOMPARE(readValue(ProductList::comboItems(db.data, QStringLiteral("品種"))), (QStringList{"金物", ""}));
    QCOMPARE(readValue(ProductList::comboItems(db.data, QStringLiteral("規格"))), QStringList{});
}

QTEST_GUILESS_MAIN(TestProductList)
#include "tst_productlist.moc"
