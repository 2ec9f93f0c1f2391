/*
 * Tests two helpers against a fresh TestDatabases in each test: AutoEntryコード, which registers a
 * value into the 単位 code list of コードマスタ, and Get商品情報, which looks up a product in 商品マスタ. The
 * registration rows set up the 単位 list in a fixed pattern and call AutoEntryコード. They then check
 * the written flag and status it returns, the contents of rows 04 and 05, the row count, and that
 * other kinds are left alone. Two cases make the helpers fail: a trigger that aborts every update
 * for the write, and a default-constructed Database for the read. The product rows add two
 * products and compare every field of the returned StoredProduct, or of a default one when none
 * comes back.
 */
#include "core/AutoEntryコード.h"
#include "core/Get商品情報.h"
#include "tests/support/TestData.h"

#include <QTest>

namespace {

const QString k単位 = QStringLiteral("単位");

// The unit list: 01 to 03 hold entries, 04 an empty text, 05 to 99 Null.
void fillUnits(const Database& db)
{
    // A case with no else yields Null, which is how codes 05 to 99 become Null. Code 04 gets a
    // zero-length text instead, so the tests can tell an empty entry apart from a free Null row.
    QVERIFY(db.exec(QStringLiteral("update コードマスタ set sname = case code "
                                   "when '01' then '個' when '02' then '本' when '03' then '式' "
                                   "when '04' then '' end where kcode = '単位'")).ok);
}

QVariant unitAt(const Database& db, const QString& code)
{
    return scalarOf(db, QStringLiteral("select sname from コードマスタ where kcode = '単位' and code = ?"), {code});
}

CompanySettings unitSwitch(bool on)
{
    CompanySettings settings;
    settings.flg単位自動登録 = on;
    return settings;
}

// The where text is appended after "where " as is, so callers pass a whole condition and bind its
// ? placeholders through values.
int count(const Database& db, const QString& where, const QVariantList& values = {})
{
    return scalarOf(db, QStringLiteral("select count(*) from コードマスタ where ") + where, values).toInt();
}

} // namespace

class TestAutoEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registration_data();
    void registration();
    void failedWriteIsReported();
    void productLookUp_data();
    void productLookUp();
};

void TestAutoEntry::registration_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("full");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QVariant>("row04");
    QTest::addColumn<QVariant>("row05");

    // An empty text and a Null QVariant are kept apart on purpose. Row 04 starts as the empty
    // text; the last two rows show that an empty value matches it, while a Null value is written
    // over it and leaves the row Null.
    const QVariant empty = QStringLiteral("");
    const QVariant null;
    const QVariant quoted = QStringLiteral("5'ケース");
    // Row 04 counts as the first free row even though it holds an empty text, so 台 lands there and
    // 05 stays Null.
    QTest::newRow("new value fills the first free row") << QVariant(QStringLiteral("台")) << true << false
                                                        << true << QVariant(QStringLiteral("台")) << null;
    QTest::newRow("listed value is not added twice") << QVariant(QStringLiteral("式")) << true << false << false
                                                     << empty << null;
    QTest::newRow("quote in the value") << quoted << true << false << true << quoted << null;
    QTest::newRow("switch off") << QVariant(QStringLiteral("台")) << false << false << false << empty << null;
    // With every row set to v01 to v99 there is no free row, so nothing is written and 04 and 05
    // keep v04 and v05.
    QTest::newRow("full list left alone") << QVariant(QStringLiteral("台")) << true << true << false
                                          << QVariant(QStringLiteral("v04")) << QVariant(QStringLiteral("v05"));
    QTest::newRow("empty value equals the empty entry") << empty << true << false << false << empty << null;
    QTest::newRow("Null value equals no entry, row stays free") << null << true << false << true << null << null;
}

void TestAutoEntry::registration()
{
    QFETCH(QVariant, value);
    QFETCH(bool, switchOn);
    QFETCH(bool, full);
    QFETCH(bool, written);
    QFETCH(QVariant, row04);
    QFETCH(QVariant, row05);

    TestDatabases db;
    QVERIFY(db.isOpen());
    fillUnits(db.data);
    // The || operator concatenates, so every 単位 row becomes non-empty and the list counts as full.
    if (full)
        QVERIFY(db.data.exec(QStringLiteral("update コードマスタ set sname = 'v' || code where kcode = '単位'")).ok);

    const AutoEntryResult result = AutoEntryコード(k単位, value, unitSwitch(switchOn), db.data);
    QCOMPARE(result.written, written);
    // Status stays ok even when nothing was written: switched off, already listed or full are not
    // failures.
    QVERIFY(result.result.ok);
    const QVariant at04 = unitAt(db.data, QStringLiteral("04"));
    const QVariant at05 = unitAt(db.data, QStringLiteral("05"));
    // Null and empty text both give an empty toString, so isNull is compared as well to tell them
    // apart.
    QCOMPARE(at04.isNull(), row04.isNull());
    QCOMPARE(at04.toString(), row04.toString());
    QCOMPARE(at05.isNull(), row05.isNull());
    QCOMPARE(at05.toString(), row05.toString());
    // The list keeps its 99 rows, so registration only updates a row and never inserts one.
    QCOMPARE(count(db.data, QStringLiteral("kcode = '単位'")), 99);
    // When a write can happen, the value must end up in exactly one row, whether newly written or
    // already listed; for the empty value that row is 04.
    if (!value.isNull() && switchOn && !full)
        QCOMPARE(count(db.data, QStringLiteral("kcode = '単位' and sname = ?"), {value}), 1);
    // Other kinds are never touched.
    QCOMPARE(count(db.data, QStringLiteral("kcode <> '単位' and sname is not null")), 0);
}

