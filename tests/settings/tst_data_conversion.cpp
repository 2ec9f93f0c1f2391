/*
 * Tests ExecChg97to2000, which reads an old Access file found by findOldDataFile through an
 * AccessReader and merges its tables into the current data database, and the Frmデータ変換 window that
 * runs it. Each test writes the old file with AccessWriter from oldTables(), sometimes renamed,
 * retyped or damaged byte by byte, seeds the current database with prepareCurrent, runs the
 * conversion and compares rows through rows() or whole tables through dump(). A failed run must
 * leave dump() unchanged. Window tests run inside StartedOvrelta, queue one presenter.expect() per
 * message box they expect and check that no other box appeared.
 */
#include "core/CompanySettings.h"
#include "core/WindowLinks.h"
#include "platform/db/KanaFold.h"
#include "settings/DataConversion.h"
#include "settings/Frmデータ変換.h"
#include "settings/SettingsWindows.h"
#include "platform/db/LockWait.h"
#include "tests/support/AccessWriter.h"
#include "tests/support/CloseRequests.h"
#include "tests/support/HeldLock.h"
#include "tests/support/LockedWindows.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/TestData.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstring>
#include <tuple>

using namespace AccessWriter;

// This lets Type serve as a QTest data column in codesBecomePositions.
Q_DECLARE_METATYPE(AccessWriter::Type)

namespace {

const AccessReader& reader()
{
    // Built once on first use and shared by every test and by every window given it through
    // setReader.
    static const AccessReader r(OVRELTA_MDBREAD, 10000);
    return r;
}

QString s(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The time defaults to midnight, so at(2004, 1, 2) is the start of that day; the converted headers
// keep only the date.
QDateTime at(int y, int m, int d, int h = 0, int min = 0, int sec = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, sec));
}

QList<Column> columns(std::initializer_list<std::pair<const char*, Type>> list)
{
    QList<Column> out;
    for (const auto& [name, type] : list)
        out.append({s(name), type});
    return out;
}

// An invalid QVariant is written as Null, while QString() is written as an empty text: the
// settings row's 自社情報 comes back as '' and 商品リンクアプリ as NULL.
const QVariant null;

// The old file, holding the traps: apostrophes, ㈱ and ～, Null and empty
// texts, numeric codes, duplicate keys, Null and broken quotation numbers,
// a counter below the current one and a quotation number both files hold.
QList<Table> oldTables()
{
    // The old counter 5 is below the current 50; the converted counter becomes 60, the highest of
    // 5, 50 and the stored quotation numbers 7, 8 and 60.
    Table settings{s("自社情報"),
                   columns({{"自社名", Type::Text}, {"自社情報", Type::Memo}, {"年号", Type::Text}, {"税区分", Type::Text},
                            {"税端数", Type::Text}, {"行端数", Type::Text}, {"小数", Type::Text},
                            {"最大見積書番号", Type::Long}, {"税計算", Type::YesNo}, {"印刷用紙", Type::Text},
                            {"商品リンクアプリ", Type::Text}, {"商品リンクパス", Type::Text},
                            {"顧客リンクアプリ", Type::Text}, {"顧客リンクパス", Type::Text}, {"TopMargin", Type::Long},
                            {"LeftMargin", Type::Long}, {"郵便番号辞書パス", Type::Text}, {"YubinDataPath", Type::Text},
                            {"YubinLocalEria", Type::Text}, {"YubinLocalEriaSw", Type::Long}, {"Version", Type::Text},
                            {"LastUpdate", Type::Text}, {"白紙罫線色", Type::Long}, {"商品表示順", Type::Text},
                            {"顧客自動登録", Type::YesNo}, {"商品自動登録", Type::YesNo}, {"単位自動登録", Type::YesNo},
                            {"敬称自動登録", Type::YesNo}, {"有効期限自動登録", Type::YesNo},
                            {"支払条件自動登録", Type::YesNo}, {"受渡場所自動登録", Type::YesNo},
                            {"納期自動登録", Type::YesNo}, {"品種自動登録", Type::YesNo}, {"規格自動登録", Type::YesNo},
                            {"備考自動登録", Type::YesNo}, {"顧客区分自動登録", Type::YesNo},
                            {"商品区分自動登録", Type::YesNo}, {"有効期限", Type::Text}, {"納期", Type::Text},
                            {"支払条件", Type::Text}, {"受渡場所", Type::Text}, {"タイトル印字位置", Type::Text},
                            {"旧項目", Type::Text}}),
                   {}};
    settings.rows.append({s("㈱大和～商会"), QString(), s("西暦"), s("内税"), s("切り捨て"), s("切り上げ"), s("数量"), 5,
                          false, s("B5白紙"), null, null, s("Calvex請求書"), s("c:\\a.mdb"), 100, -50, s("y"), null,
                          s("e"), 1, s("1.00"), s("2001/01/01"), 255, s("ふりがな順"), false, true, false, true, false,
                          true, false, true, false, true, false, false, false, s("1ヶ月"), null, s("現金"), QString(),
                          s("中央"), s("無視")});

    Table customers{s("顧客マスタ"),
                    columns({{"顧客名", Type::Text}, {"顧客情報", Type::Memo}, {"ふりがな", Type::Text},
                             {"敬称", Type::Text}, {"顧客区分", Type::Text}}),
                    {}};
    // The two '重複' rows share a key, and the expected result keeps the first one, 後. The Null name
    // matches the current row with a Null name, and O'Brien商事 matches despite its apostrophe,
    // while 'O''Brien' in the current data stays as it was.
    customers.rows = {
        {s("O'Brien商事"), s("新住所"), s("おぶらいえん"), s("様"), s("旧区分")},
        {s("重複"), s("後"), s("い"), s("様"), null},
        {s("㈱山田～"), null, s("ﾔﾏﾀﾞ"), QString(), null},
        {null, s("名無し"), s("なし"), null, null},
        {s("重複"), s("先"), s("あ"), s("御中"), null},
    };

    Table products{s("商品マスタ"),
                   columns({{"名称", Type::Text}, {"品種", Type::Text}, {"規格", Type::Text}, {"単位", Type::Text},
                            {"単価", Type::Currency}, {"非課税", Type::YesNo}, {"ふりがな", Type::Text}}),
                   {}};
    // 単価 '12.3456' is stored as 123456, with four decimals held as an integer. ナット replaces the
    // current row's values, including its Null price, while the current ボルト is another key and
    // stays.
    products.rows = {
        {s("ボルト'M8"), s("鋼材"), null, s("本"), s("12.3456"), true, s("ボルト")},
        {s("ナット"), null, QString(), null, null, false, null},
    };

    Table codes{s("コードマスタ"), columns({{"kcode", Type::Text}, {"code", Type::Long}, {"Sname", Type::Text}}), {}};
    // Rows 3 and 4 lack kcode or code and are listed as skipped; of the two (単位, 2) rows, the
    // later one, 箱, is kept under '02'.
    codes.rows = {
        {s("単位"), 2, s("本")}, {s("単位"), 1, s("個")}, {null, 3, s("x")},
        {s("敬称"), null, s("y")}, {s("単位"), 2, s("箱")},
    };

    Table headers{s("見積書ヘッダ"),
                  columns({{"伝票番号", Type::Double}, {"顧客名", Type::Text}, {"日付", Type::Date},
                           {"消費税", Type::Currency}, {"税抜計", Type::Currency}, {"合計", Type::Currency},
                           {"見積金額", Type::Currency}, {"敬称", Type::Text}, {"済", Type::YesNo},
                           {"顧客情報", Type::Memo}, {"件名", Type::Text}, {"受渡場所", Type::Text},
                           {"支払条件", Type::Text}, {"有効期限", Type::Text}, {"納期", Type::Text},
                           {"印鑑1", Type::Text}, {"印鑑2", Type::Text}, {"印鑑3", Type::Text}, {"印鑑4", Type::Text},
                           {"メモ", Type::Memo}}),
                  {}};
    // Number 7 also exists in the current data and is replaced, while Null and 9.5 cannot be
    // quotation numbers and are skipped. Currency texts become integers times 10000: '50' becomes
    // 500000 and '1050.5' becomes 10505000.
    headers.rows = {
        {7.0, s("O'Brien商事"), at(2003, 4, 5, 13, 14, 15), s("50"), s("1000"), s("1050"), s("1050.5"), s("様"),
         true, s("旧情報"), s("件名7"), s("本社"), s("現金"), s("1ヶ月"), s("即日"), s("社長"), null, QString(),
         null, s("メモ")},
        {8.0, s("㈱山田～"), at(2004, 1, 2), s("0"), s("10"), s("10"), null, null, false, null, null, null, null,
         null, null, null, null, null, null, null},
        {null, s("番号なし"), at(2004, 1, 3), null, null, null, null, null, false, null, null, null, null, null, null,
         null, null, null, null, null},
        {9.5, s("半端"), at(2004, 1, 4), null, null, null, null, null, false, null, null, null, null, null, null,
         null, null, null, null, null},
    };

    Table lines{s("見積書"),
                columns({{"顧客名", Type::Text}, {"日付", Type::Date}, {"伝票番号", Type::Long}, {"伝票区分", Type::Long},
                         {"行番号", Type::Long}, {"符号", Type::Text}, {"名称", Type::Text}, {"品種", Type::Text},
                         {"規格", Type::Text}, {"単位", Type::Text}, {"数量", Type::Currency},
                         {"単価", Type::Currency}, {"金額", Type::Currency}, {"非課税", Type::YesNo},
                         {"ふりがな", Type::Text}, {"小計", Type::YesNo}, {"備考", Type::Text}}),
                {}};
    const QDateTime d7 = at(2003, 4, 5, 13, 14, 15);
    // Quotation 7 has two lines numbered 1, and the later one, 旧1改, is kept; the current lines of
    // 7 (今0 to 今2) are all replaced. Number 99 has no header and is reported, and the line with a
    // Null number is skipped.
    lines.rows = {
        {s("O'Brien商事"), d7, 7, 1, 1, s("※"), s("旧1"), null, null, s("本"), s("2"), s("10.5"), s("21"), false,
         null, false, null},
        {s("O'Brien商事"), d7, 7, 1, 0, null, s("旧0"), null, null, null, s("1"), s("1000"), s("1000"), true, null,
         false, s("備")},
        {s("O'Brien商事"), d7, 7, 1, 1, s("※"), s("旧1改"), null, null, s("本"), s("2"), s("10.5"), s("21"), false,
         null, false, null},
        {s("㈱山田～"), at(2004, 1, 2), 8, 1, 0, null, s("八"), null, null, null, null, null, null, false, null, true,
         null},
        {s("迷子"), at(2004, 1, 2), 99, 1, 0, null, s("迷子"), null, null, null, null, null, null, false, null, false,
         null},
        {s("番号なし"), at(2004, 1, 3), null, 1, 0, null, s("無"), null, null, null, null, null, null, false, null,
         false, null},
    };

    QList<Column> coverColumns = columns({{"テンプレート名", Type::Text}, {"タイトル1", Type::Text}, {"タイトル2", Type::Text},
                                          {"副題1", Type::Text}, {"副題2", Type::Text}, {"自社名1", Type::Text},
                                          {"自社名2", Type::Text}, {"自社情報1", Type::Memo}, {"自社情報2", Type::Memo}});
    // Nine text columns, eight memos and 8 × 3 positions make 41 columns.
    for (int n = 1; n <= 8; ++n)
        coverColumns.append({QStringLiteral("文字情報%1").arg(n), Type::Memo});
    for (int n = 1; n <= 8; ++n)
        for (const char* part : {"left", "top", "height"})
            coverColumns.append({QStringLiteral("文字位置%1%2").arg(n).arg(QLatin1String(part)), Type::Long});
    Table cover{s("表紙情報"), coverColumns, {}};
    QVariantList template1{s("標準'A"), s("御見積書"), null, s("副"), null, s("㈱大和"), null, s("情報"), null,
                           s("文字1")};
    for (int n = 2; n <= 8; ++n)
        template1.append(null);
    // The positions 0, 10, ..., 230 follow the seventeen text values, so 文字位置1left is 0, 1top 10,
    // 1height 20 and 8height 230, the 24th value.
    for (int n = 0; n < 24; ++n)
        template1.append(n * 10);
    // A template with no name is expected to match the current row whose name is Null, overwriting
    // even that row's 文字位置1left of 3 with Null.
    QVariantList unnamed{null, s("無名")};
    while (unnamed.size() < coverColumns.size())
        unnamed.append(null);
    cover.rows = {template1, unnamed};

    return {settings, customers, products, codes, headers, lines, cover};
}

