/*
 * Checks how company settings and print fonts are loaded from the 自社情報 row, and how font texts are
 * split. Read自社情報 and Read印刷フォント take a starting CompanySettings and a Database and return the
 * settings together with a read result; readValue keeps the settings. Starting values are set away
 * from the defaults so a test can see which fields a load wrote. Each test writes the row with
 * bound parameters before loading it. SplitFontInfo and GetStrItem are checked on their own, on
 * tables of inputs.
 */
#include "core/FontText.h"
#include "core/Read自社情報.h"
#include "platform/report/WinColor.h"
#include "tests/support/TestData.h"

#include <QTest>

namespace {

// Values no load would produce, so that a field left alone is visible.
CompanySettings markers()
{
    // Each marker is the opposite of the all-Null default: TaxMode::None against Added,
    // Rounding::Down against Nearest, DecimalUse::Price against None, flags false against true,
    // and 77 against 0. A loaded default therefore always differs from the start.
    CompanySettings s;
    for (QString* text : {&s.cfg自社名, &s.cfg年号, &s.cfg印刷用紙, &s.cfg商品表示順, &s.cfgタイトル印字位置, &s.cfg顧客リンクパス,
                          &s.cfg印鑑タイトル4})
        *text = QStringLiteral("印");
    s.cfg税区分 = TaxMode::None;
    s.cfg税端数 = Rounding::Down;
    s.cfg行端数 = Rounding::Down;
    s.cfg小数 = DecimalUse::Price;
    s.flg税計算 = false;
    s.flg顧客自動登録 = false;
    s.flg商品区分自動登録 = false;
    s.cfgTopMargin = 77;
    s.cfgLeftMargin = 77;
    s.cfg白紙罫線色 = 77;
    return s;
}

void verifyMarkersKept(const CompanySettings& s)
{
    // Five fields stand for the rest.
    QCOMPARE(s.cfg自社名, QStringLiteral("印"));
    QCOMPARE(s.cfg年号, QStringLiteral("印"));
    QCOMPARE(s.flg顧客自動登録, false);
    QCOMPARE(s.cfgTopMargin, 77);
    QCOMPARE(s.cfg白紙罫線色, 77);
}

// Seven "name value" lines in CRLF form, with a closing break; used both for the stored fonts and
// for the split checks.
const QString kSettingsFont = QStringLiteral(
    "フォント ＭＳ Ｐ明朝\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 True\r\n取り消し線 False\r\nカラー 255\r\n");

typFontInfo marker()
{
    // All seven fields are set to 印, so any field that is overwritten shows.
    return {QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印"),
            QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印")};
}

bool sameFont(const typFontInfo& a, const typFontInfo& b)
{
    // typFontInfo is compared field by field, on all seven fields.
    return a.Name == b.Name && a.Size == b.Size && a.Bold == b.Bold && a.Italic == b.Italic
        && a.Underline == b.Underline && a.Strikethrough == b.Strikethrough && a.Color == b.Color;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void allNullRowGivesDefaults();
    void storedValuesAsStored();
    void storedModes_data();
    void storedModes();
    void yesNoFields_data();
    void yesNoFields();
    void emptyTableOrFailedReadKeepsFields();
    void printFontsLoad();
    void badFontTextsLeaveTheirRecord();
    void splitFontInfo_data();
    void splitFontInfo();
    void getStrItem_data();
    void getStrItem();
};

void TestSettings::allNullRowGivesDefaults()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    // Every column of the fresh row is Null, so each field takes its default, including flg税計算 and
    // all thirteen 自動登録 flags, which become true.
    const CompanySettings s = readValue(Read自社情報(markers(), db.data));
    QCOMPARE(s.cfg自社名, QString());
    QCOMPARE(s.cfg年号, QStringLiteral("和暦"));
    QCOMPARE(s.cfg税区分, TaxMode::Added);
    QCOMPARE(s.cfg税端数, Rounding::Nearest);
    QCOMPARE(s.cfg行端数, Rounding::Nearest);
    QCOMPARE(s.cfg印刷用紙, QStringLiteral("A4白紙"));
    QCOMPARE(s.cfg小数, DecimalUse::None);
    QCOMPARE(s.cfg商品表示順, QStringLiteral("品名順"));
    QCOMPARE(s.cfgタイトル印字位置, QStringLiteral("右"));
    QCOMPARE(s.cfg顧客リンクパス, QString());
    QCOMPARE(s.cfg印鑑タイトル4, QString());
    QCOMPARE(s.cfgTopMargin, 0);
    QCOMPARE(s.cfgLeftMargin, 0);
    QCOMPARE(s.cfg白紙罫線色, 0);
    QVERIFY(s.flg税計算);
    for (bool flag : {s.flg顧客自動登録, s.flg商品自動登録, s.flg単位自動登録, s.flg敬称自動登録, s.flg有効期限自動登録,
                      s.flg納期自動登録, s.flg受渡場所自動登録, s.flg支払条件自動登録, s.flg品種自動登録,
                      s.flg規格自動登録, s.flg備考自動登録, s.flg商品区分自動登録, s.flg顧客区分自動登録})
        QVERIFY(flag);
}

void TestSettings::storedValuesAsStored()
{
    TestDatabases db;
    // A text with an apostrophe and one with a CRLF are bound as parameters; 年号 is stored as an
    // empty text, not Null.
    QVERIFY(db.data.exec(QStringLiteral(
        "update 自社情報 set 自社名 = ?, 自社情報 = ?, 年号 = '', 税区分 = '内税', 小数 = '数量+単価', "
        "TopMargin = -120, LeftMargin = 1440, 白紙罫線色 = 255"),
        {QStringLiteral("O'Brien 商会"), QStringLiteral("東京都\r\nTEL 03")}).ok);
    const CompanySettings s = readValue(Read自社情報(markers(), db.data));
    QCOMPARE(s.cfg自社名, QStringLiteral("O'Brien 商会"));
    QCOMPARE(s.cfg自社情報, QStringLiteral("東京都\r\nTEL 03"));
    // Only Null takes the default; a stored empty text stays empty.
    QCOMPARE(s.cfg年号, QString());
    QCOMPARE(s.cfg税区分, TaxMode::Included);
    QCOMPARE(s.cfg小数, DecimalUse::QuantityAndPrice);
    // A negative margin and a large one come back unchanged.
    QCOMPARE(s.cfgTopMargin, -120);
    QCOMPARE(s.cfgLeftMargin, 1440);
    QCOMPARE(s.cfg白紙罫線色, 255);
    // 255 in the Windows colour order is pure red.
    QCOMPARE(WinColor::toColor(s.cfg白紙罫線色), QColor(Qt::red));
}

void TestSettings::storedModes_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Rounding>("rounding");
    QTest::addColumn<TaxMode>("tax");
    QTest::addColumn<DecimalUse>("decimals");
    QTest::addColumn<bool>("quantityDecimals");
    QTest::addColumn<bool>("priceDecimals");
    QTest::newRow("四捨五入 外税 しない") << "四捨五入|外税|しない" << Rounding::Nearest << TaxMode::Added
                                         << DecimalUse::None << false << false;
    QTest::newRow("切り捨て 内税 数量") << "切り捨て|内税|数量" << Rounding::Down << TaxMode::Included
                                       << DecimalUse::Quantity << true << false;
    QTest::newRow("切り上げ 非課税 単価") << "切り上げ|非課税|単価" << Rounding::Up << TaxMode::None
                                         << DecimalUse::Price << false << true;
    QTest::newRow("数量+単価") << "四捨五入|外税|数量+単価" << Rounding::Nearest << TaxMode::Added
                               << DecimalUse::QuantityAndPrice << true << true;
    // Unknown or empty texts fall to Rounding::Up, TaxMode::None and DecimalUse::None. These
    // differ from the Null defaults of Nearest and Added.
    QTest::newRow("unknown texts") << "round|税|使用しない" << Rounding::Up << TaxMode::None << DecimalUse::None
                                   << false << false;
    QTest::newRow("empty texts") << "||" << Rounding::Up << TaxMode::None << DecimalUse::None << false << false;
    // Only the half-width plus matches: the full-width form falls to DecimalUse::None, while the
    // other two texts still parse.
    QTest::newRow("full-width plus is no known text") << "四捨五入|外税|数量＋単価" << Rounding::Nearest
                                                      << TaxMode::Added << DecimalUse::None << false << false;
}

