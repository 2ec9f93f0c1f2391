#include "core/FontText.h"
#include "core/Read自社情報.h"
#include "core/Settings.h"
#include "platform/text/WinColor.h"
#include "tests/support/TestData.h"

#include <QTest>

namespace {

// Values no load would produce, so that a mirror left alone is visible.
void setMarkers()
{
    for (QString* text : {&cfg自社名, &cfg年号, &cfg税区分, &cfg税端数, &cfg行端数, &cfg印刷用紙, &cfg小数,
                          &cfg商品表示順, &cfgタイトル印字位置, &cfg顧客リンクパス, &cfg印鑑タイトル4})
        *text = QStringLiteral("印");
    flg税計算 = false;
    flg顧客自動登録 = false;
    flg商品区分自動登録 = false;
    cfgTopMargin = 77;
    cfgLeftMargin = 77;
    cfg白紙罫線色 = 77;
}

void verifyMarkersKept()
{
    QCOMPARE(cfg自社名, QStringLiteral("印"));
    QCOMPARE(cfg年号, QStringLiteral("印"));
    QCOMPARE(flg顧客自動登録, false);
    QCOMPARE(cfgTopMargin, 77);
    QCOMPARE(cfg白紙罫線色, 77);
}

const QString kSettingsFont = QStringLiteral(
    "フォント ＭＳ Ｐ明朝\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 True\r\n取り消し線 False\r\nカラー 255\r\n");

typFontInfo marker()
{
    return {QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印"),
            QStringLiteral("印"), QStringLiteral("印"), QStringLiteral("印")};
}

bool sameFont(const typFontInfo& a, const typFontInfo& b)
{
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
    void yesNoFields_data();
    void yesNoFields();
    void emptyTableOrFailedReadKeepsMirrors();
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
    setMarkers();
    Read自社情報(db.data);
    QCOMPARE(cfg自社名, QString());
    QCOMPARE(cfg年号, QStringLiteral("和暦"));
    QCOMPARE(cfg税区分, QStringLiteral("外税"));
    QCOMPARE(cfg税端数, QStringLiteral("四捨五入"));
    QCOMPARE(cfg行端数, QStringLiteral("四捨五入"));
    QCOMPARE(cfg印刷用紙, QStringLiteral("A4白紙"));
    QCOMPARE(cfg小数, QStringLiteral("しない"));
    QCOMPARE(cfg商品表示順, QStringLiteral("品名順"));
    QCOMPARE(cfgタイトル印字位置, QStringLiteral("右"));
    QCOMPARE(cfg顧客リンクパス, QString());
    QCOMPARE(cfg印鑑タイトル4, QString());
    QCOMPARE(cfgTopMargin, 0);
    QCOMPARE(cfgLeftMargin, 0);
    QCOMPARE(cfg白紙罫線色, 0);
    QVERIFY(flg税計算);
    for (bool flag : {flg顧客自動登録, flg商品自動登録, flg単位自動登録, flg敬称自動登録, flg有効期限自動登録,
                      flg納期自動登録, flg受渡場所自動登録, flg支払条件自動登録, flg品種自動登録,
                      flg規格自動登録, flg備考自動登録, flg商品区分自動登録, flg顧客区分自動登録})
        QVERIFY(flag);
}

void TestSettings::storedValuesAsStored()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral(
        "update 自社情報 set 自社名 = ?, 自社情報 = ?, 年号 = '', 税区分 = '内税', 小数 = '数量+単価', "
        "TopMargin = -120, LeftMargin = 1440, 白紙罫線色 = 255"),
        {QStringLiteral("O'Brien 商会"), QStringLiteral("東京都\r\nTEL 03")}).ok);
    setMarkers();
    Read自社情報(db.data);
    QCOMPARE(cfg自社名, QStringLiteral("O'Brien 商会"));
    QCOMPARE(cfg自社情報, QStringLiteral("東京都\r\nTEL 03"));
    // Only Null takes the default; a stored empty text stays empty.
    QCOMPARE(cfg年号, QString());
    QCOMPARE(cfg税区分, QStringLiteral("内税"));
    QCOMPARE(cfg小数, QStringLiteral("数量+単価"));
    QCOMPARE(cfgTopMargin, -120);
    QCOMPARE(cfgLeftMargin, 1440);
    QCOMPARE(cfg白紙罫線色, 255);
    QCOMPARE(WinColor::toColor(cfg白紙罫線色), QColor(Qt::red));
}

void TestSettings::yesNoFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("expected");
    for (const char* field : {"税計算", "顧客自動登録", "商品区分自動登録"}) {
        const QString name = QString::fromUtf8(field);
        QTest::addRow("%s 0", field) << name << QVariant(0) << false;
        QTest::addRow("%s 1", field) << name << QVariant(1) << true;
        QTest::addRow("%s -1", field) << name << QVariant(-1) << true;
        QTest::addRow("%s Null", field) << name << QVariant() << true;
    }
    QTest::newRow("税計算 'x' is no true value") << QStringLiteral("税計算") << QVariant(QStringLiteral("x")) << false;
}

