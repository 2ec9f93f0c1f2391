/*
 * Drives the settings row storage, the font line parsing and the data reset against test
 * databases, with no window shown. Each test builds a TestDatabases pair, may rewrite the 自社情報 row
 * or add triggers through exec, then calls SettingsRow::store, SettingsRow::read, FontRow or
 * resetData and checks the columns with columnValues. filledForm gives every field a distinct
 * value, so a test changes only the field it studies and can predict every other stored column.
 * Triggers that abort an update or insert exercise the failure paths: the engine text must reach
 * the DbResult and no column may change.
 */
#include "settings/DataReset.h"
#include "settings/FontRow.h"
#include "settings/SettingsRow.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QTest>

namespace {

// Text the column reader returns for an SQL Null, which every comparison against it here relies
// on; it differs from the empty string that some cleared text fields store.
const QString kNull = QStringLiteral("<null>");

// Every text as a user would fill the window, every switch on, every number set.
SettingsForm filledForm()
{
    // Filling every field makes each stored column predictable, so a test that clears or flips one
    // field can tell its effect apart; for example 自社名 is stored as 自社名の値 unless a test changes
    // it.
    SettingsForm form;
    for (const QString& field : SettingsRow::textFields())
        form.texts.insert(field, field + QStringLiteral("の値"));
    for (const QString& field : SettingsRow::switchFields())
        form.switches.insert(field, true);
    for (const QString& field : SettingsRow::numberFields())
        form.numbers.insert(field, 7);
    return form;
}

QString stored(const Database& db, const QString& field)
{
    // Reads the first row by rowid because store edits only that row; an empty table gives an
    // empty QString through value(0) rather than kNull.
    return columnValues(db, QStringLiteral("select %1 from 自社情報 order by rowid").arg(quoteIdentifier(field)))
        .value(0);
}

// Seven CRLF-terminated lines in the stored font format, in order face, size, bold, italic,
// underline, strikethrough and colour; used as the 顧客名フォント text in the round-trip test.
const QString kFontText = QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n"
                                         "下線 False\r\n取り消し線 False\r\nカラー 255\r\n");

} // namespace

