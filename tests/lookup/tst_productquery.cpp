/*
 * Tests ProductQuery directly on a read-only connection, with no dialog. It covers exact filtering
 * by kind and size, search by the first kana of the reading, the kMaxRows limit, how column values
 * map onto ProductRow fields, and the code list read from コードマスタ. ProductFile writes the given
 * products into a fresh test database in one transaction, opens a named read-only connection on
 * that file, and closes it in its destructor. query() builds a ProductQuery on that connection's
 * main schema.
 */
#include "lookup/product/ProductQuery.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QTest>

namespace {

// A null QVariant of type QString; bound as a parameter it stores SQL null in the column.
const QVariant kNull = QVariant(QMetaType::fromType<QString>());

// A data file with products (名称, 品種, 規格, ふりがな) and a read-only
// connection on it, as the component opens one.
class ProductFile
{
public:
    explicit ProductFile(const QList<QVariantList>& products)
    {
        // All inserts are committed together in one transaction, which also covers the 2500 rows
        // of atMost2000Rows.
        exec(db.data, QStringLiteral("begin"));
        for (const QVariantList& p : products)
            exec(db.data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, ふりがな, 単価) "
                                        "values (?, ?, ?, ?, 10000)"),
                         p);
        exec(db.data, QStringLiteral("commit"));
        const DbResult r = DbConnection::openReadOnly(kConnection, db.folder().dataPath());
        // A failed open is only logged; the test then fails on the query's own result.
        if (!r)
            qWarning().noquote() << r.what << r.engineText;
    }
    ~ProductFile() { DbConnection::close(kConnection); }

    ProductQuery query() const { return ProductQuery(Database(kConnection, QStringLiteral("main"))); }

    TestDatabases db;

private:
    // A fixed connection name, so only one ProductFile may exist at a time, as in each test here.
    const QString kConnection = QStringLiteral("tst-products");
};

QStringList names(const ProductRows& found)
{
    QStringList out;
    for (const ProductRow& row : found.value)
        out << row.名称.toString();
    return out;
}

} // namespace

class TestProductQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filtersMatchExactly_data();
    void filtersMatchExactly();
    void kanaKeys_data();
    void kanaKeys();
    void atMost2000Rows_data();
    void atMost2000Rows();
    void rowValues();
    void codeListLeavesOutFreePositions();
};

void TestProductQuery::filtersMatchExactly_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("expected");

    // With no filter all seven come back sorted by 名称, although C was inserted first.
    QTest::newRow("no filter, all by name") << QString() << QString()
        << QStringList{"A", "B", "C", "D", "E", "F", "G"};
    QTest::newRow("kind only") << "金物" << QString() << QStringList{"A", "B"};
    QTest::newRow("size only") << QString() << "M8" << QStringList{"A", "C"};
    QTest::newRow("kind and size") << "金物" << "M8" << QStringList{"A"};
    QTest::newRow("apostrophe is a value") << "O'Neil" << QString() << QStringList{"D"};
    // F's kind is 50, which 5% would match as a pattern; only E must be found.
    QTest::newRow("percent is literal") << "5%" << QString() << QStringList{"E"};
    QTest::newRow("underscore is literal") << "a_b" << QString() << QStringList{"G"};
    QTest::newRow("nothing matches") << "木材" << QString() << QStringList{};
}

void TestProductQuery::filtersMatchExactly()
{
    QFETCH(QString, kind);
    QFETCH(QString, size);
    QFETCH(QStringList, expected);
    ProductFile file({{"C", "塗料", "M8", kNull},
                      {"A", "金物", "M8", kNull},
                      {"B", "金物", "M10", kNull},
                      {"D", "O'Neil", kNull, kNull},
                      {"E", "5%", kNull, kNull},
                      {"F", "50", kNull, kNull},
                      {"G", "a_b", kNull, kNull}});
    const ProductRows found = file.query().byFilters(kind, size);
    QVERIFY(found.result.ok);
    QCOMPARE(names(found), expected);
}

void TestProductQuery::kanaKeys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");

    // Order is by reading, whatever the kana form: ｱｲ (あい), アオ (あお), あかい. いあ is not listed because
    // it starts with い.
    QTest::newRow("あ: hiragana, katakana, half-width, in reading order")
        << "あ" << QString() << QStringList{"ｱｲ", "アオ", "あかい"};
    QTest::newRow("か: voiced and half-width voiced readings")
        << "か" << QString() << QStringList{"がいこつ", "カメ", "ｶﾞﾗｽ"};
    QTest::newRow("か with a kind") << "か" << "金物" << QStringList{"カメ"};
    QTest::newRow("う: ヴ") << "う" << QString() << QStringList{"ヴァイオリン"};
    QTest::newRow("わ: ヷ is folded too") << "わ" << QString() << QStringList{"ヷイン", "わに"};
    QTest::newRow("ゐ: ゐ and ヰ") << "ゐ" << QString() << QStringList{"ヰスキー", "ゐど"};
    QTest::newRow("は: semi-voiced") << "は" << QString() << QStringList{"ぱん"};
    QTest::newRow("full-width blank: either blank")
        << "　" << QString() << QStringList{" はん", "　まる"};
    // A blank key lists only products with a null reading; (empty), whose reading is "", is
    // excluded.
    QTest::newRow("blank key: no reading, the empty reading excluded")
        << QString() << QString() << QStringList{"(none)"};
    QTest::newRow("no match") << "ん" << QString() << QStringList{};
    // a_ matches A_いち and a_に but not abさん, so the _ is literal, and case is folded with upper
    // case first.
    QTest::newRow("a_: underscore literal, letters of either case, upper first")
        << "a_" << QString() << QStringList{"A_いち", "a_に"};
    // Full-width ａｂ is folded to ab, and the literal % leaves out abさん.
    QTest::newRow("full-width ab%: percent literal") << "ａｂ%" << QString() << QStringList{"AB%よん", "ab%ご"};
    QTest::newRow("ab: in key order") << "ab" << QString() << QStringList{"AB%よん", "ab%ご", "abさん"};
    QTest::newRow("apostrophe") << "'" << QString() << QStringList{"'あ"};
}