// A font description for 自社名フォント, a field the old settings lack; the conversion must keep it.
const QString kFont = QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 16\r\n太字 False\r\n斜体 False\r\n"
                                     "下線 False\r\n取り消し線 False\r\nカラー 0\r\n");

// The current data before the run: a counter above the old one, rows the old
// keys match (an apostrophe name, a Null name), rows they must not touch, and
// quotation 7 with lines of its own.
void prepareCurrent(const Database& db)
{
    const char* statements[] = {
        "insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分, かなキー) values "
        "('O''Brien商事', '旧', 'きゅう', '殿', '法人', 'きゆう'), ('O''Brien', '残す', null, null, null, ''), "
        "(null, '現', null, null, '個人', ''), ('残る', '残る', 'のこる', null, null, 'のこる')",
        "insert into 商品マスタ (名称, 単価, 非課税, ふりがな, かなキー) values ('ナット', 1000000, 1, 'なっと', 'なつと'), "
        "('ボルト', 5, 0, null, '')",
        "insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 調整額, 済) values (7, '2020-01-01', '今', 990000, 0), "
        "(60, '2020-02-02', '新', null, 0)",
        "insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称) values (7, '今', '2020-01-01', 0, 1, '今0'), "
        "(7, '今', '2020-01-01', 1, 1, '今1'), (7, '今', '2020-01-01', 2, 1, '今2'), (60, '新', '2020-02-02', 0, 1, '新0')",
        "insert into 表紙情報 (テンプレート名, タイトル1, 文字位置1left) values ('標準''A', '旧', 1), ('標準', '残る', 2), "
        "(null, '現', 3)",
    };
    // Sets the counter to 50, gives 自社名フォント and 印鑑タイトル1 values the old file cannot supply, and
    // turns 顧客区分自動登録 off so that its being switched on by the conversion can be seen.
    exec(db, s("update 自社情報 set 最大見積書番号 = 50, 自社名フォント = ?, 印鑑タイトル1 = '印', 顧客区分自動登録 = 0"),
         {kFont});
    for (const char* statement : statements)
        exec(db, QString::fromUtf8(statement));
}