void TestAutoEntry::failedWriteIsReported()
{
    TestDatabases db;
    // raise(abort) in a before-update trigger makes every update of コードマスタ fail with this message,
    // which the result must carry in engineText.
    QVERIFY(db.data.exec(QStringLiteral("create trigger refuse before update on コードマスタ "
                                        "begin select raise(abort, '書き込み禁止'); end")).ok);
    const AutoEntryResult result = AutoEntryコード(k単位, QStringLiteral("台"), unitSwitch(true), db.data);
    QVERIFY(!result.written);
    QVERIFY(!result.result.ok);
    QVERIFY(result.result.engineText.contains(QStringLiteral("書き込み禁止")));

    // A kind without rows writes nothing and is no failure; a list that
    // cannot be read is not a list without the value, and is a failure.
    const AutoEntryResult none = AutoEntryコード(QStringLiteral("無い種別"), QStringLiteral("台"), unitSwitch(true), db.data);
    // The trigger is still in place, so ok here also shows that no row was updated for a kind with
    // no rows.
    QVERIFY(!none.written);
    QVERIFY(none.result.ok);
    // Database() is used here as a connection whose reads fail.
    const AutoEntryResult unread = AutoEntryコード(k単位, QStringLiteral("台"), unitSwitch(true), Database());
    QVERIFY(!unread.written);
    QVERIFY(!unread.result.ok);
}

void TestAutoEntry::productLookUp_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("brokenDb");
    QTest::addColumn<QStringList>("texts"); // 名称, 品種, 規格, 単位, ふりがな of the product, empty for none
    QTest::addColumn<qint64>("priceRaw");
    QTest::addColumn<bool>("taxFree");

    // Expected fields when no product is returned, compared against a default StoredProduct.
    const QStringList cleared(5, QString());
    // Stored with 非課税 = -1 and 単価 12345678, this row expects taxFree true, raw() equal to the
    // stored number, and an empty 規格 because the insert leaves it Null.
    QTest::newRow("found, quote in the name")
        << QStringLiteral("O'Brien の箱") << false
        << QStringList{QStringLiteral("O'Brien の箱"), QStringLiteral("箱"), QString(), QStringLiteral("個"),
                       QStringLiteral("おぶらいえんのはこ")}
        << qint64(12345678) << true;
    // 空欄品 has only a name, so its Null texts come back empty, its Null price as raw 0 and its Null
    // 非課税 as false.
    QTest::newRow("Null price and texts") << QStringLiteral("空欄品") << false
                                          << QStringList{QStringLiteral("空欄品"), QString(), QString(),
                                                         QString(), QString()}
                                          << qint64(0) << false;
    QTest::newRow("not found gives no product") << QStringLiteral("無い品") << false << cleared << qint64(0) << false;
    QTest::newRow("failed look-up gives no product") << QStringLiteral("O'Brien の箱") << true << cleared << qint64(0)
                                                     << false;
    // An empty key still returns ok with no product, as the comparison of result.ok with brokenDb
    // requires.
    QTest::newRow("empty key looks nothing up") << QString() << false << cleared << qint64(0) << false;
}

void TestAutoEntry::productLookUp()
{
    QFETCH(QString, key);
    QFETCH(bool, brokenDb);
    QFETCH(QStringList, texts);
    QFETCH(qint64, priceRaw);
    QFETCH(bool, taxFree);

    TestDatabases db;
    // The name is bound rather than written into the SQL because it contains a quote; the first
    // row's key must match it through that quote.
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, 品種, 単位, 単価, 非課税, ふりがな) "
                                        "values (?, '箱', '個', 12345678, -1, 'おぶらいえんのはこ')"),
                         {QStringLiteral("O'Brien の箱")}).ok);
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称) values ('空欄品')")).ok);

    const DbRead<std::optional<StoredProduct>> read = Get商品情報(key, brokenDb ? Database() : db.data);
    QCOMPARE(read.result.ok, !brokenDb);
    // An empty expected name means no product is expected.
    QCOMPARE(read.value.has_value(), !texts[0].isEmpty());
    // value_or yields a default StoredProduct when nothing came back, so the cleared rows check
    // that its fields are empty, zero and false.
    const StoredProduct p = read.value.value_or(StoredProduct());
    QCOMPARE(p.名称, texts[0]);
    QCOMPARE(p.品種, texts[1]);
    QCOMPARE(p.規格, texts[2]);
    QCOMPARE(p.単位, texts[3]);
    QCOMPARE(p.ふりがな, texts[4]);
    QCOMPARE(p.単価.raw(), priceRaw);
    QCOMPARE(p.非課税, taxFree);
}

QTEST_GUILESS_MAIN(TestAutoEntry)
#include "tst_autoentry.moc"