// The products are named after their readings, so the expected lists read as
// readings. The search gives the same with no reading key written (rows from
// another tool), with half of them written, and with all written as start-up does.
void TestProductQuery::kanaKeys()
{
    QFETCH(QString, key);
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    QList<QVariantList> products;
    for (const char* reading :
         {"あかい", "アオ", "ｱｲ", "いあ", "がいこつ", "ｶﾞﾗｽ", "ヴァイオリン", "わに", "ヷイン",
          "ゐど", "ヰスキー", "　まる", " はん", "ぱん", "A_いち", "a_に", "abさん", "AB%よん", "ab%ご", "'あ"})
        products << QVariantList{QString(reading), "塗料", kNull, QString(reading)};
    products << QVariantList{"カメ", "金物", kNull, "カメ"} << QVariantList{"(none)", kNull, kNull, kNull}
             << QVariantList{"(empty)", kNull, kNull, ""};
    ProductFile file(products);

    // "0" writes no かなキー, "rowid % 2 = 0" writes half, "1" writes all. Each pass adds to the last,
    // and every pass must give the same list.
    for (const char* keyed : {"0", "rowid % 2 = 0", "1"}) {
        // The update runs through db.data while ProductFile's read-only connection stays open, and
        // the query is rebuilt after each pass.
        QVERIFY(file.db.data.exec(QStringLiteral("update 商品マスタ set かなキー = coalesce(kanafold(ふりがな), '') "
                                                 "where %1").arg(keyed)).ok);
        const ProductRows found = file.query().byKana(key, kind, QString());
        QVERIFY(found.result.ok);
        QCOMPARE(names(found), expected);
    }
}

void TestProductQuery::atMost2000Rows_data()
{
    QTest::addColumn<bool>("byKana");
    QTest::newRow("search by filters") << false;
    QTest::newRow("kana search") << true;
}

void TestProductQuery::atMost2000Rows()
{
    QFETCH(bool, byKana);
    QList<QVariantList> products;
    // 2500 products of kind 金物, with names and readings in the same order, so either search must
    // stop at kMaxRows, which runs from 品0000 to 品1999.
    for (int i = 0; i < 2500; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        products << QVariantList{QStringLiteral("品") + n, "金物", kNull, QStringLiteral("カ") + n};
    }
    ProductFile file(products);
    const ProductQuery query = file.query();
    const ProductRows found = byKana ? query.byKana("か", "金物", QString()) : query.byFilters("金物", QString());
    QCOMPARE(found.value.size(), ProductQuery::kMaxRows);
    QCOMPARE(found.value.first().名称.toString(), QStringLiteral("品0000"));
    QCOMPARE(found.value.last().名称.toString(), QStringLiteral("品1999"));
}

void TestProductQuery::rowValues()
{
    TestDatabases db;
    // Row A checks the raw 単価 12345000 and 非課税 -1, expected as Money::fromRaw(12345000) and true.
    // Row B checks nulls: an empty 単価 and a null 品種, with 非課税 0 read as false.
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) "
                                        "values ('A', '金物', 'M8', '個', 12345000, -1, 'えー'),"
                                        " ('B', null, null, null, null, 0, null)")).ok);
    QVERIFY(DbConnection::openReadOnly("tst-values", db.folder().dataPath()).ok);
    // Empty kind and size apply no filter, so both rows come back, in name order.
    const ProductRows found = ProductQuery(Database("tst-values", "main")).byFilters({}, {});
    // Closed before the checks, since found already holds copies of the values.
    DbConnection::close("tst-values");
    QCOMPARE(found.value.size(), 2);
    const ProductRow& a = found.value[0];
    QCOMPARE(a.単位.toString(), QStringLiteral("個"));
    QCOMPARE(a.単価, std::optional(Money::fromRaw(12345000)));
    QCOMPARE(a.非課税, std::optional(true));
    QCOMPARE(a.ふりがな.toString(), QStringLiteral("えー"));
    const ProductRow& b = found.value[1];
    QVERIFY(b.品種.isNull());
    QVERIFY(!b.単価.has_value());
    QCOMPARE(b.非課税, std::optional(false));
}

void TestProductQuery::codeListLeavesOutFreePositions()
{
    TestDatabases db;
    // Codes 03 and 01 of 品種 get names and 05 is blanked, while a 規格 entry is named too. The list
    // must hold 金物 then 木材 in code order, end with one empty entry, and show nothing of the other
    // codes or of 規格.
    exec(db.data, QStringLiteral("update コードマスタ set sname = ? where kcode = '品種' and code = '03'"), {"木材"});
    exec(db.data, QStringLiteral("update コードマスタ set sname = ? where kcode = '品種' and code = '01'"), {"金物"});
    exec(db.data, QStringLiteral("update コードマスタ set sname = '' where kcode = '品種' and code = '05'"));
    exec(db.data, QStringLiteral("update コードマスタ set sname = ? where kcode = '規格' and code = '01'"), {"M8"});
    QVERIFY(DbConnection::openReadOnly("tst-codes", db.folder().dataPath()).ok);
    const QStringList kinds = ProductQuery(Database("tst-codes", "main")).codeList("品種");
    DbConnection::close("tst-codes");
    QCOMPARE(kinds, (QStringList{"金物", "木材", ""}));
}

QTEST_GUILESS_MAIN(TestProductQuery)
#include "tst_productquery.moc"
