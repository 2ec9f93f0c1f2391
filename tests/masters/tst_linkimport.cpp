/*
 * Tests importing the customer or product table of a linked Access file into the work lists w顧客マスタ
 * and w商品マスタ. Each test builds a source file with AccessWriter (write, build, damage, layout) and
 * runs one of checkLink, importCustomerLink, importProductLink or replaceProductList against a
 * fresh TestDatabases work database. It then compares the stored rows as joined strings. A failing
 * import must report a LinkFailure and leave the row the test seeded beforehand untouched.
 * failureText and reportFailure turn that failure into the text a ScriptedPresenter records.
 */
#include "masters/LinkImport.h"
#include "tests/support/AccessWriter.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace AccessWriter;
using namespace LinkImport;

// Registers these enums with Qt's meta-type system so QTest::addColumn and QFETCH can carry them
// in data rows.
Q_DECLARE_METATYPE(AccessWriter::Version)
Q_DECLARE_METATYPE(LinkImport::LinkCheck)
Q_DECLARE_METATYPE(LinkImport::LinkFailure)

namespace {

// Built once on the first call and then shared by every import in this file that does not build
// its own reader.
const AccessReader& reader()
{
    static const AccessReader r(OVRELTA_MDBREAD, 10000);
    return r;
}

// Converts the UTF-8 literals, which hold the Japanese table, field and application names, into
// QString.
QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// A linked customer table in an application's layout, with a column the import ignores.
Table customerTable(const QString& application)
{
    // This layout keeps the whole customer block in one memo column, and the import copies it as
    // it stands. Row 1's CRLF and unhyphenated postal code must survive, and row 3's empty string
    // stays empty rather than null.
    if (application == s("Calvex請求書")) {
        Table t{s("顧客マスタ"),
                {{s("コード"), Type::Long}, {s("顧客名"), Type::Text}, {s("顧客情報"), Type::Memo},
                 {s("ふりがな"), Type::Text}, {s("敬称"), Type::Text}},
                {}};
        t.rows.append({1, s("北海商事"), s("〒1234567 そのまま\r\n港町"), s("ほっかいしょうじ"), s("御中")});
        t.rows.append({2, s("アオイ"), QVariant(), s("ｱｵｲ"), QVariant()});
        t.rows.append({3, s("無名"), QString(), QVariant(), s("様")});
        return t;
    }
    // The other layouts split the block into postal code, two address lines, phone and fax. Only
    // the phone column's title differs, and any other application name falls to 電話番号.
    const QString phone = application == s("Fendor顧客管理")    ? s("tel")
                          : application == s("FendorⅡ顧客管理") ? s("tel1")
                                                                 : s("電話番号");
    Table t{s("顧客マスタ"),
            {{s("コード"), Type::Long}, {s("名称"), Type::Text}, {s("郵便番号"), Type::Text}, {s("住所1"), Type::Text},
             {s("住所2"), Type::Text}, {phone, Type::Text}, {s("fax"), Type::Text}, {s("ふりがな"), Type::Text},
             {s("敬称"), Type::Text}},
            {}};
    // Row 1 fills every part. Row 2 mixes nulls and empty strings, so its block comes out null. Of
    // the block's parts, row 3 has only a fax, giving the block " FAX 9".
    t.rows.append({1, s("北海商事"), s("1234567"), s("港町1-2"), QVariant(), s("0000"), s("1111"), s("ほっかいしょうじ"),
                   s("御中")});
    t.rows.append({2, s("アオイ"), QVariant(), QString(), QVariant(), QString(), QVariant(), s("ｱｵｲ"), QVariant()});
    t.rows.append({3, s("無名"), QVariant(), QVariant(), QVariant(), QVariant(), s("9"), QVariant(), s("様")});
    return t;
}

// exemptType lets a test write the exemption column as another type to provoke a type refusal. The
// name column's title depends on the application.
Table productTable(const QString& application, Type exemptType = Type::YesNo)
{
    const QString name = application == s("Calvex請求書") ? s("品名") : s("名称");
    Table t{s("商品マスタ"),
            {{name, Type::Text}, {s("品種"), Type::Text}, {s("単位"), Type::Text}, {s("単価"), Type::Currency},
             {s("非課税"), exemptType}, {s("ふりがな"), Type::Text}},
            {}};
    // Two rows share the name ボルト and differ only in the script of their readings, so the import
    // must keep both. 12.3456 and -99999999 probe the price conversion at four decimals and at the
    // lower limit.
    t.rows.append({s("ボルト"), s("鋼材"), s("本"), s("12.3456"), true, s("ぼると")});
    t.rows.append({s("ナット"), s("鋼材"), QVariant(), QVariant(), false, s("なっと")});
    t.rows.append({s("ボルト"), QVariant(), s("箱"), s("-99999999"), false, s("ボルト")});
    return t;
}

QString writeFile(const QTemporaryDir& dir, Version version, const Table& table)
{
    // Every call writes the same file name in the directory, so a test can compute the path before
    // writing and a later call replaces the file.
    const QString path = dir.filePath(QStringLiteral("linked.mdb"));
    // qFatal stops the whole run, since no test means anything without its source file.
    if (!write(path, version, {table}))
        qFatal("cannot write the linked file");
    return path;
}

QStringList productList(const Database& work)
{
    // Returns one string per row in work-table insertion order, with nulls shown as <null>. The
    // exemption is not coalesced and the kind comes last, so an expected string reads name, unit,
    // price, exemption, reading, kind.
    return columnValues(work, QStringLiteral("select coalesce(名称,'<null>') || '|' || coalesce(単位,'<null>') || '|' || "
                                             "coalesce(単価,'<null>') || '|' || 非課税 || '|' || coalesce(ふりがな,'<null>') "
                                             "|| '|' || coalesce(品種,'<null>') from w商品マスタ order by rowseq"));
}

}

class TestLinkImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checksComeInOrder_data();
    void checksComeInOrder();
    void customerBlock_data();
    void customerBlock();
    void customersOfEachApplication_data();
    void customersOfEachApplication();
    void productsOfEachApplication_data();
    void productsOfEachApplication();
    void customerFieldOfAnotherTypeIsRefused();
    void importsWhatAccessLeavesAfterChanges_data();
    void importsWhatAccessLeavesAfterChanges();
    void unknownApplicationChangesNothing();
    void unreadableSourceKeepsTheList_data();
    void unreadableSourceKeepsTheList();
    void refusedRowKeepsTheList();
    void damagedSourcesKeepTheListOrReplaceIt();
    void damagedSourceKeepsTheListAndTellsTheUser_data();
    void damagedSourceKeepsTheListAndTellsTheUser();
};

void TestLinkImport::checksComeInOrder_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("path");
    QTest::addColumn<LinkCheck>("check");
    // The checks run in a fixed order. A missing application wins even when a file exists, then
    // comes a missing path, then a path that is not an ordinary visible file. A folder and a
    // dot-file both count as no file. An unknown application name still gives Ready, because
    // recognising it is left to the import.
    QTest::newRow("nothing set") << QString() << QString() << LinkCheck::NoApplication;
    QTest::newRow("no application, a file") << QString() << "file.mdb" << LinkCheck::NoApplication;
    QTest::newRow("no path") << s("Calvex請求書") << QString() << LinkCheck::NoPath;
    QTest::newRow("missing file") << s("Calvex請求書") << "none.mdb" << LinkCheck::NoFile;
    QTest::newRow("folder") << s("Calvex請求書") << "data" << LinkCheck::NoFile;
    QTest::newRow("hidden file") << s("Calvex請求書") << ".hidden.mdb" << LinkCheck::NoFile;
    QTest::newRow("file") << s("Calvex請求書") << "file.mdb" << LinkCheck::Ready;
    QTest::newRow("unknown application, a file") << s("どこか") << "file.mdb" << LinkCheck::Ready;
}