// Every row of the tables the conversion writes, each value quoted.
QStringList dump(const Database& db)
{
    // One entry per table name, followed by one string per row in rowid order with the values
    // joined by '|' and shown through SQL quote(), so Null, empty text, numbers and row order all
    // count when two dumps are compared.
    QStringList out;
    for (const char* table : {"自社情報", "顧客マスタ", "商品マスタ", "コードマスタ", "見積書ヘッダ", "見積書", "表紙情報", "ClHint"}) {
        QStringList quoted;
        for (const QString& c : readValue(db.columns(s(table))))
            quoted << QStringLiteral("quote(%1)").arg(quoteIdentifier(c));
        out << s(table)
            << columnValues(db, QStringLiteral("select %1 from %2 order by rowid")
                                    .arg(quoted.join(QStringLiteral("||'|'||")), quoteIdentifier(s(table))));
    }
    return out;
}

QStringList rows(const Database& db, const char* table, const char* fields, const char* order = "rowid")
{
    QStringList quoted;
    // Each field name, and the order clause below, goes into the SQL exactly as written, so the
    // order clause may hold several terms.
    for (const QString& f : s(fields).split(u','))
        quoted << QStringLiteral("quote(%1)").arg(f.trimmed());
    return columnValues(db, QStringLiteral("select %1 from %2 order by %3")
                                .arg(quoted.join(QStringLiteral("||'|'||")), s(table), s(order)));
}

// The exact text of a double's bytes read as a currency.
QString currencyOf(double d)
{
    // Copies the double's eight bytes into an integer and prints it with four decimals, which is
    // how the same bytes read as a currency value: this is what a field retyped from double to
    // currency shows.
    qint64 bits;
    std::memcpy(&bits, &d, sizeof bits);
    return QStringLiteral("%1.%2").arg(bits / 10000).arg(bits % 10000, 4, 10, QLatin1Char('0'));
}

void writeOld(const QString& folder, const QList<Table>& tables, const QString& name = QStringLiteral("OvreltaData.mdb"))
{
    // qFatal ends the whole test run, since no test can go on without the old file.
    if (!write(folder + name, Version::Jet3, tables))
        qFatal("cannot write the old file");
}

} // namespace