// Each mode is parsed from its stored text; an unknown text takes the mode's stated default.
void TestSettings::storedModes()
{
    QFETCH(QString, stored);
    const QStringList texts = stored.split(u'|');
    TestDatabases db;
    // The same rounding text goes into both rounding columns.
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 税端数 = ?, 行端数 = ?, 税区分 = ?, 小数 = ?"),
                         {texts[0], texts[0], texts[1], texts[2]}).ok);
    const CompanySettings s = readValue(Read自社情報(markers(), db.data));
    QTEST(s.cfg税端数, "rounding");
    QTEST(s.cfg行端数, "rounding");
    QTEST(s.cfg税区分, "tax");
    QTEST(s.cfg小数, "decimals");
    // takesDecimals is true for Quantity under Quantity and QuantityAndPrice, and for Price under
    // Price and QuantityAndPrice.
    QTEST(takesDecimals(s.cfg小数, DecimalColumn::Quantity), "quantityDecimals");
    QTEST(takesDecimals(s.cfg小数, DecimalColumn::Price), "priceDecimals");
}

void TestSettings::yesNoFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    // Each of three flags is tried with 0, 1, -1 and Null; only 0 gives false, and Null gives the
    // default true.
    for (const char* field : {"税計算", "顧客自動登録", "商品区分自動登録"}) {
        const QString name = QString::fromUtf8(field);
        QTest::addRow("%s 0", field) << name << QVariant(0) << false;
        QTest::addRow("%s 1", field) << name << QVariant(1) << true;
        QTest::addRow("%s -1", field) << name << QVariant(-1) << true;
        QTest::addRow("%s Null", field) << name << QVariant() << true;
    }
    // The text 'x' reads as false.
    QTest::newRow("税計算 'x' is no true value") << QStringLiteral("税計算") << QVariant(QStringLiteral("x")) << false;
}