void TestLinkImport::checksComeInOrder()
{
    QFETCH(QString, application);
    QFETCH(QString, path);
    QFETCH(LinkCheck, check);
    QTemporaryDir dir;
    // Creates the folder and the two files the data rows name. The files stay empty, so Ready does
    // not require a readable database.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("data")));
    for (const char* name : {"file.mdb", ".hidden.mdb"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // An empty path is passed as it is, so the NoPath case sees an empty string; any other path is
    // placed inside the temporary directory.
    QCOMPARE(checkLink(application, path.isEmpty() ? path : dir.filePath(path)), check);
}

void TestLinkImport::customerBlock_data()
{
    QTest::addColumn<QVariantList>("parts");
    QTest::addColumn<QVariant>("block");
    const QVariant null;
    // The postal code and each address line end with CRLF, while phone and fax share a last line
    // with no CRLF. A seven-digit code gains the 〒 sign and a hyphen after three digits, so
    // "1234567" becomes "〒123-4567".
    QTest::newRow("every part") << QVariantList{"1234567", s("港町1-2"), s("2階"), "0000", "1111"}
                                << QVariant(s("〒123-4567\r\n港町1-2\r\n2階\r\nTEL 0000 FAX 1111"));
    QTest::newRow("postal code only") << QVariantList{"1234567", null, null, null, null} << QVariant(s("〒123-4567\r\n"));
    QTest::newRow("no postal code") << QVariantList{null, s("港町1-2"), null, "0000", null}
                                    << QVariant(s("港町1-2\r\nTEL 0000"));
    // Without a phone the fax part keeps its leading space, giving " FAX 1111". An empty phone
    // string counts as missing.
    QTest::newRow("fax without phone") << QVariantList{null, s("港町"), null, "", "1111"} << QVariant(s("港町\r\n FAX 1111"));
    // A code that already has a hyphen or is not seven digits is kept after the 〒 sign without
    // reformatting.
    QTest::newRow("code with hyphen kept") << QVariantList{"123-4567", null, null, null, null}
                                           << QVariant(s("〒123-4567\r\n"));
    QTest::newRow("eight digits kept") << QVariantList{"12345678", null, null, null, null}
                                       << QVariant(s("〒12345678\r\n"));
    QTest::newRow("empty texts are skipped") << QVariantList{"", "", s("2階"), "", ""} << QVariant(s("2階\r\n"));
    // With no usable part the result is an invalid QVariant, so the stored field becomes null
    // rather than an empty string.
    QTest::newRow("all missing") << QVariantList{null, "", null, "", null} << QVariant();
}

void TestLinkImport::customerBlock()
{
    QFETCH(QVariantList, parts);
    QFETCH(QVariant, block);
    const QVariant got = LinkImport::customerBlock(parts[0], parts[1], parts[2], parts[3], parts[4]);
    // Validity is compared separately because an invalid QVariant and an empty string give the
    // same toString().
    QCOMPARE(got.isValid(), block.isValid());
    QCOMPARE(got.toString(), block.toString());
}

void TestLinkImport::customersOfEachApplication_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<Version>("version");
    QTest::addColumn<QStringList>("rows");
    // Expected rows come in reading order, with 無名 first because it has no reading. In the split
    // layouts the fax-only row holds " FAX 9" and the row of empty parts holds null.
    const QStringList composed{s("無名| FAX 9|<null>|様"), s("アオイ|<null>|ｱｵｲ|<null>"),
                               s("北海商事|〒123-4567\r\n港町1-2\r\nTEL 0000 FAX 1111|ほっかいしょうじ|御中")};
    QTest::newRow("Fendor顧客管理") << s("Fendor顧客管理") << Version::Jet3 << composed;
    QTest::newRow("FendorⅡ顧客管理") << s("FendorⅡ顧客管理") << Version::Jet4 << composed;
    // The memo layout copies the block untouched, so only the customer-information part of these
    // expected rows differs.
    QTest::newRow("Calvex請求書") << s("Calvex請求書") << Version::Jet3
                                  << QStringList{s("無名||<null>|様"), s("アオイ|<null>|ｱｵｲ|<null>"),
                                                 s("北海商事|〒1234567 そのまま\r\n港町|ほっかいしょうじ|御中")};
    QTest::newRow("Tarnel販売仕入在庫管理") << s("Tarnel販売仕入在庫管理") << Version::Jet4 << composed;
    QTest::newRow("Tarnis販売・仕入管理") << s("Tarnis販売・仕入管理") << Version::Jet3 << composed;
}

void TestLinkImport::customersOfEachApplication()
{
    QFETCH(QString, application);
    QFETCH(Version, version);
    QFETCH(QStringList, rows);
    QTemporaryDir dir;
    TestDatabases db;
    // A row placed before the import must vanish, showing that the import replaces the list rather
    // than appending to it.
    QVERIFY(db.work.exec(QStringLiteral("insert into w顧客マスタ (顧客名, 顧客区分) values ('前の行', '区分')")).ok);
    const ImportResult out = importCustomerLink(db.work, application, writeFile(dir, version, customerTable(application)), reader());
    QVERIFY2(out.ok(), qPrintable(out.detail + out.result.engineText));
    QCOMPARE(out.rows, rows.size());
    // 顧客区分 and チェック are joined without a separator. Each stored row therefore ends in "|<null>0",
    // meaning no category and an unchecked mark, and the loop below appends that to every expected
    // row.
    const QStringList stored = columnValues(
        db.work, QStringLiteral("select coalesce(顧客名,'<null>') || '|' || coalesce(顧客情報,'<null>') || '|' || "
                                "coalesce(ふりがな,'<null>') || '|' || coalesce(敬称,'<null>') || '|' || "
                                "coalesce(顧客区分,'<null>') || チェック from w顧客マスタ order by rowseq"));
    QStringList expected;
    for (const QString& r : rows)
        expected << r + QStringLiteral("|<null>0");
    QCOMPARE(stored, expected);
}

void TestLinkImport::productsOfEachApplication_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<Version>("version");
    QTest::newRow("Calvex請求書") << s("Calvex請求書") << Version::Jet4;
    QTest::newRow("Tarnel販売仕入在庫管理") << s("Tarnel販売仕入在庫管理") << Version::Jet3;
    QTest::newRow("Tarnis販売・仕入管理") << s("Tarnis販売・仕入管理") << Version::Jet4;
}