void TestSettings::yesNoFields()
{
    QFETCH(QString, field);
    QFETCH(QVariant, stored);
    QFETCH(bool, expected);
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set %1 = ?").arg(field), {stored}).ok);
    flg税計算 = !expected;
    flg顧客自動登録 = !expected;
    flg商品区分自動登録 = !expected;
    Read自社情報(db.data);
    const bool loaded = field == u"税計算" ? flg税計算 : field == u"顧客自動登録" ? flg顧客自動登録 : flg商品区分自動登録;
    QCOMPARE(loaded, expected);
}

void TestSettings::emptyTableOrFailedReadKeepsMirrors()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("delete from 自社情報")).ok);
    setMarkers();
    Read自社情報(db.data);
    verifyMarkersKept();
    QCOMPARE(flg税計算, false);

    setMarkers();
    Read自社情報(Database());
    verifyMarkersKept();
    QVERIFY(flg税計算);
}

void TestSettings::printFontsLoad()
{
    TestDatabases db;
    const QString customerFont = QStringLiteral(
        "フォント ＭＳ ゴシック\r\nサイズ 11.5\r\n太字 False\r\n斜体 True\r\n下線 False\r\n取り消し線 True\r\nカラー 16711680");
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 自社名フォント = ?, 顧客名フォント = ?"),
                         {kSettingsFont, customerFont}).ok);
    gFontInfo.fill(marker());
    Read印刷フォント(db.data);

    const typFontInfo& company = gFontInfo[kFont自社名];
    QCOMPARE(company.Name, QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(company.Size, QStringLiteral("10.5"));
    QCOMPARE(company.Bold, QStringLiteral("True"));
    QCOMPARE(company.Italic, QStringLiteral("False"));
    QCOMPARE(company.Underline, QStringLiteral("True"));
    QCOMPARE(company.Strikethrough, QStringLiteral("False"));
    // The closing line break of the stored text is not part of the value.
    QCOMPARE(company.Color, QStringLiteral("255"));

    const typFontInfo& customer = gFontInfo[kFont顧客名];
    QCOMPARE(customer.Name, QStringLiteral("ＭＳ ゴシック"));
    QCOMPARE(customer.Size, QStringLiteral("11.5"));
    QCOMPARE(customer.Color, QStringLiteral("16711680"));
    // Null font fields leave their records alone.
    QVERIFY(sameFont(gFontInfo[kFont自社情報], marker()));
    QVERIFY(sameFont(gFontInfo[kFont顧客情報], marker()));
}

void TestSettings::badFontTextsLeaveTheirRecord()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("update 自社情報 set 自社名フォント = ?, 自社情報フォント = ?, "
                                        "顧客名フォント = ''"),
                         {kSettingsFont, QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9\r\n")}).ok);
    gFontInfo.fill(marker());
    Read印刷フォント(db.data);
    QCOMPARE(gFontInfo[kFont自社名].Name, QStringLiteral("ＭＳ Ｐ明朝"));
    // Never the previous font's values, nor its own first lines alone.
    QVERIFY(sameFont(gFontInfo[kFont自社情報], marker()));
    QVERIFY(sameFont(gFontInfo[kFont顧客名], marker()));

    gFontInfo.fill(marker());
    Read印刷フォント(Database());
    QVERIFY(sameFont(gFontInfo[kFont自社名], marker()));
}

void TestSettings::splitFontInfo_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("lines"); // gCurFont 1 to 8 afterwards

    const QStringList seven = {QStringLiteral("フォント ＭＳ Ｐ明朝"), QStringLiteral("サイズ 10.5"),
                               QStringLiteral("太字 True"), QStringLiteral("斜体 False"),
                               QStringLiteral("下線 True"), QStringLiteral("取り消し線 False"),
                               QStringLiteral("カラー 255")};
    QTest::newRow("settings form, closing break dropped")
        << kSettingsFont << 7 << true << (seven + QStringList{QStringLiteral("前")});
    QTest::newRow("settings form without closing break")
        << seven.join(QStringLiteral("\r\n")) << 7 << true << (seven + QStringList{QStringLiteral("前")});
    QTest::newRow("cover-sheet item")
        << (seven + QStringList{QStringLiteral("中央")}).join(QStringLiteral("\r\n")) << 8 << true
        << (seven + QStringList{QStringLiteral("中央")});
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
    for (int line = 1; line <= 8; ++line)
        gCurFont[line] = QStringLiteral("前");
    QCOMPARE(SplitFontInfo(text, lineCount), ok);
    for (int line = 1; line <= 8; ++line)
        QCOMPARE(gCurFont[line], lines[line - 1]);
}

void TestSettings::getStrItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("expected");
    QTest::newRow("face name keeps its inner blank")
        << QStringLiteral("フォント ＭＳ Ｐ明朝") << 2 << QStringLiteral("ＭＳ Ｐ明朝");
    QTest::newRow("half-width blanks after the first")
        << QStringLiteral("フォント MS UI Gothic") << 2 << QStringLiteral("MS UI Gothic");
    QTest::newRow("no blank: whole line") << QStringLiteral("中央") << 2 << QStringLiteral("中央");
    QTest::newRow("n = 1: whole line") << QStringLiteral("サイズ 12") << 1 << QStringLiteral("サイズ 12");
    QTest::newRow("third item") << QStringLiteral("a b c d") << 3 << QStringLiteral("c d");
    QTest::newRow("fewer blanks: after the last") << QStringLiteral("a b") << 4 << QStringLiteral("b");
    QTest::newRow("empty value") << QStringLiteral("カラー ") << 2 << QString();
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

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