// The settings row in the forms the settings window stores and shows, and the
// data reset, driven without a window.
class TestSettingsRow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyControlIsStoredInItsForm_data()
    {
        // Each row clears one text field of a filled form and names what store writes for it: an
        // empty string, the list's default word, or Null.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char16_t* field, const QString& expected) {
            QTest::newRow(QString::fromUtf16(field).toUtf8()) << QString::fromUtf16(field) << expected;
        };
        row(u"自社名", QString());
        row(u"自社情報", QString());
        row(u"年号", QStringLiteral("和暦"));
        row(u"税端数", QStringLiteral("四捨五入"));
        row(u"税区分", QStringLiteral("外税"));
        row(u"印刷用紙", QStringLiteral("A4白紙"));
        row(u"小数", QStringLiteral("使用しない"));
        row(u"行端数", QStringLiteral("四捨五入"));
        row(u"顧客リンクアプリ", kNull);
        row(u"顧客リンクパス", kNull);
        row(u"商品リンクアプリ", kNull);
        row(u"商品リンクパス", kNull);
        row(u"商品表示順", QStringLiteral("品名順"));
        row(u"支払条件", kNull);
        row(u"納期", kNull);
        row(u"有効期限", kNull);
        row(u"受渡場所", kNull);
        row(u"タイトル印字位置", kNull);
        row(u"印鑑タイトル1", QString());
        row(u"印鑑タイトル4", QString());
    }

    // Only the named field is cleared, so stored() shows store's rule for an empty control;
    // reading the row back then shows how each stored form is displayed.
    void emptyControlIsStoredInItsForm()
    {
        QFETCH(QString, field);
        QFETCH(QString, expected);
        TestDatabases dbs;
        SettingsForm form = filledForm();
        form.texts[field].clear();
        QVERIFY(SettingsRow::store(dbs.data, form));
        QCOMPARE(stored(dbs.data, field), expected);
        // Shown again, Null gives what the window shows for it.
        const std::optional<SettingsForm> shown = readValue(SettingsRow::read(dbs.data));
        QVERIFY(shown);
        const QString again = shown->texts.value(field);
        // A Null タイトル印字位置 is shown as 右, while every other Null comes back as an empty text and a
        // default word comes back as itself.
        if (field == u"タイトル印字位置")
            QCOMPARE(again, QStringLiteral("右"));
        else
            QCOMPARE(again, expected == kNull ? QString() : expected);
    }

    void switchesNumbersAndUnwrittenFields()
    {
        TestDatabases dbs;
        // Columns the window does not edit get values that differ from a fresh row, so whether
        // they survive the store is visible.
        exec(dbs.data, QStringLiteral("update 自社情報 set 商品区分自動登録 = 0, 最大見積書番号 = 41, 郵便番号辞書パス = 'x'"));
        SettingsForm form = filledForm();
        form.switches[QStringLiteral("税計算")] = false;
        form.switches[QStringLiteral("備考自動登録")] = false;
        // An unset number is stored as Null, unlike a cleared text, which may store a default
        // word.
        form.numbers[QStringLiteral("TopMargin")] = std::nullopt;
        form.numbers[QStringLiteral("白紙罫線色")] = std::nullopt;
        // A negative margin is stored as given, -30, with no clamping to zero.
        form.numbers[QStringLiteral("LeftMargin")] = -30;
        QVERIFY(SettingsRow::store(dbs.data, form));

        // store updates the existing row rather than adding a second one.
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from 自社情報")), QStringList{"1"});
        QCOMPARE(stored(dbs.data, QStringLiteral("税計算")), QStringLiteral("0"));
        QCOMPARE(stored(dbs.data, QStringLiteral("備考自動登録")), QStringLiteral("0"));
        // 顧客自動登録 keeps filledForm's true and is stored as 1, beside the 0 of the two switches
        // turned off.
        QCOMPARE(stored(dbs.data, QStringLiteral("顧客自動登録")), QStringLiteral("1"));
        QCOMPARE(stored(dbs.data, QStringLiteral("TopMargin")), kNull);
        QCOMPARE(stored(dbs.data, QStringLiteral("白紙罫線色")), kNull);
        QCOMPARE(stored(dbs.data, QStringLiteral("LeftMargin")), QStringLiteral("-30"));
        // Fields the window does not edit keep what they held.
        QCOMPARE(stored(dbs.data, QStringLiteral("商品区分自動登録")), QStringLiteral("0"));
        QCOMPARE(stored(dbs.data, QStringLiteral("最大見積書番号")), QStringLiteral("41"));
        // The test never writes Version, so 1.12 is what the test database carries and store
        // leaves it.
        QCOMPARE(stored(dbs.data, QStringLiteral("Version")), QStringLiteral("1.12"));
        QCOMPARE(stored(dbs.data, QStringLiteral("郵便番号辞書パス")), QStringLiteral("x"));

        // Null margins and colour show 0; stored again they are 0.
        const std::optional<SettingsForm> shown = readValue(SettingsRow::read(dbs.data));
        QVERIFY(shown);
        QCOMPARE(shown->numbers.value(QStringLiteral("TopMargin")), std::optional<qint64>(0));
        QCOMPARE(shown->switches.value(QStringLiteral("税計算")), false);
    }

    void emptyTableGetsOneRowAndOnlyTheFirstRowIsEdited()
    {
        TestDatabases dbs;
        // With no row at all, read gives no form rather than a form of defaults.
        exec(dbs.data, QStringLiteral("delete from 自社情報"));
        QVERIFY(!readValue(SettingsRow::read(dbs.data)));
        // store then inserts the one row; columns outside the form stay Null in it.
        QVERIFY(SettingsRow::store(dbs.data, filledForm()));
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select 自社名 from 自社情報")), QStringList{"自社名の値"});
        QCOMPARE(stored(dbs.data, QStringLiteral("商品区分自動登録")), kNull);
        QCOMPARE(stored(dbs.data, QStringLiteral("最大見積書番号")), kNull);

        // A second row added by hand must be left alone, since store matches only the first row by
        // rowid.
        exec(dbs.data, QStringLiteral("insert into 自社情報 (自社名) values ('二行目')"));
        SettingsForm form = filledForm();
        form.texts[QStringLiteral("自社名")] = QStringLiteral("一行目");
        QVERIFY(SettingsRow::store(dbs.data, form));
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select 自社名 from 自社情報 order by rowid")),
                 (QStringList{"一行目", "二行目"}));
    }

    void rowOfNullsShowsDefaults()
    {
        TestDatabases dbs;
        // A fresh TestDatabases row holds Nulls; read turns them into the values the window would
        // show.
        const std::optional<SettingsForm> shown = readValue(SettingsRow::read(dbs.data));
        QVERIFY(shown);
        QCOMPARE(shown->texts.value(QStringLiteral("年号")), QStringLiteral("和暦"));
        QCOMPARE(shown->texts.value(QStringLiteral("小数")), QStringLiteral("使用しない"));
        QCOMPARE(shown->texts.value(QStringLiteral("自社名")), QString());
        // Every switch reads as on when its column is Null; QVERIFY2 names the field that fails.
        for (const QString& field : SettingsRow::switchFields())
            QVERIFY2(shown->switches.value(field), qPrintable(field));
        QCOMPARE(shown->numbers.value(QStringLiteral("白紙罫線色")), std::optional<qint64>(0));
        // A Null font column gives no line list, for every font slot.
        for (const std::optional<QStringList>& font : shown->fonts)
            QVERIFY(!font);
    }

    void fontTextRoundTripsByteForByte_data()
    {
        QTest::addColumn<QString>("text");
        // The second row appends an eighth line, which must still read as seven entries and come
        // back unchanged; the third changes only the size text.
        QTest::newRow("seven lines") << kFontText;
        QTest::newRow("colour line holding a further line") << kFontText + QStringLiteral("右\r\n");
        QTest::newRow("name holding a blank") << QString(kFontText).replace(QStringLiteral("10.5"), QStringLiteral("12"));
    }

    void fontTextRoundTripsByteForByte()
    {
        QFETCH(QString, text);
        TestDatabases dbs;
        exec(dbs.data, QStringLiteral("update 自社情報 set 顧客名フォント = ?"), {text});
        // Two read-and-store passes: the first proves the text survives a store, the second that
        // storing what was read is stable; index 2 of fonts is the 顧客名フォント column.
        for (int store = 0; store < 2; ++store) {
            const std::optional<SettingsForm> shown = readValue(SettingsRow::read(dbs.data));
            QVERIFY(shown && shown->fonts[2]);
            // Seven entries even when the text has more lines, so the extra line is kept inside
            // the last entry.
            QCOMPARE(shown->fonts[2]->size(), 7);
            QVERIFY(SettingsRow::store(dbs.data, *shown));
            QCOMPARE(stored(dbs.data, QStringLiteral("顧客名フォント")), text);
        }
    }

    void fontDialogPresetFromTheRow_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QColor>("colour");
        // Default lines give 12 points, not bold, black; カラー 255 reads as red because the colour
        // value keeps red in its lowest byte; -1 counts as bold like True; lines with no readable
        // value leave the name empty, the size 0 and the colour invalid.
        QTest::newRow("default row") << FontRow::defaultLines() << "ＭＳ Ｐ明朝" << 12.0 << false << QColor(Qt::black);
        QTest::newRow("stored row") << QStringList{"フォント ＭＳ ゴシック", "サイズ 10.5", "太字 True", "斜体 False",
                                                   "下線 False", "取り消し線 False", "カラー 255"}
                                    << "ＭＳ ゴシック" << 10.5 << true << QColor(Qt::red);
        QTest::newRow("old yes value") << QStringList{"フォント A", "サイズ 9", "太字 -1", "斜体 0", "下線 0",
                                                      "取り消し線 0", "カラー 0"}
                                       << "A" << 9.0 << true << QColor(Qt::black);
        QTest::newRow("unreadable values left at the dialog's default")
            << QStringList{"フォント", "サイズ 大", "太字 ?", "斜体", "下線", "取り消し線", "カラー 赤"} << "" << 0.0 << false
            << QColor();
    }

    void fontDialogPresetFromTheRow()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, name);
        QFETCH(qreal, size);
        QFETCH(bool, bold);
        QFETCH(QColor, colour);
        const FontChoice preset = FontRow::preset(lines);
        QCOMPARE(preset.name, name);
        QCOMPARE(preset.pointSize, size);
        QCOMPARE(preset.bold, bold);
        QCOMPARE(preset.color, colour);
        // When a size was read, writing the preset back reproduces the size text as stored: mid(4)
        // skips the three-character key and its blank, so 10.5 stays 10.5 and 9 stays 9.
        if (preset.pointSize > 0)
            QCOMPARE(FontRow::lines(preset).at(1), QStringLiteral("サイズ ") + lines.at(1).mid(4));
    }

    void shortFontTextIsLikeNull()
    {
        TestDatabases dbs;
        // Two lines fall short of the seven a font needs, so read gives no font for index 0, the
        // 自社名フォント column.
        exec(dbs.data, QStringLiteral("update 自社情報 set 自社名フォント = ?"),
             {QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9\r\n")});
        const std::optional<SettingsForm> shown = readValue(SettingsRow::read(dbs.data));
        QVERIFY(shown);
        QVERIFY(!shown->fonts[0]);
        // Stored without that row, the field keeps its text.
        QVERIFY(SettingsRow::store(dbs.data, *shown));
        QCOMPARE(stored(dbs.data, QStringLiteral("自社名フォント")), QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9\r\n"));
    }

    void refusedWriteStoresNothing()
    {
        TestDatabases dbs;
        exec(dbs.data, QStringLiteral("update 自社情報 set 自社名 = '元の名'"));
        // The trigger aborts only an update that writes 印鑑タイトル4; store also writes 自社名 and 年号, so
        // their old values afterwards show that nothing of the failed store remains.
        exec(dbs.data, QStringLiteral("create trigger refuse before update of 印鑑タイトル4 on 自社情報 "
                                      "begin select raise(abort, 'refused by test'); end"));
        const DbResult r = SettingsRow::store(dbs.data, filledForm());
        QVERIFY(!r);
        // The engine's message is carried in engineText so the caller can show it.
        QVERIFY(r.engineText.contains(QStringLiteral("refused by test")));
        QCOMPARE(stored(dbs.data, QStringLiteral("自社名")), QStringLiteral("元の名"));
        QCOMPARE(stored(dbs.data, QStringLiteral("年号")), kNull);
    }

    void resetLeavesWhatItShould()
    {
        TestDatabases dbs;
        // After the reset, master and quotation tables are empty, code rows keep their keys with
        // sname cleared, hints and the work database keep their rows, and 自社情報 is one fresh row.
        fillEveryTable(dbs);
        QVERIFY(resetData(dbs.data));

        for (const char* table : {"顧客マスタ", "商品マスタ", "見積書", "見積書ヘッダ", "表紙情報"})
            QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))),
                     QStringList{"0"});
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from コードマスタ where sname is not null")),
                 QStringList{"0"});
        // Row counts must match those fillEveryTable recorded before the reset.
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from コードマスタ")), codeRows);
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from ClHint")), hintRows);
        // w顧客マスタ still holds the row fillEveryTable put there, so the reset leaves the work
        // database alone.
        QCOMPARE(columnValues(dbs.work, QStringLiteral("select count(*) from w顧客マスタ")), QStringList{"1"});

        QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from 自社情報")), QStringList{"1"});
        // In the fresh row every switch is 1 except 税計算, which stays Null.
        for (const QString& field : SettingsRow::switchFields())
            QCOMPARE(stored(dbs.data, field), field == u"税計算" ? kNull : QStringLiteral("1"));
        for (const char* field : {"商品区分自動登録", "最大見積書番号", "Version", "LastUpdate", "自社名", "自社名フォント",
                                  "顧客リンクアプリ", "印鑑タイトル1"})
            QCOMPARE(stored(dbs.data, QString::fromUtf8(field)), kNull);
    }

    void failedResetRollsEverythingBack()
    {
        TestDatabases dbs;
        fillEveryTable(dbs);
        // The reset inserts a fresh 自社情報 row and this trigger refuses that insert, so the reset
        // fails after its deletes; every table still holding its single row shows those deletes
        // were rolled back.
        exec(dbs.data, QStringLiteral("create trigger refuse before insert on 自社情報 "
                                      "begin select raise(abort, 'refused by test'); end"));
        const DbResult r = resetData(dbs.data);
        QVERIFY(!r);
        QVERIFY(r.engineText.contains(QStringLiteral("refused by test")));
        for (const char* table : {"顧客マスタ", "商品マスタ", "見積書", "見積書ヘッダ", "表紙情報", "自社情報"})
            QCOMPARE(columnValues(dbs.data, QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))),
                     QStringList{"1"});
        // A reset clears sname to Null, so 即日 shows the code row was restored as well.
        QCOMPARE(columnValues(dbs.data, QStringLiteral("select sname from コードマスタ where kcode = '納期' and code = '01'")),
                 QStringList{"即日"});
        // Version 1.12 survives, so the old 自社情報 row was not replaced.
        QCOMPARE(stored(dbs.data, QStringLiteral("Version")), QStringLiteral("1.12"));
    }