// Duplicate names stay separate rows; equal readings keep the source order;
// prices are exact, up to the product card's limit; kind, size and check mark stay empty.
void TestLinkImport::productsOfEachApplication()
{
    QFETCH(QString, application);
    QFETCH(Version, version);
    QTemporaryDir dir;
    TestDatabases db;
    const ImportResult out = importProductLink(db.work, application, writeFile(dir, version, productTable(application)), reader());
    QVERIFY2(out.ok(), qPrintable(out.detail + out.result.engineText));
    // Prices are stored in units of 1/10000: 12.3456 gives 123456 and -99999999 gives
    // -999999990000. ナット comes first by reading, and the two ボルト rows keep their source order.
    QCOMPARE(productList(db.work), QStringList({s("ナット|<null>|<null>|0|なっと|<null>"),
                                                s("ボルト|本|123456|1|ぼると|<null>"),
                                                s("ボルト|箱|-999999990000|0|ボルト|<null>")}));
}

void TestLinkImport::customerFieldOfAnotherTypeIsRefused()
{
    Table t = customerTable(s("Tarnel販売仕入在庫管理"));
    // Index 2 is 郵便番号 in this layout. Retyping it as Long with numeric values must make the import
    // refuse the file with WrongType instead of converting it.
    t.columns[2].type = Type::Long;
    for (QVariantList& row : t.rows)
        row[2] = 1234567;
    QTemporaryDir dir;
    TestDatabases db;
    QVERIFY(db.work.exec(QStringLiteral("insert into w顧客マスタ (顧客名) values ('前の行')")).ok);
    const ImportResult out =
        importCustomerLink(db.work, s("Tarnel販売仕入在庫管理"), writeFile(dir, Version::Jet4, t), reader());
    QCOMPARE(out.failure, LinkFailure::WrongType);
    // The detail and place carried in the result supply the table, field and type name shown in
    // the message.
    QCOMPARE(failureText(out.failure, out.detail, out.place),
             s("テーブル 顧客マスタ のフィールド 郵便番号 の型（数値型）は読み込めません。テキスト型かメモ型が要ります。"
               "ファイルが壊れているか、設定のリンクアプリと違うアプリケーションのファイルのようです。"));
    // The seeded row survives, so a refused file leaves the list as it was.
    QCOMPARE(columnValues(db.work, QStringLiteral("select 顧客名 from w顧客マスタ")), QStringList{s("前の行")});
}

void TestLinkImport::importsWhatAccessLeavesAfterChanges_data()
{
    QTest::addColumn<Version>("version");
    QTest::newRow("Jet 3") << Version::Jet3;
    QTest::newRow("Jet 4") << Version::Jet4;
}

// A linked file whose table lost columns and gained one, with rows written
// before and after, zero bytes before the rows' offsets and prices held as
// singles, imports every row with its exact price.
void TestLinkImport::importsWhatAccessLeavesAfterChanges()
{
    QFETCH(Version, version);
    const QVariant null;
    // The two columns marked true are the lost ones. 登録日 is the gained column, with no value in
    // the first two rows.
    Table t{s("商品マスタ"),
            {{s("名称"), Type::Text}, {s("旧コード"), Type::Long, true}, {s("単位"), Type::Text},
             {s("旧備考"), Type::Text, true}, {s("単価"), Type::Single}, {s("非課税"), Type::YesNo},
             {s("ふりがな"), Type::Text}, {s("登録日"), Type::Date}},
            {{s("ボルト"), 1, s("本"), s("旧"), 43.32, true, s("ぼると")},
             {s("ナット"), 2, null, null, 0.1, false, s("なっと")},
             {s("座金"), null, s("枚"), null, 1234.5, false, s("ざがね"), QDate(2024, 4, 1)},
             {s("ねじ"), null, s("個"), null, null, true, s("ねじ"), QDate(2024, 4, 2)}},
            {7, 7, 8, 8},
            2};
    QTemporaryDir dir;
    TestDatabases db;
    const ImportResult out = importProductLink(db.work, s("Tarnis販売・仕入管理"), writeFile(dir, version, t), reader());
    QVERIFY2(out.ok(), qPrintable(out.detail + out.result.engineText));
    // Single prices convert to exact four-decimal units, not to the float's nearest value: 43.32
    // gives 433200, 0.1 gives 1000 and 1234.5 gives 12345000. A null price stays null, and rows
    // come in reading order.
    QCOMPARE(productList(db.work), QStringList({s("座金|枚|12345000|0|ざがね|<null>"), s("ナット|<null>|1000|0|なっと|<null>"),
                                                s("ねじ|個|<null>|1|ねじ|<null>"), s("ボルト|本|433200|1|ぼると|<null>")}));
}