void TestSettings::yesNoFields()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    TestDatabases db;
    // The column name is spliced into the SQL from the fixed table above; the value is bound.
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set %1 = ?").arg(field), {stored}).ok);
    CompanySettings before;
    // Each flag starts as the opposite of the expected value, so a field the load skipped fails
    // the comparison.
    before.flg税計算 = !expected;
    before.flg顧客自動登録 = !expected;
    before.flg商品区分自動登録 = !expected;
    const CompanySettings s = readValue(Read自社情報(before, db.data));
    const bool loaded = field == u"税計算"       ? s.flg税計算
        : field == u"顧客自動登録"               ? s.flg顧客自動登録
                                                 : s.flg商品区分自動登録;
    QCOMPARE(loaded, expected);
}

void TestSettings::emptyTableOrFailedReadKeepsFields()
{
    TestDatabases db;
    // With no row, no field is written, not even the default true of flg税計算.
    QVERIFY(db.data.exec(QStringLiteral("delete from 自社情報")).ok);
    const CompanySettings empty = readValue(Read自社情報(markers(), db.data));
    verifyMarkersKept(empty);
    QCOMPARE(empty.flg税計算, false);

    // A failed read turns no switch on either: it changes nothing, and says so.
    const auto [failed, read] = Read自社情報(markers(), Database());
    QVERIFY(!read.ok);
    verifyMarkersKept(failed);
    QCOMPARE(failed.flg税計算, false);
}