private:
    // Counts taken after fillEveryTable, for resetLeavesWhatItShould to compare against after the
    // reset.
    QStringList codeRows;
    QStringList hintRows;

    void fillEveryTable(TestDatabases& dbs)
    {
        exec(dbs.data, QStringLiteral("insert into 顧客マスタ (顧客名) values ('顧客')"));
        exec(dbs.data, QStringLiteral("insert into 商品マスタ (名称) values ('商品')"));
        exec(dbs.data, QStringLiteral("insert into 見積書ヘッダ (伝票番号) values (1)"));
        exec(dbs.data, QStringLiteral("insert into 見積書 (伝票番号, 行番号) values (1, 1)"));
        exec(dbs.data, QStringLiteral("insert into 表紙情報 (テンプレート名) values ('表紙')"));
        // insert or replace, because the fresh database may already hold a row with the same key.
        exec(dbs.data, QStringLiteral("insert or replace into コードマスタ (kcode, code, sname) values ('納期', '01', '即日')"));
        exec(dbs.data, QStringLiteral("insert or replace into ClHint (FormName, CtlName, Contents) values ('Frm設定', 'cmdHint', 'ヒント')"));
        exec(dbs.work, QStringLiteral("insert into w顧客マスタ (顧客名) values ('作業')"));
        codeRows = columnValues(dbs.data, QStringLiteral("select count(*) from コードマスタ"));
        hintRows = columnValues(dbs.data, QStringLiteral("select count(*) from ClHint"));
    }
};

// These tests show no window, so a GUI-less test application is enough.
QTEST_GUILESS_MAIN(TestSettingsRow)
#include "tst_settings_row.moc"