void TestLinkImport::unknownApplicationChangesNothing()
{
    QTemporaryDir dir;
    TestDatabases db;
    QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称) values ('前の行')")).ok);
    const QString path = writeFile(dir, Version::Jet4, productTable(s("Tarnel販売仕入在庫管理")));
    // Application names must match exactly. A customer-only application, a lowercase variant and
    // an unknown name all count as unknown for products, and none of them may touch the list.
    for (const QString& application : {s("Fendor顧客管理"), s("tarnel販売仕入在庫管理"), s("どこか")}) {
        const ImportResult out = importProductLink(db.work, application, path, reader());
        QVERIFY(!out.knownApplication);
    }
    // A trailing space likewise makes a customer application unknown.
    QVERIFY(!importCustomerLink(db.work, s("Calvex請求書 "), path, reader()).knownApplication);
    QCOMPARE(columnValues(db.work, QStringLiteral("select 名称 from w商品マスタ")), QStringList{s("前の行")});
}

void TestLinkImport::unreadableSourceKeepsTheList_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<LinkFailure>("failure");
    QTest::addColumn<QString>("detail");
    // A plain text file fails as NotAccess with no detail. A file holding only the customer table
    // lacks 商品マスタ, and a renamed reading column leaves ふりがな missing.
    QTest::newRow("not an Access file") << "text" << LinkFailure::NotAccess << QString();
    QTest::newRow("no table") << "customers" << LinkFailure::NoTable << s("商品マスタ");
    QTest::newRow("no field") << "no reading" << LinkFailure::NoField << s("ふりがな");
}

void TestLinkImport::unreadableSourceKeepsTheList()
{
    QFETCH(QString, source);
    QFETCH(LinkFailure, failure);
    QFETCH(QString, detail);
    QTemporaryDir dir;
    // Computed before writing because writeFile uses the same file name, so all three sources land
    // at this path.
    QString path = dir.filePath(QStringLiteral("linked.mdb"));
    if (source == QLatin1String("text")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("not a database\n") > 0);
    } else if (source == QLatin1String("customers")) {
        writeFile(dir, Version::Jet4, customerTable(s("Tarnel販売仕入在庫管理")));
    } else {
        Table t = productTable(s("Tarnel販売仕入在庫管理"));
        // Column 5 is the reading, so renaming it leaves a required field missing.
        t.columns[5].name = s("よみ");
        writeFile(dir, Version::Jet3, t);
    }
    TestDatabases db;
    QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称, 単価) values ('前の行', 10000)")).ok);
    const QStringList before = productList(db.work);
    const ImportResult out = importProductLink(db.work, s("Tarnel販売仕入在庫管理"), path, reader());
    QCOMPARE(out.failure, failure);
    if (!detail.isEmpty())
        QCOMPARE(out.detail, detail);
    // The message must exist and name the missing table or field. With an empty detail only
    // non-emptiness is really checked, since every string contains an empty one.
    const QString cause = failureText(out.failure, out.detail);
    QVERIFY(!cause.isEmpty() && cause.contains(detail));
    // The seeded row and its price must be unchanged after any of these failures.
    QCOMPARE(productList(db.work), before);
}

void TestLinkImport::refusedRowKeepsTheList()
{
    TestDatabases db;
    QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称) values ('前の行')")).ok);
    const QStringList before = productList(db.work);
    // The first row is acceptable, but the second has a null exemption. The whole replacement must
    // fail without writing even the first row, so the seeded list remains.
    const DbResult r = replaceProductList(db.work, {{s("新"), QVariant(), QVariant(), false, QVariant()},
                                                    {s("拒否"), QVariant(), QVariant(), QVariant(), QVariant()}});
    QVERIFY(!r.ok);
    QCOMPARE(productList(db.work), before);
}