class TestDataConversion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Registers the settings windows so that WindowLinks and the settings window can open
    // Frmデータ変換.
    void initTestCase() { registerSettingsWindows(); }

    void convertsEveryTable()
    {
        TestDatabases db;
        prepareCurrent(db.data);
        writeOld(db.folder().path(), oldTables());
        QStringList progress;
        // The callback receives each progress text in turn; the quotation step reports twice, once
        // for the headers and once for the lines.
        const ConversionResult out =
            ExecChg97to2000(db.data, db.folder().path(), [&](const QString& t) { progress << t; }, reader());
        QVERIFY2(out.ok(), qPrintable(out.result.what + out.result.engineText));
        QCOMPARE(progress, (QStringList{s("自社情報を変換しています････"), s("顧客情報を変換しています････"),
                                        s("商品情報を変換しています････"), s("コード表を変換しています････"),
                                        s("見積書をコンバートしています････"), s("見積書をコンバートしています････"),
                                        s("表紙をコンバートしています････")}));
        // Skipped rows are listed with their 1-based position in the old table, and the conversion
        // still succeeds.
        QCOMPARE(out.skipped,
                 (QStringList{s("コードマスタ 3 行目: kcode または code がありません"),
                              s("コードマスタ 4 行目: kcode または code がありません"),
                              s("見積書ヘッダ 3 行目: 伝票番号「Null」は見積書の番号になりません"),
                              s("見積書ヘッダ 4 行目: 伝票番号「9.5」は見積書の番号になりません"),
                              s("見積書 6 行目: 伝票番号「Null」は見積書の番号になりません"),
                              s("見積書 伝票番号 99 の明細: 見積書ヘッダがありません")}));

        // The settings row: copied fields, the two category switches on,
        // fonts and seal titles kept, the counter at the highest stored number.
        QCOMPARE(rows(db.data, "自社情報",
                      "自社名,自社情報,年号,税区分,税端数,行端数,小数,最大見積書番号,税計算,印刷用紙,商品リンクアプリ,"
                      "顧客リンクアプリ,顧客リンクパス,TopMargin,LeftMargin,郵便番号辞書パス,YubinDataPath,"
                      "YubinLocalEria,YubinLocalEriaSw,Version,LastUpdate,白紙罫線色,商品表示順,顧客自動登録,"
                      "商品自動登録,備考自動登録,顧客区分自動登録,商品区分自動登録,有効期限,納期,支払条件,受渡場所,"
                      "タイトル印字位置,印鑑タイトル1"),
                 QStringList{s("'㈱大和～商会'|''|'西暦'|'内税'|'切り捨て'|'切り上げ'|'数量'|60|0|'B5白紙'|NULL|"
                               "'Calvex請求書'|'c:\\a.mdb'|100|-50|'y'|NULL|'e'|1|'1.00'|'2001/01/01'|255|"
                               "'ふりがな順'|0|1|0|1|1|'1ヶ月'|NULL|'現金'|''|'中央'|'印'")});
        QCOMPARE(columnValues(db.data, QStringLiteral("select 自社名フォント from 自社情報")), QStringList{kFont});

        // The order puts the Null name first. Old values replace the matched rows' fields except
        // 顧客区分: the current 法人 and 個人 stay, although the old O'Brien商事 row holds 旧区分.
        QCOMPARE(rows(db.data, "顧客マスタ", "顧客名,顧客情報,ふりがな,敬称,顧客区分", "顧客名 is not null, 顧客名"),
                 (QStringList{s("NULL|'名無し'|'なし'|NULL|'個人'"), s("'O''Brien'|'残す'|NULL|NULL|NULL"),
                              s("'O''Brien商事'|'新住所'|'おぶらいえん'|'様'|'法人'"),
                              s("'㈱山田～'|NULL|'ﾔﾏﾀﾞ'|''|NULL"), s("'残る'|'残る'|'のこる'|NULL|NULL"),
                              s("'重複'|'後'|'い'|'様'|NULL")}));
        QCOMPARE(rows(db.data, "商品マスタ", "名称,品種,規格,単位,単価,非課税,ふりがな", "名称"),
                 (QStringList{s("'ナット'|NULL|''|NULL|NULL|0|NULL"), s("'ボルト'|NULL|NULL|NULL|5|0|NULL"),
                              s("'ボルト''M8'|'鋼材'|NULL|'本'|123456|1|'ボルト'")}));
        // かなキー is not among the old fields; every row must hold kanafold of ふりがな, or '' where ふりがな
        // is Null.
        for (const char* table : {"顧客マスタ", "商品マスタ"})
            QCOMPARE(columnValues(db.data, QStringLiteral("select count(*) from %1 where かなキー is not "
                                                          "coalesce(kanafold(ふりがな), '')").arg(s(table))),
                     QStringList{"0"});

        QCOMPARE(rows(db.data, "コードマスタ", "kcode,code,sname", "kcode, code")
                     .filter(QRegularExpression(QStringLiteral("^'単位'\\|'0[12]'"))),
                 (QStringList{s("'単位'|'01'|'個'"), s("'単位'|'02'|'箱'")}));
        // Eleven kinds times 99 positions: skipped and duplicate codes add no rows.
        QCOMPARE(columnValues(db.data, QStringLiteral("select count(*) from コードマスタ")), QStringList{"1089"});

        // 調整額 becomes Null on the replaced quotation 7, so the current 990000 is gone, because the
        // old file has no such field; quotation 60, absent from the old file, stays.
        QCOMPARE(rows(db.data, "見積書ヘッダ",
                      "伝票番号,日付,顧客名,消費税,税抜計,合計,調整額,見積金額,敬称,済,顧客情報,件名,受渡場所,支払条件,"
                      "有効期限,納期,印鑑1,印鑑2,印鑑3,印鑑4,メモ"),
                 (QStringList{s("7|'2003-04-05'|'O''Brien商事'|500000|10000000|10500000|NULL|10505000|'様'|1|"
                                "'旧情報'|'件名7'|'本社'|'現金'|'1ヶ月'|'即日'|'社長'|NULL|''|NULL|'メモ'"),
                              s("8|'2004-01-02'|'㈱山田～'|0|100000|100000|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|"
                                "NULL|NULL|NULL|NULL|NULL|NULL|NULL"),
                              s("60|'2020-02-02'|'新'|NULL|NULL|NULL|NULL|NULL|NULL|0|NULL|NULL|NULL|NULL|NULL|"
                                "NULL|NULL|NULL|NULL|NULL|NULL")}));
        // 数量 '2' becomes 20000 and 単価 '10.5' becomes 105000, on the same four-decimal scale.
        QCOMPARE(rows(db.data, "見積書",
                      "伝票番号,顧客名,日付,伝票区分,行番号,符号,名称,単位,数量,単価,金額,非課税,小計,備考",
                      "伝票番号, 伝票区分, 行番号"),
                 (QStringList{s("7|'O''Brien商事'|'2003-04-05'|1|0|NULL|'旧0'|NULL|10000|10000000|10000000|1|0|'備'"),
                              s("7|'O''Brien商事'|'2003-04-05'|1|1|'※'|'旧1改'|'本'|20000|105000|210000|0|0|NULL"),
                              s("8|'㈱山田～'|'2004-01-02'|1|0|NULL|'八'|NULL|NULL|NULL|NULL|0|1|NULL"),
                              s("60|'新'|'2020-02-02'|1|0|NULL|'新0'|NULL|NULL|NULL|NULL|0|0|NULL")}));

        // Cover rows are ordered by name with Null first; 標準 is another key and stays.
        QCOMPARE(rows(db.data, "表紙情報", "テンプレート名,タイトル1,副題1,自社名1,自社情報1,文字情報1,文字情報2,"
                                           "文字位置1left,文字位置1top,文字位置1height,文字位置8height",
                      "テンプレート名"),
                 (QStringList{s("NULL|'無名'|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL|NULL"),
                              s("'標準'|'残る'|NULL|NULL|NULL|NULL|NULL|2|NULL|NULL|NULL"),
                              s("'標準''A'|'御見積書'|'副'|'㈱大和'|'情報'|'文字1'|NULL|0|10|20|230")}));
    }

    void secondRunChangesNothing()
    {
        TestDatabases db;
        prepareCurrent(db.data);
        writeOld(db.folder().path(), oldTables());
        QVERIFY(ExecChg97to2000(db.data, db.folder().path(), {}, reader()).ok());
        // A second run over the same old file must leave every table exactly as the first run left
        // it, row order included.
        const QStringList once = dump(db.data);
        QVERIFY(ExecChg97to2000(db.data, db.folder().path(), {}, reader()).ok());
        QCOMPARE(dump(db.data), once);
    }

    void counterIsTheHighest_data()
    {
        QTest::addColumn<QVariant>("current");
        QTest::addColumn<QVariant>("old");
        QTest::addColumn<QString>("counter");
        // The result is the highest of the current counter, the old counter and the quotation
        // numbers the old file stores. This test seeds no current quotations, so the old headers
        // give 8, since 9.5 and Null are skipped.
        QTest::newRow("old below current") << QVariant(50) << QVariant(5) << "50";
        QTest::newRow("old above current") << QVariant(5) << QVariant(70) << "70";
        QTest::newRow("stored quotation highest") << QVariant(5) << QVariant(6) << "8";
        QTest::newRow("none kept") << QVariant() << QVariant() << "8";
    }

    void counterIsTheHighest()
    {
        QFETCH(QVariant, current);
        QFETCH(QVariant, old);
        QFETCH(QString, counter);
        TestDatabases db;
        exec(db.data, QStringLiteral("update 自社情報 set 最大見積書番号 = ?"), {current});
        QList<Table> tables = oldTables();
        // The old settings table holds only the counter, and the conversion must still succeed.
        tables[0] = Table{s("自社情報"), columns({{"最大見積書番号", Type::Long}}), {{old}}};
        writeOld(db.folder().path(), tables);
        QVERIFY(ExecChg97to2000(db.data, db.folder().path(), {}, reader()).ok());
        QCOMPARE(columnValues(db.data, QStringLiteral("select 最大見積書番号 from 自社情報")), QStringList{counter});
    }

    void failureLeavesTheDataAsItWas_data()
    {
        // Each row names the fault to build, the step expected in result.what, and a text expected
        // inside engineText, where %1 is the old file's path.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("cause");
        QTest::newRow("damaged file") << "damaged" << s("自社情報を変換") << s("%1 は Access のデータベースではありません");
        QTest::newRow("table missing at the end") << "no cover" << s("表紙を変換") << s("%1 にテーブル 表紙情報 がありません");
        // 1e300 fits a double but is beyond any currency value.
        QTest::newRow("value the field cannot hold")
            << "price too large" << s("商品情報を変換")
            << s("%1 のテーブル 商品マスタ の 1 行目、フィールド 単価 の値「1e+300」は変換できません。"
                 "Access でこの値を直してから、もう一度実行してください。");
        const QString damagedType = s("壊れているようです。Access で修復してから、もう一度実行してください。");
        QTest::newRow("field of another type")
            << "price text" << s("商品情報を変換")
            << s("%1 のテーブル 商品マスタ のフィールド 単価 の型（テキスト型）は読み込めません。数値型か通貨型が要ります。")
                   + damagedType;
        QTest::newRow("text read as binary")
            << "reading binary" << s("顧客情報を変換")
            << s("%1 のテーブル 顧客マスタ のフィールド ふりがな の型（バイナリ型）は読み込めません。"
                 "テキスト型かメモ型が要ります。")
                   + damagedType;
        QTest::newRow("currency read as a double")
            << "price double" << s("商品情報を変換")
            << s("%1 のテーブル 商品マスタ の 1 行目、フィールド 単価 の値は数値の範囲を外れています。");
        // A number's type changed to another of its size: the value lies far
        // beyond what its field takes in its window.
        QTest::newRow("double price read as a currency")
            << "double price currency" << s("商品情報を変換")
            << s("%1 のテーブル 商品マスタ の 1 行目、フィールド 単価 の値「%2」は入力できる範囲（-99,999,999～99,999,999）を外れています。")
                   .arg(QStringLiteral("%1"), currencyOf(12.3456));
        QTest::newRow("double quotation number read as a currency")
            << "number currency" << s("見積書ヘッダを変換")
            << s("%1 のテーブル 見積書ヘッダ の 1 行目、フィールド 伝票番号 の値「%2」は入力できる範囲（-2147483648～2147483647）を外れています。")
                   .arg(QStringLiteral("%1"), currencyOf(7.0));
        // The second old line gets the quantity 1000000, which is beyond the range its field
        // takes.
        QTest::newRow("quantity beyond a line's")
            << "quantity" << s("見積書の明細を変換")
            << s("%1 のテーブル 見積書 の 2 行目、フィールド 数量 の値「1000000.0000」は入力できる範囲（-999,999.99～999,999.99）を外れています。");
        QTest::newRow("memo on a page of long values one byte shorter")
            << "memo shorter" << s("顧客情報を変換")
            << s("%1 のテーブル 顧客マスタ の 1 行目、フィールド 顧客情報 の値が壊れているか、読み取れない文字を含んでいます。");
        QTest::newRow("memo on a chain of pages ending before its last page")
            << "memo chain cut" << s("顧客情報を変換")
            << s("%1 のテーブル 顧客マスタ の 1 行目、フィールド 顧客情報 の値が壊れているか、読み取れない文字を含んでいます。");
        QTest::newRow("date held as text")
            << "date text" << s("見積書ヘッダを変換")
            << s("%1 のテーブル 見積書ヘッダ のフィールド 日付 の型（テキスト型）は読み込めません。日付/時刻型が要ります。")
                   + damagedType;
        QTest::newRow("yes/no held as a number")
            << "exempt number" << s("商品情報を変換")
            << s("%1 のテーブル 商品マスタ のフィールド 非課税 の型（数値型）は読み込めません。Yes/No 型が要ります。")
                   + damagedType;
        // 伝票番号 is renamed: a key field cannot be left out, unlike the fields
        // endBoxNamesTheFieldsNotFound renames.
        QTest::newRow("key field missing") << "no number" << s("見積書ヘッダを変換")
                                           << s("%1 のテーブル 見積書ヘッダ にフィールド 伝票番号 がありません。");
        QTest::newRow("write refused") << "refused" << s("見積書の明細を変換") << s("拒否");
    }

    void failureLeavesTheDataAsItWas()
    {
        QFETCH(QString, fault);
        QFETCH(QString, action);
        QFETCH(QString, cause);
        TestDatabases db;
        prepareCurrent(db.data);
        QList<Table> tables = oldTables();
        // Table indices follow oldTables: 0 settings, 1 customers, 2 products, 3 codes, 4 headers,
        // 5 lines, 6 cover. Products column 4 is 単価 and 5 is 非課税; header column 0 is 伝票番号 and 2 is
        // 日付.
        if (fault == u"no cover")
            tables.removeLast();
        if (fault == u"price too large") {
            tables[2].columns[4].type = Type::Double;
            tables[2].rows[0][4] = 1e300;
        }
        if (fault == u"price text") {
            tables[2].columns[4].type = Type::Text;
            tables[2].rows[0][4] = QStringLiteral("abc");
        }
        if (fault == u"date text") {
            tables[4].columns[2].type = Type::Text;
            for (QVariantList& row : tables[4].rows)
                row[2] = row[2].toDateTime().toString(QStringLiteral("yyyy/MM/dd"));
        }
        if (fault == u"exempt number") {
            // Yes is stored as -1 and No as 0 in the numeric column.
            tables[2].columns[5].type = Type::Long;
            for (QVariantList& row : tables[2].rows)
                row[5] = row[5].toBool() ? -1 : 0;
        }
        if (fault == u"no number")
            tables[4].columns[0].name = s("番号");
        if (fault == u"double price currency") {
            tables[2].columns[4].type = Type::Double;
            tables[2].rows[0][4] = 12.3456;
        }
        if (fault == u"quantity")
            tables[5].rows[1][10] = s("1000000");
        // 700 copies of one CJK character make a memo that sits alone on a page, while 3000 copies
        // need a chain of pages.
        if (fault == u"memo shorter")
            tables[1].rows[0][1] = QString(700, QChar(0x4f4f));
        if (fault == u"memo chain cut")
            tables[1].rows[0][1] = QString(3000, QChar(0x4f4f));
        // The trigger makes the lines step fail after the steps before it have written, and those
        // writes must be undone.
        if (fault == u"refused")
            exec(db.data, s("create trigger refuse before insert on 見積書 begin select raise(abort, '拒否'); end"));
        writeOld(db.folder().path(), tables);
        // A type byte changed in the file: the reading of a customer read as
        // binary, the price of a product as a double.
        const QHash<QString, std::tuple<int, int, char>> retyped{
            {QStringLiteral("reading binary"), {1, 2, 0x09}},
            {QStringLiteral("price double"), {2, 4, 0x07}},
            {QStringLiteral("double price currency"), {2, 4, 0x05}},
            {QStringLiteral("number currency"), {4, 0, 0x05}}};
        // Each entry gives the table index, the column index and the type byte to write; the file
        // is built in memory and written again with that one byte changed.
        if (const auto it = retyped.constFind(fault); it != retyped.constEnd()) {
            const auto [table, column, type] = *it;
            QByteArray file = build(Version::Jet3, tables);
            // layout() gives the offset of each column's type byte in the file that build() makes
            // from the same tables.
            file[layout(Version::Jet3, tables).tables[table].columns[column].type] = type;
            QVERIFY(write(db.folder().path() + QStringLiteral("OvreltaData.mdb"), file));
        }
        if (fault == u"memo shorter" || fault == u"memo chain cut") {
            // Alone on a page one byte shorter; on a chain, ending before its last page.
            const ValueAt memo = layout(Version::Jet3, tables).tables[1].rows[0].values[1];
            // When memo.lastPart is set, the stored length drops by that many bytes; otherwise it
            // drops by one.
            const QByteArray file = lengthChanged(build(Version::Jet3, tables), memo, memo.lastPart ? -memo.lastPart : -1);
            QVERIFY(write(db.folder().path() + QStringLiteral("OvreltaData.mdb"), file));
        }
        if (fault == u"damaged") {
            QFile file(db.folder().path() + QStringLiteral("OvreltaData.mdb"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 4096 bytes of 'x' overwrite the file written above.
            file.write(QByteArray(4096, 'x'));
        }
        // Taken after prepareCurrent and any trigger, so an equal dump after the run means the
        // whole conversion was undone.
        const QStringList before = dump(db.data);
        const ConversionResult out = ExecChg97to2000(db.data, db.folder().path(), {}, reader());
        // found must be true: the failure comes from reading or writing, not from a missing file.
        QVERIFY(out.found);
        QVERIFY(!out.result.ok);
        QCOMPARE(out.result.what, action);
        QVERIFY2(out.result.engineText.contains(cause.arg(db.folder().path() + QStringLiteral("OvreltaData.mdb"))),
                 qPrintable(out.result.engineText));
        QCOMPARE(dump(db.data), before);
    }

    // Fields missing from an old file, or whose names were damaged, leave
    // their values unconverted: the run goes on, and its end box names each
    // field of a table with rows.
    void endBoxNamesTheFieldsNotFound()
    {
        StartedOvrelta t(prepareCurrent);
        QList<Table> tables = oldTables();
        // Renames customers' 敬称, the headers' 見積金額 and 件名, and the cover's 副題2 (column 4), so the
        // end box lists each under its table.
        tables[1].columns[3].name = s("敬x");
        tables[4].columns[6].name = s("見積金x");
        tables[4].columns[10].name = s("件x");
        tables[6].columns[4].name = s("副題x");
        // A table without rows leaves nothing unconverted.
        tables[3].columns[2].name = s("Snamex");
        // Sname is renamed in an emptied table, so it must not appear in the list.
        tables[3].rows.clear();
        writeOld(t.folder.path(), tables);
        QVERIFY(WindowLinks::open(LinkedWindow::Frmデータ変換));
        auto* w = static_cast<Frmデータ変換*>(shownWindow(QStringLiteral("Frmデータ変換")));
        QVERIFY(w);
        w->setReader(reader());
        // Two boxes are expected, with the end box last.
        t.presenter.expect(true);
        t.presenter.expect(true);
        QTest::mouseClick(control<QPushButton>(w, s("cmd実行")), Qt::LeftButton);
        QCOMPARE(t.presenter.unexpected(), 0);
        QCOMPARE(t.presenter.shown().size(), 2);
        QCOMPARE(t.presenter.last().title, s("情報"));
        QCOMPARE(t.presenter.last().text,
                 s("コンバートが終了しました\n\n旧データに次のフィールドがなかったため、その値は変換していません。\n"
                   "顧客マスタ: 敬称\n見積書ヘッダ: 見積金額、件名\n表紙情報: 副題2"));
        // The renamed fields are left Null even on quotation 7, whose old row had values, while 合計
        // is still converted.
        QCOMPARE(rows(dbData, "見積書ヘッダ", "伝票番号,見積金額,件名,合計", "伝票番号"),
                 (QStringList{s("7|NULL|NULL|10500000"), s("8|NULL|NULL|100000"), s("60|NULL|NULL|NULL")}));
    }

    void oldFileIsFoundWhateverItsCase_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("found");
        // OvreltaData2K.mdb and a .mdbx suffix do not match, an upper-case name does, the exact
        // spelling wins when both are present, and a name starting with a dot is not taken.
        QTest::newRow("none") << QStringList{"OvreltaData2K.mdb", "OvreltaData.mdbx"} << QString();
        QTest::newRow("upper case") << QStringList{"OVRELTADATA.MDB"} << "OVRELTADATA.MDB";
        QTest::newRow("exact name first") << QStringList{"OVRELTADATA.MDB", "OvreltaData.mdb"} << "OvreltaData.mdb";
        QTest::newRow("hidden file") << QStringList{".OvreltaData.mdb"} << QString();
    }

    void oldFileIsFoundWhateverItsCase()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, found);
        QTemporaryDir dir;
        for (const QString& name : files) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A directory with the lower-case name is added in every row and must never be found.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("ovreltadata.mdb")));
        const QString folder = dir.path() + QLatin1Char('/');
        // The folder ends in '/', and the result is the folder plus the matching file name.
        QCOMPARE(findOldDataFile(folder), found.isEmpty() ? QString() : folder + found);
    }

    void aLockIsWaitedForOnce_data()
    {
        QTest::addColumn<LockKind>("kind");
        QTest::addColumn<bool>("letGo");
        QTest::newRow("immediate lock let go") << LockKind::Immediate << true;
        // Both lock kinds, each either released within the wait or held past it.
        QTest::newRow("immediate lock held") << LockKind::Immediate << false;
        QTest::newRow("exclusive lock let go") << LockKind::Exclusive << true;
        QTest::newRow("exclusive lock held") << LockKind::Exclusive << false;
    }

    // The conversion writes in one transaction that waits once for another
    // program's lock: let go within the wait, the data is converted; held past
    // it, one box tells the lock and the data file is as it was.
    void aLockIsWaitedForOnce()
    {
        QFETCH(LockKind, kind);
        QFETCH(bool, letGo);
        StartedOvrelta t(prepareCurrent);
        writeOld(t.folder.path(), oldTables());
        QVERIFY(WindowLinks::open(LinkedWindow::Frmデータ変換));
        auto* w = static_cast<Frmデータ変換*>(shownWindow(QStringLiteral("Frmデータ変換")));
        QVERIFY(w);
        w->setReader(reader());
        const QStringList before = dump(dbData);
        t.presenter.expect(true);
        if (letGo)
            t.presenter.expect(true);
        // Lock waiting is counted across the run, so the check below shows the transaction waited
        // once rather than once per step.
        const qint64 waitedBefore = totalLockWaitMs();
        {
            HeldLock lock(t.folder.dataPath(), kind);
            QVERIFY(lock.isHeld());
            // The lock is released after a quarter of the wait, well within it.
            if (letGo)
                lock.releaseAfter(std::chrono::milliseconds(kLockWaitMs / 4));
            QTest::mouseClick(control<QPushButton>(w, s("cmd実行")), Qt::LeftButton);
        }
        // Less than two waits in total means at most one wait of kLockWaitMs took place.
        QVERIFY(totalLockWaitMs() - waitedBefore < 2 * kLockWaitMs);
        QCOMPARE(t.presenter.unexpected(), 0);
        if (letGo) {
            QCOMPARE(t.presenter.last().text, s("コンバートが終了しました"));
            // liveSettings reflects the converted row once the run succeeds.
            QCOMPARE(liveSettings().cfg自社名, s("㈱大和～商会"));
        } else {
            QCOMPARE(t.presenter.shown().size(), 1);
            QCOMPARE(t.presenter.last().title, s("エラー"));
            QVERIFY(t.presenter.last().text.contains(s("他のプログラムが使っています")));
            // When the lock is held past the wait, only the error box shows and the data file is
            // as it was before.
            QCOMPARE(dump(dbData), before);
        }
    }

    // The window as a user starts it from the settings window: the settings
    // window and the live settings show the converted row afterwards, and
    // nothing takes input while the run yields.
    void windowRunsTheConversion()
    {
        StartedOvrelta t(prepareCurrent);
        // The old file has an upper-case name, which findOldDataFile also finds.
        writeOld(t.folder.path(), oldTables(), QStringLiteral("OVRELTADATA.MDB"));
        QTest::mouseClick(t.find<QPushButton>("cmd設定"), Qt::LeftButton);
        QWidget* settings = shownWindow(QStringLiteral("Frm設定"));
        QVERIFY(settings);
        QTest::mouseClick(control<QPushButton>(settings, QStringLiteral("cmdデータ変換")), Qt::LeftButton);
        auto* w = static_cast<Frmデータ変換*>(shownWindow(QStringLiteral("Frmデータ変換")));
        QVERIFY(w);
        w->setReader(reader());
        QCOMPARE(w->windowTitle(), s("データ変換"));
        for (const char* name : {"Container3D1", "Container3D2"})
            QVERIFY(control<QWidget>(w, s(name)));
        QCOMPARE(control<QLabel>(w, QStringLiteral("Label1"))->text(), s("データ変換  Access97 →Access2000"));
        QLabel* explanation = control<QLabel>(w, s("Lbl説明"));
        QCOMPARE(explanation->text(),
                 s("データ変換を行います。\r\n旧形式のアクセス97のデータはアクセス2000と同じデータフォルダに置いてください。\r\n"
                   "　Ovrelta Ver 2.00より以前から使用している場合は「実行」ボタンを押してデータ変換を行ってください。\r\n"
                   "　Ovreltaを新規で使用する場合はデータ変換の必要はありません。"));
        QPushButton* run = control<QPushButton>(w, s("cmd実行"));
        QPushButton* close = control<QPushButton>(w, s("cmd閉じる"));
        QCOMPARE(run->text(), s("実　行"));
        QCOMPARE(close->text(), s("閉じる"));
        QCOMPARE(close->toolTip(), s("データ変換フォームを閉じます。"));

        // At the first yield of the run: the buttons are off and a store in
        // the settings window, which would ask first, starts nothing.
        QString shownDuringRun;
        bool buttonsOff = false;
        // A zero timer fires at the run's first yield to the event loop, while the first progress
        // text is showing.
        QTimer::singleShot(0, [&] {
            shownDuringRun = explanation->text();
            buttonsOff = !run->isEnabled() && !close->isEnabled();
            // Clicks that would store the settings or close the window during the run must start
            // nothing: the window is still shown afterwards.
            QTest::mouseClick(control<QPushButton>(settings, s("cmd登録")), Qt::LeftButton);
            QTest::mouseClick(close, Qt::LeftButton);
        });
        t.presenter.expect(true);
        t.presenter.expect(true);
        QTest::mouseClick(run, Qt::LeftButton);
        QCOMPARE(shownDuringRun, s("自社情報を変換しています････"));
        QVERIFY(buttonsOff);
        QCOMPARE(t.presenter.unexpected(), 0);
        QCOMPARE(t.presenter.shown().size(), 2);
        // The first box, 注意, lists the skipped rows, with the code table's row 3 first.
        QCOMPARE(t.presenter.shown()[0].title, s("注意"));
        QVERIFY(t.presenter.shown()[0].text.startsWith(s("次の行は変換しませんでした。\nコードマスタ 3 行目")));
        QCOMPARE(t.presenter.last().title, s("情報"));
        QCOMPARE(t.presenter.last().text, s("コンバートが終了しました"));
        // The explanation label is cleared after the run.
        QCOMPARE(explanation->text(), QString());
        QVERIFY(run->isEnabled());
        QCOMPARE(shownWindow(QStringLiteral("Frmデータ変換")), w);

        // The settings window and liveSettings both show the converted company name, tax mode and
        // switch.
        QCOMPARE(control<QLineEdit>(settings, s("txt自社名"))->text(), s("㈱大和～商会"));
        QCOMPARE(liveSettings().cfg自社名, s("㈱大和～商会"));
        QCOMPARE(liveSettings().cfg税区分, TaxMode::Included);
        QVERIFY(liveSettings().flg顧客区分自動登録);
        QCOMPARE(columnValues(dbData, s("select 名称 from 見積書 where 伝票番号 = 7 order by 行番号")),
                 (QStringList{s("旧0"), s("旧1改")}));
    }

    void aCloseWaitsForTheConversion_data()
    {
        QTest::addColumn<QString>("closed"); // the window asked to close, or that 閉じる is clicked on
        QTest::addColumn<CloseWay>("way");
        const QString conversion = QStringLiteral("Frmデータ変換");
        // Each close way is applied to the conversion window, and one more row has the settings
        // window close itself.
        for (CloseWay way : {CloseWay::Own, CloseWay::Main, CloseWay::Session, CloseWay::ClickAfter, CloseWay::Term,
                             CloseWay::Hup})
            QTest::newRow(closeWayName(way)) << conversion << way;
        QTest::newRow("settings window's close") << QStringLiteral("Frm設定") << CloseWay::Own;
    }

    // A close asked for while the conversion runs waits for it: the data is
    // converted whole and the settings window shows it before anything goes;
    // a run queued behind 閉じる starts nothing.
    void aCloseWaitsForTheConversion()
    {
        QFETCH(QString, closed);
        QFETCH(CloseWay, way);
        const auto open = [](StartedOvrelta& t) {
            writeOld(t.folder.path(), oldTables());
            QTest::mouseClick(t.find<QPushButton>("cmd設定"), Qt::LeftButton);
            QWidget* settings = shownWindow(QStringLiteral("Frm設定"));
            QTest::mouseClick(control<QPushButton>(settings, QStringLiteral("cmdデータ変換")), Qt::LeftButton);
            auto* w = static_cast<Frmデータ変換*>(shownWindow(QStringLiteral("Frmデータ変換")));
            w->setReader(reader());
            // Four answers are queued; a run that ends early shows fewer boxes, which is why the
            // presenter is cleared at the end.
            for (int i = 0; i < 4; ++i)
                t.presenter.expect(true);
            return std::pair<QWidget*, QWidget*>(settings, w);
        };
        // Computed once, by an undisturbed run, and shared by every row as the data file that a
        // whole conversion leaves.
        static const QStringList converted = [&open] {
            StartedOvrelta t(prepareCurrent);
            QTest::mouseClick(control<QPushButton>(open(t).second, s("cmd実行")), Qt::LeftButton);
            return dataFileRows(t.folder.dataPath());
        }();

        StartedOvrelta t(prepareCurrent);
        const auto [settings, w] = open(t);
        const QPointer<QWidget> target = closed == u"Frm設定" ? settings : w;
        const QStringList before = dataFileRows(t.folder.dataPath());
        QPushButton* run = control<QPushButton>(w, s("cmd実行"));
        // reached tells afterwards whether the click on cmd実行 was delivered to it.
        const ClickReached reached(run);
        // ClickAfter queues a click on 実行 and then clicks 閉じる, so the close comes first and the
        // queued run must start nothing.
        if (way == CloseWay::ClickAfter) {
            queueClick(run);
            QTest::mouseClick(control<QPushButton>(w, s("cmd閉じる")), Qt::LeftButton);
        } else {
            // Otherwise the close is posted first and the run clicked; the close waits, and the
            // settings window shows the converted name as soon as the click returns.
            postClose(way, target, t.window);
            QTest::mouseClick(run, Qt::LeftButton);
            QCOMPARE(control<QLineEdit>(settings, s("txt自社名"))->text(), s("㈱大和～商会"));
        }

        // A way that ends the program must hide the main window and leave one registered window;
        // any other way must delete the closed window.
        if (endsProgram(way)) {
            QTRY_VERIFY(!t.window->isVisible());
            QTRY_COMPARE(WindowRegistry::windows().size(), std::size_t(1));
        } else {
            QTRY_VERIFY(!target);
        }
        // Whole or not at all: the data file equals the undisturbed result, or equals the state
        // before when the run never started.
        QCOMPARE(dataFileRows(t.folder.dataPath()), way == CloseWay::ClickAfter ? before : converted);
        QCOMPARE(reached.reached, way != CloseWay::ClickAfter);
        t.presenter.clear();
    }

    // Rows cover a missing file, a file that is not a database, each damage kind in both file
    // versions, and single harmed fields of 見積書ヘッダ (table 4), whose columns 0, 2 and 10 are 伝票番号,
    // 日付 and 件名. A harm to a shared definition fails in the first step and other harms fail in the
    // header step; a harmed value asks for re-entry, and a harmed structure asks for repair.
    void windowReportsWhatStoppedIt_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        const QString repair = s("Access で修復してから、もう一度実行してください。");
        // With no old file, the run shows one information box and nothing changes.
        QTest::newRow("missing file") << QByteArray() << s("情報") << s("Access97のデータは見つかりませんでした。");
        QTest::newRow("damaged file") << QByteArray(4096, 'x') << s("エラー")
                                      << s("自社情報を変換できませんでした。\n\n%1 は Access のデータベースではありません。"
                                           "壊れているようです。") + repair;
        // The quotation lines are damaged: the steps before them have written
        // and are undone; a cut file already fails at the catalog.
        for (const Version v : {Version::Jet3, Version::Jet4}) {
            // damage(original, v, kind, 5) harms table 5, the quotation lines; cut files fail
            // earlier, in the first step, at the file itself or at its MSysObjects catalog.
            const QByteArray original = build(v, oldTables());
            for (const auto& [name, kind] : damages()) {
                const bool cut = kind == Damage::CutAtPage || kind == Damage::CutInsidePage;
                const QString part = kind == Damage::CutInsidePage ? s(" は")
                                     : kind == Damage::CutAtPage   ? s(" のテーブル MSysObjects が")
                                                                   : s(" のテーブル 見積書 が");
                QTest::addRow("%s%s", v == Version::Jet3 ? "Jet 3: " : "Jet 4: ", name)
                    << damage(original, v, kind, 5) << s("エラー")
                    << (cut ? s("自社情報を変換") : s("見積書の明細を変換")) + s("できませんでした。\n\n%1") + part
                           + s("壊れているようです。") + repair;
            }
        }
        // One field of the quotation headers harmed: 伝票番号 and 日付 are
        // their fixed columns, 件名 a text; every step reads the catalog.
        for (const Harmed& h : harmedCopies(oldTables(), HarmTarget{4, 0, 10, 2, 0, 5}))
            QTest::addRow("%s harmed", h.name.constData())
                << h.file << s("エラー")
                << (h.kind == Harm::SharedDefinition ? s("自社情報を変換") : s("見積書ヘッダを変換"))
                       + s("できませんでした。\n\n%1 の") + h.place.text()
                       + (h.place.isValue() ? s(" の値が壊れているか、読み取れない文字を含んでいます。"
                                                "Access でこの値を確かめて入れ直してから、もう一度実行してください。")
                                            : s(" が壊れているようです。") + repair);
    }

    void windowReportsWhatStoppedIt()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, title);
        QFETCH(QString, text);
        StartedOvrelta t(prepareCurrent);
        const QString oldFile = t.folder.path() + QStringLiteral("OvreltaData.mdb");
        // Only the texts for a written file hold %1; the missing-file text has none.
        if (!file.isEmpty()) {
            text = text.arg(oldFile);
            QFile f(oldFile);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file) == file.size());
        }
        const QStringList before = dump(dbData);
        QVERIFY(WindowLinks::open(LinkedWindow::Frmデータ変換));
        auto* w = static_cast<Frmデータ変換*>(shownWindow(QStringLiteral("Frmデータ変換")));
        QVERIFY(w);
        w->setReader(reader());
        QLabel* explanation = control<QLabel>(w, s("Lbl説明"));
        const QString loaded = explanation->text();
        t.presenter.expect(true);
        QTest::mouseClick(control<QPushButton>(w, s("cmd実行")), Qt::LeftButton);
        QCOMPARE(t.presenter.unexpected(), 0);
        QCOMPARE(t.presenter.shown().size(), 1);
        QCOMPARE(t.presenter.last().title, title);
        QCOMPARE(t.presenter.last().text, text);
        // The label is cleared once a file was opened, and left as loaded when none was found.
        QCOMPARE(explanation->text(), file.isEmpty() ? loaded : QString());
        QCOMPARE(dump(dbData), before);
    }

    // Positions held as texts or as numbers become "01" to "99"; anything
    // else is listed and left out, and every kind keeps exactly its 99 positions.
    void codesBecomePositions_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<QVariantList>("good");
        QTest::addColumn<QVariantList>("bad");
        // Texts with spaces or leading zeros are accepted, while 0, 100, fractions, letters and
        // negatives are not. Doubles must be whole: 2.0 passes and 1.5 fails.
        QTest::newRow("texts") << Type::Text << QVariantList{s("1"), s(" 2"), s("03"), s("99")}
                               << QVariantList{s("0"), s("100"), s("1.5"), s("x"), s("-1")};
        QTest::newRow("whole numbers") << Type::Long << QVariantList{1, 2, 3, 99} << QVariantList{0, 100, -1};
        QTest::newRow("numbers with fractions") << Type::Double << QVariantList{1.0, 2.0, 3.0, 99.0}
                                                << QVariantList{1.5, 0.0, 100.0};
    }

    void codesBecomePositions()
    {
        QFETCH(Type, type);
        QFETCH(QVariantList, good);
        QFETCH(QVariantList, bad);
        TestDatabases db;
        const QStringList kinds = columnValues(db.data, s("select distinct kcode from コードマスタ order by kcode"));
        // The shipped table holds eleven kinds.
        QCOMPARE(kinds.size(), 11);
        const QStringList names{s("一"), s("二"), s("三"), s("九十九")};
        Table codes{s("コードマスタ"), columns({{"kcode", Type::Text}, {"code", type}, {"Sname", Type::Text}}), {}};
        QStringList skipped;
        for (const QString& kind : kinds) {
            for (qsizetype i = 0; i < good.size(); ++i)
                codes.rows.append({kind, good[i], names[i]});
            for (const QVariant& code : bad) {
                codes.rows.append({kind, code, s("外")});
                // The row number is the 1-based position of the row just appended.
                skipped << s("コードマスタ %1 行目: code「%2」は 01～99 の番号になりません")
                               .arg(codes.rows.size())
                               .arg(code.toString());
            }
        }
        // A kind absent from the current table is skipped whole.
        codes.rows.append({s("旧種類"), good[0], s("外")});
        skipped << s("コードマスタ %1 行目: kcode「旧種類」はコード表にありません").arg(codes.rows.size());
        QList<Table> tables = oldTables();
        tables[3] = codes;
        // Headers and lines are emptied so that only the codes decide the skipped list.
        tables[4].rows.clear();
        tables[5].rows.clear();
        writeOld(db.folder().path(), tables);
        const ConversionResult out = ExecChg97to2000(db.data, db.folder().path(), {}, reader());
        QVERIFY2(out.ok(), qPrintable(out.result.what + out.result.engineText));
        for (const QString& line : std::as_const(skipped))
            QVERIFY2(out.skipped.contains(line), qPrintable(line));

        QStringList positions;
        for (int n = 1; n <= 99; ++n)
            positions << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        for (const QString& kind : kinds) {
            QCOMPARE(columnValues(db.data, s("select code from コードマスタ where kcode = ? order by code"), {kind}),
                     positions);
            // Positions 01 to 03 and 99 take the old names, while 04, never given, keeps a Null
            // name, shown here as '-'.
            QCOMPARE(columnValues(db.data, s("select coalesce(sname, '-') from コードマスタ where kcode = ? and "
                                            "code in ('01', '02', '03', '04', '99') order by code"),
                                  {kind}),
                     (QStringList{s("一"), s("二"), s("三"), s("-"), s("九十九")}));
        }
        // Each kind keeps exactly 99 rows: 11 × 99 = 1089.
        QCOMPARE(columnValues(db.data, s("select count(*) from コードマスタ")), QStringList{"1089"});
    }

    // The stored totals of a quotation include its adjustment: a converted
    // header takes the old one, or none when the old file has no such field.
    void convertedQuotationTakesTheOldAdjustment_data()
    {
        QTest::addColumn<QVariant>("old");
        QTest::addColumn<QString>("stored");
        // An invalid QVariant adds no column, and '-0.5' is stored as -5000.
        QTest::newRow("old file without the field") << QVariant() << "NULL";
        QTest::newRow("old adjustment") << QVariant(s("-0.5")) << "-5000";
        // A valid but null QString variant adds the column and writes Null into it.
        QTest::newRow("old Null") << QVariant(QMetaType::fromType<QString>()) << "NULL";
    }

    void convertedQuotationTakesTheOldAdjustment()
    {
        QFETCH(QVariant, old);
        QFETCH(QString, stored);
        TestDatabases db;
        prepareCurrent(db.data);
        QList<Table> tables = oldTables();
        if (old.isValid()) {
            tables[4].columns.append({s("調整額"), Type::Currency});
            for (QVariantList& row : tables[4].rows)
                row.append(old.isNull() ? QVariant() : old);
        }
        writeOld(db.folder().path(), tables);
        QVERIFY(ExecChg97to2000(db.data, db.folder().path(), {}, reader()).ok());
        // 合計 stays 10500000 whatever 調整額 is, and quotation 60, which exists only in the current
        // data, keeps Null.
        QCOMPARE(rows(db.data, "見積書ヘッダ", "伝票番号,合計,調整額,見積金額", "伝票番号"),
                 (QStringList{s("7|10500000|%1|10505000").arg(stored), s("8|100000|%1|NULL").arg(stored),
                              s("60|NULL|NULL|NULL")}));
    }
};

QTEST_MAIN(TestDataConversion)
#include "tst_data_conversion.moc"