void TestSettings::printFontsLoad()
{
    TestDatabases db;
    const QString customerFont = QStringLiteral(
        "フォント ＭＳ ゴシック\r\nサイズ 11.5\r\n太字 False\r\n斜体 True\r\n下線 False\r\n取り消し線 True\r\nカラー 16711680");
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 自社名フォント = ?, 顧客名フォント = ?"),
                         {kSettingsFont, customerFont}).ok);
    CompanySettings before;
    // Every record starts as the marker, so records whose columns are Null can be told apart.
    before.fonts.fill(marker());
    const CompanySettings s = readValue(Read印刷フォント(before, db.data));

    // Each value is the text after the first blank of its line, so face names keep their inner
    // blank.
    const typFontInfo& company = s.fonts[kFont自社名];
    QCOMPARE(company.Name, QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(company.Size, QStringLiteral("10.5"));
    QCOMPARE(company.Bold, QStringLiteral("True"));
    QCOMPARE(company.Italic, QStringLiteral("False"));
    QCOMPARE(company.Underline, QStringLiteral("True"));
    QCOMPARE(company.Strikethrough, QStringLiteral("False"));
    // The closing line break of the stored text is not part of the value.
    QCOMPARE(company.Color, QStringLiteral("255"));

    const typFontInfo& customer = s.fonts[kFont顧客名];
    QCOMPARE(customer.Name, QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(customer.Size, QStringLiteral("11.5"));
    QCOMPARE(customer.Color, QStringLiteral("16711680"));
    // Null font fields leave their records alone.
    QVERIFY(sameFont(s.fonts[kFont自社情報], marker()));
    QVERIFY(sameFont(s.fonts[kFont顧客情報], marker()));
}

void TestSettings::badFontTextsLeaveTheirRecord()
{
    TestDatabases db;
    // 自社情報フォント holds only two lines and 顧客名フォント an empty text; neither changes its record.
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 自社名フォント = ?, 自社情報フォント = ?, "
                                        "顧客名フォント = ''"),
                         {kSettingsFont, QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9\r\n")}).ok);
    CompanySettings before;
    before.fonts.fill(marker());
    const CompanySettings s = readValue(Read印刷フォント(before, db.data));
    QCOMPARE(s.fonts[kFont自社名].Name, QStringLiteral("ＭＳ Ｐ明朝"));
    // Never the previous font's values, nor its own first lines alone.
    QVERIFY(sameFont(s.fonts[kFont自社情報], marker()));
    QVERIFY(sameFont(s.fonts[kFont顧客名], marker()));

    // A failed read leaves even the record that a good text would have filled.
    const auto [unread, read] = Read印刷フォント(before, Database());
    QVERIFY(!read.ok);
    QVERIFY(sameFont(unread.fonts[kFont自社名], marker()));
}

void TestSettings::splitFontInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("lines"); // lines 1 to 8 of the result

    const QStringList seven = {QStringLiteral("フォント ＭＳ Ｐ明朝"), QStringLiteral("サイズ 10.5"),
                               QStringLiteral("太字 True"), QStringLiteral("斜体 False"),
                               QStringLiteral("下線 True"), QStringLiteral("取り消し線 False"),
                               QStringLiteral("カラー 255")};
    QTest::newRow("settings form, closing break dropped")
        << kSettingsFont << 7 << true << (seven + QStringList{QStringLiteral("前")});
    QTest::newRow("settings form without closing break")
        << seven.join(QStringLiteral("\r\n")) << 7 << true << (seven + QStringList{QStringLiteral("前")});
    // With eight lines asked for, the eighth line is taken too.
    QTest::newRow("cover-sheet item")
        << (seven + QStringList{QStringLiteral("中央")}).join(QStringLiteral("\r\n")) << 8 << true
        << (seven + QStringList{QStringLiteral("中央")});
    // Two lines where seven are asked for: ok is false and only the first line is set. The second
    // line, which has no break after it, stays 前 like the rest.
    QTest::newRow("short text sets the lines before the gap")
        << QStringLiteral("フォント A\r\nサイズ 9") << 7 << false
        << QStringList{QStringLiteral("フォント A"), QStringLiteral("前"), QStringLiteral("前"),
                       QStringLiteral("前"), QStringLiteral("前"), QStringLiteral("前"),
                       QStringLiteral("前"), QStringLiteral("前")};
}

void TestSettings::splitFontInfo()
{
    QFETCH(QString, text);
    QFETCH(int, lineCount);
    QFETCH(bool, ok);
    QFETCH(QStringList, lines);
    FontLines before;
    // FontLines is indexed from 1 to 8; every line starts as 前 so that unset lines show.
    for (int line = 1; line <= 8; ++line)
        before[line] = QStringLiteral("前");
    const SplitFont split = SplitFontInfo(text, lineCount, before);
    QCOMPARE(split.ok, ok);
    for (int line = 1; line <= 8; ++line)
        QCOMPARE(split.lines[line], lines[line - 1]);
}

void TestSettings::getStrItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    // GetStrItem returns the rest of the line after the (n-1)th blank, so later blanks stay: "a b
    // c d" with n = 3 gives "c d".
    QTest::newRow("face name keeps its inner blank")
        << QStringLiteral("フォント ＭＳ Ｐ明朝") << 2 << QStringLiteral("ＭＳ Ｐ明朝");
    QTest::newRow("half-width blanks after the first")
        << QStringLiteral("フォント MS UI Gothic") << 2 << QStringLiteral("MS UI Gothic");
    QTest::newRow("no blank: whole line") << QStringLiteral("中央") << 2 << QStringLiteral("中央");
    QTest::newRow("n = 1: whole line") << QStringLiteral("サイズ 12") << 1 << QStringLiteral("サイズ 12");
    QTest::newRow("third item") << QStringLiteral("a b c d") << 3 << QStringLiteral("c d");
    // "a b" has one blank, so n = 4 gives the text after it, "b".
    QTest::newRow("fewer blanks: after the last") << QStringLiteral("a b") << 4 << QStringLiteral("b");
    // A closing blank leaves an empty value.
    QTest::newRow("empty value") << QStringLiteral("カラー ") << 2 << QString();
    // A character outside the Basic Multilingual Plane, two UTF-16 units long, comes through
    // whole.
    QTest::newRow("character outside CP932 kept")
        << QStringLiteral("フォント 𠮷野") << 2 << QStringLiteral("𠮷野");
}

void TestSettings::getStrItem()
{
    QFETCH(QString, text);
    QFETCH(int, n);
    QFETCH(QString, expected);
    QCOMPARE(GetStrItem(text, u' ', n), expected);
}

// No widgets are created, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