// Bytes changed at random on the first pages of a source: each import ends with
// the list replaced by a read of every row, or with a cause and the list kept.
void TestLinkImport::damagedSourcesKeepTheListOrReplaceIt()
{
    QTemporaryDir dir;
    TestDatabases db;
    QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称) values ('前の行')")).ok);
    const QStringList before = productList(db.work);
    Table t = productTable(s("Tarnis販売・仕入管理"));
    // Forty extra rows spread the table over more pages, so random damage can hit data pages as
    // well as catalog pages.
    for (int i = 0; i < 40; ++i)
        t.rows.append({s("部品%1").arg(i), QVariant(), s("個"), s("%1.5").arg(i), i % 2 == 0, s("ぶひん%1").arg(i)});
    const QByteArray original = build(Version::Jet4, {t});
    // A fixed seed makes the hundred damaged copies the same on every run, so any failure can be
    // reproduced.
    QRandomGenerator random(4711);
    const QString path = dir.filePath(QStringLiteral("damaged.mdb"));
    const AccessReader quick(OVRELTA_MDBREAD, 5000);
    int replaced = 0;
    int kept = 0;
    for (int copy = 0; copy < 100; ++copy) {
        QByteArray damaged = original;
        // Each copy gets one to six random bytes within the first 4096 × 6 bytes of the file.
        for (int i = 0, n = 1 + random.bounded(6); i < n; ++i)
            damaged[random.bounded(4096 * 6)] = char(random.bounded(256));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(damaged) == damaged.size());
        f.close();
        const ImportResult out = importProductLink(db.work, s("Tarnis販売・仕入管理"), path, quick);
        // A successful import must hold every row the writer put in. The list is then reset to the
        // single seeded row, so the comparison with before still holds for later copies.
        if (out.ok()) {
            ++replaced;
            QCOMPARE(out.rows, t.rows.size());
            QCOMPARE(productList(db.work).size(), out.rows);
            QVERIFY(db.work.exec(QStringLiteral("delete from w商品マスタ")).ok);
            QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称) values ('前の行')")).ok);
        } else {
            ++kept;
            // A kept list needs a stated reason, either a LinkFailure or a failed database result.
            QVERIFY(out.failure != LinkFailure::None || !out.result.ok);
            QCOMPARE(productList(db.work), before);
        }
    }
    // Both outcomes must occur, so the seed really exercises both the refusing path and the
    // accepting path.
    QVERIFY(replaced > 0);
    QVERIFY(kept > 0);
}

void TestLinkImport::damagedSourceKeepsTheListAndTellsTheUser_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<LinkFailure>("failure");
    QTest::addColumn<bool>("customers"); // the customers of Calvex請求書, else the products of Tarnis販売・仕入管理
    // This sentence is appended to every structural damage cause, after the part that names what
    // is damaged.
    const QString repair = s("が壊れているようです。リンク先のアプリケーションで修復してから、もう一度読み込んでください。");
    Table t = productTable(s("Tarnis販売・仕入管理"));
    for (int i = 0; i < 9; ++i)
        t.rows.append({s("部品%1").arg(i), QVariant(), s("個"), s("%1.5").arg(i), false, s("ぶひん%1").arg(i)});
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        // For each damage kind, the cause names the whole file, the catalog table or the product
        // table, depending on which part the damage reaches.
        for (const auto& [name, kind] : damages()) {
            // A file cut at the table's data page loses the catalog's page too.
            const QString part = kind == Damage::CutInsidePage ? s("ファイル")
                                 : kind == Damage::CutAtPage   ? s("テーブル MSysObjects ")
                                                               : s("テーブル 商品マスタ ");
            QTest::addRow("%s%s", v == Version::Jet3 ? "Jet 3: " : "Jet 4: ", name)
                << AccessWriter::damage(build(v, {t}), v, kind) << part + repair << LinkFailure::Damaged << false;
        }
    }
    // One field harmed: 名称 is a text, コード and 登録日 fixed columns.
    Table products{s("商品マスタ"),
                   {{s("名称"), Type::Text}, {s("単位"), Type::Text}, {s("コード"), Type::Long}, {s("登録日"), Type::Date},
                    {s("単価"), Type::Currency}, {s("非課税"), Type::YesNo}, {s("ふりがな"), Type::Text}},
                   {}};
    for (int i = 0; i < 3; ++i)
        products.rows.append({s("ボルト%1 A").arg(i), s("本"), i, QDate(2024, 2, i + 1), s("%1.5").arg(i), i == 1,
                              s("ぼると%1").arg(i)});
    // harmedCopies yields harmed copies, each with its place. A value's place gets the re-entry
    // advice, and any other place gets the repair advice.
    for (const Harmed& h :
         harmedCopies({products, customerTable(s("Tarnis販売・仕入管理"))}, HarmTarget{0, 1, 0, 2, 3, 1}))
        QTest::newRow(h.name.constData())
            << h.file
            << h.place.text()
                   + (h.place.isValue() ? s(" の値が壊れているか、読み取れない文字を含んでいます。"
                                            "リンク先のアプリケーションでこの値を確かめて入れ直してから、もう一度読み込んでください。")
                                        : s(" ") + repair)
            << LinkFailure::Damaged << false;
    // A column whose type the list's field does not take is never converted.
    const QString application = s("Tarnis販売・仕入管理");
    const QString other = s("ファイルが壊れているか、設定のリンクアプリと違うアプリケーションのファイルのようです。");
    for (const Version v : {Version::Jet3, Version::Jet4}) {
        const char* jet = v == Version::Jet3 ? "Jet 3: " : "Jet 4: ";
        // Type bytes changed in the file: a text read as binary, a currency read as a double.
        const Table plain = productTable(application);
        // The layout gives the file offset of each column's type byte, so typed can overwrite that
        // byte in a fresh build.
        const TableAt at = layout(v, {plain}).tables.first();
        const auto typed = [&](int column, char type) {
            QByteArray out = build(v, {plain});
            out[at.columns[column].type] = type;
            return out;
        };
        QTest::addRow("%sname held as binary", jet)
            << typed(0, 0x09)
            << s("テーブル 商品マスタ のフィールド 名称 の型（バイナリ型）は読み込めません。テキスト型かメモ型が要ります。") + other
            << LinkFailure::WrongType << false;
        const QString reenter = s("リンク先のアプリケーションでこの値を確かめて入れ直してから、もう一度読み込んでください。");
        // The bytes of a currency are a number too close to zero for a double.
        QTest::addRow("%sprice read as a double", jet)
            << typed(3, 0x07) << s("テーブル 商品マスタ の 1 行目、フィールド 単価 の値は数値の範囲を外れています。") + reenter
            << LinkFailure::OutOfRange << false;
        // A price's type changed to another number of its size: 12.3456 as a
        // currency, 43.32 as a long, each far beyond what the product card takes.
        const auto retyped = [&](Type written, const QVariant& price, char readAs) {
            // Row 3's price is emptied, and row 2's is already null, so the first row holds the
            // only price written in the changed type.
            Table priced = productTable(application);
            priced.columns[3].type = written;
            priced.rows[0][3] = price;
            priced.rows[2][3] = QVariant();
            QByteArray out = build(v, {priced});
            out[layout(v, {priced}).tables.first().columns[3].type] = readAs;
            return out;
        };
        // Builds the limit message for the first row, with the value as the importer displays it.
        const auto beyond = [&](const QString& value) {
            return s("テーブル 商品マスタ の 1 行目、フィールド 単価 の値 ") + value
                   + s(" は商品の単価の範囲（-99,999,999～99,999,999）を外れています。") + reenter;
        };
        // The expected value is the 64-bit pattern of 12.3456 read as currency units. Its integer
        // part is bits / 10000, and its fraction is the remainder padded to four digits.
        qint64 bits;
        const double twelve = 12.3456;
        std::memcpy(&bits, &twelve, sizeof bits);
        QTest::addRow("%sdouble price read as a currency", jet)
            << retyped(Type::Double, 12.3456, 0x05)
            << beyond(QStringLiteral("%1.%2").arg(bits / 10000).arg(bits % 10000, 4, 10, QLatin1Char('0')))
            << LinkFailure::BeyondLimit << false;
        qint32 singleBits;
        const float single = 43.32f;
        // Likewise, a long reading of the single 43.32f shows its 32-bit pattern as a whole
        // number.
        std::memcpy(&singleBits, &single, sizeof singleBits);
        QTest::addRow("%ssingle price read as a long", jet)
            << retyped(Type::Single, 43.32, 0x04) << beyond(QString::number(singleBits)) << LinkFailure::BeyondLimit
            << false;
        // One unit above 99,999,999 is already refused, so the limit includes 99,999,999 and is
        // checked at four decimals.
        QTest::addRow("%sprice beyond the product card's", jet)
            << retyped(Type::Currency, s("99999999.0001"), 0x05) << beyond(s("99999999.0001"))
            << LinkFailure::BeyondLimit << false;
        // A customer block kept alone on a page of long values, declared one byte shorter.
        Table calvex = customerTable(s("Calvex請求書"));
        // 700 copies of one character put row 2's block alone on a page of long values. block.at
        // is the byte of its declared length that the lambda lowers by one.
        calvex.rows[1][2] = QString(700, QChar(0x4f4f));
        const ValueAt block = layout(v, {calvex}).tables.first().rows[1].values[2];
        QTest::addRow("%scustomer block one byte shorter", jet)
            << [&] { QByteArray out = build(v, {calvex}); --out[block.at]; return out; }()
            << s("テーブル 顧客マスタ の 2 行目、フィールド 顧客情報 の値が壊れているか、読み取れない文字を含んでいます。") + reenter
            << LinkFailure::Damaged << true;
        // A customer block on a chain of pages of long values, declared to end
        // before its last page.
        calvex.rows[1][2] = QString(3000, QChar(0x4f4f));
        // 3000 characters need a chain of long-value pages. Shortening the length by
        // chain.lastPart makes it end before the last page.
        const ValueAt chain = layout(v, {calvex}).tables.first().rows[1].values[2];
        QTest::addRow("%scustomer block ending before its last page", jet)
            << lengthChanged(build(v, {calvex}), chain, -chain.lastPart)
            << s("テーブル 顧客マスタ の 2 行目、フィールド 顧客情報 の値が壊れているか、読み取れない文字を含んでいます。") + reenter
            << LinkFailure::Damaged << true;
        // Fields of another type in the file's own layout.
        Table textPrice = productTable(application);
        // Unlike the byte edits above, these files are written consistently with another column
        // type, and the import refuses them by type alone.
        textPrice.columns[3].type = Type::Text;
        QTest::addRow("%sprice held as text", jet)
            << build(v, {textPrice})
            << s("テーブル 商品マスタ のフィールド 単価 の型（テキスト型）は読み込めません。数値型か通貨型が要ります。") + other
            << LinkFailure::WrongType << false;
        Table numberExempt = productTable(application, Type::Long);
        for (QVariantList& row : numberExempt.rows)
            row[4] = row[4].toBool() ? -1 : 0;
        QTest::addRow("%sexemption held as a number", jet)
            << build(v, {numberExempt})
            << s("テーブル 商品マスタ のフィールド 非課税 の型（数値型）は読み込めません。Yes/No 型が要ります。") + other
            << LinkFailure::WrongType << false;
        Table dateReading = productTable(application);
        dateReading.columns[5].type = Type::Date;
        for (QVariantList& row : dateReading.rows)
            row[5] = QDate(2024, 1, 1);
        QTest::addRow("%sreading held as a date", jet)
            << build(v, {dateReading})
            << s("テーブル 商品マスタ のフィールド ふりがな の型（日付/時刻型）は読み込めません。テキスト型かメモ型が要ります。") + other
            << LinkFailure::WrongType << false;
    }
}

// A source that does not hold together, whose text does not convert, or
// whose field is of another type imports nothing: the box names the file
// and, where known, the table, field and row, and says what to do.
void TestLinkImport::damagedSourceKeepsTheListAndTellsTheUser()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, cause);
    QFETCH(LinkFailure, failure);
    QFETCH(bool, customers);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.mdb"));
    // The data row's bytes are written as they are, without building a table.
    QVERIFY(write(path, file));
    TestDatabases db;
    // Both lists get a seeded row so either import can be checked to leave both of them untouched.
    QVERIFY(db.work.exec(QStringLiteral("insert into w商品マスタ (名称, 単価) values ('前の行', 10000)")).ok);
    QVERIFY(db.work.exec(QStringLiteral("insert into w顧客マスタ (顧客名) values ('前の行')")).ok);
    const QStringList before = productList(db.work);

    ScriptedPresenter presenter;
    // Scripts one expected message box; any further box counts as unexpected.
    presenter.expect(true);
    const ImportResult out = customers ? importCustomerLink(db.work, s("Calvex請求書"), path, reader())
                                        : importProductLink(db.work, s("Tarnis販売・仕入管理"), path, reader());
    QCOMPARE(out.failure, failure);
    QCOMPARE(productList(db.work), before);
    QCOMPARE(columnValues(db.work, QStringLiteral("select 顧客名 from w顧客マスタ")), QStringList{s("前の行")});
    // The box text is the path, the kind of information, a fixed sentence, a blank line and then
    // the cause from the data row.
    reportFailure(out, path, customers ? s("顧客情報") : s("商品情報"));
    QCOMPARE(presenter.unexpected(), 0);
    QCOMPARE(presenter.shown().size(), 1);
    QCOMPARE(presenter.last().title, s("エラー"));
    QCOMPARE(presenter.last().text,
             path + (customers ? s(" の顧客情報") : s(" の商品情報")) + s("を読込できませんでした。\n\n") + cause);
}

QTEST_GUILESS_MAIN(TestLinkImport)
#include "tst_linkimport.moc"
