/*
 * Starts the main window over seeded databases and checks what it sets up and how it resets.
 * Startup must give the blank 100-line detail work table, the quotation number, fonts and lists
 * from 自社情報 and コードマスタ, settings-driven date and number formats and layout, and the detail grid's
 * columns. Other tests call Clear見積書, AddCmb顧客名, SetDD and Clear明細ワーク directly, some after
 * failures forced by a dropped table or an aborting trigger. One checks that the lists follow
 * changes made through another connection. expect(true) is called on the scripted presenter before
 * each action that must show a message, and shown() and unexpected() are counted afterwards.
 */
#include "core/Globals.h"
#include "core/Read自社情報.h"
#include "platform/text/Twips.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"
#include "workspace/Ovrelta.h"

#include <QLabel>
#include <QTest>

#include <functional>

namespace {

using Started = StartedOvrelta;

// This is an update, so only an existing コードマスタ row for that kind and code is renamed; a missing
// one is not created.
void setCode(const Database& db, const QString& kind, const QString& code, const QVariant& name)
{
    exec(db, QStringLiteral("update コードマスタ set sname = ? where kcode = ? and code = ?"), {name, kind, code});
}

// Fails with the line and field when w明細 is not 100 blank lines numbered 1 to 100.
bool sheetIsBlank(const Database& work, QString* why)
{
    // Walks w明細 in rowid order, skipping column 0, the rowid. Each line's 行番号 must equal its
    // position n; 非課税, 小計 and Bold must be a non-null 0; every other field must be null. The
    // callback returns false at the first bad field, with why naming it. Otherwise why gives the
    // count and only exactly 100 lines pass, so an extra line reports "101 lines".
    int n = 0;
    bool blank = true;
    require(work.eachRow(QStringLiteral("select rowid, * from w明細 order by rowid"), {},
                         [&](const DbRow& r) {
                             ++n;
                             for (int i = 1; i < r.columnCount(); ++i) {
                                 const QString field = r.columnName(i);
                                 const QVariant v = r.value(i);
                                 const bool ok = field == u"行番号" ? v.toInt() == n
                                     : (field == u"非課税" || field == u"小計" || field == u"Bold")
                                     ? !v.isNull() && v.toInt() == 0
                                     : v.isNull();
                                 if (!ok) {
                                     *why = QStringLiteral("line %1 field %2 holds '%3'").arg(n).arg(field, v.toString());
                                     blank = false;
                                     return false;
                                 }
                             }
                             return true;
                         }),
            "read w明細");
    if (!blank)
        return false;
    *why = QStringLiteral("%1 lines").arg(n);
    return n == 100;
}

void dirtyTheWorkspace(Started& s)
{
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '', 品種 = 'x', 数量 = 10000, 金額 = 10000, 非課税 = 1, "
                                "小計 = 1, 備考 = '' where 行番号 <= 3"));
    exec(dbWork, QStringLiteral("insert into w明細 (行番号, 名称) values (101, 'extra')"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.find<TextField>("txtNo")->setText(QStringLiteral("17"));
    s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("甲社"));
    s.find<EditableCombo>("cmb敬称")->setText(QStringLiteral("御中"));
    s.find<TextField>("txt件名")->setText(QStringLiteral("件名"));
    s.find<EditableCombo>("cmb納期")->setText(QStringLiteral("即納"));
    s.find<MemoField>("txtメモ")->setText(QStringLiteral("memo"));
    s.find<MemoField>("txt顧客情報")->setText(QStringLiteral("住所"));
    s.find<NumberEdit>("num合計")->setValue(Money::fromUnits(5));
    s.find<DateEdit>("dt日付")->setDate(QDate(2001, 2, 3));
    exec(dbData, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('新顧客', 'しん')"));
    setCode(dbData, QStringLiteral("納期"), QStringLiteral("05"), QStringLiteral("新納期"));
}

} // namespace

class TestOvreltaSetup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpLaysOutAnEmptyQuotation();
    void clearing_data();
    void clearing();
    void customerListsFollowTheTable_data();
    void customerListsFollowTheTable();
    void formInitFollowsTheSettings_data();
    void formInitFollowsTheSettings();
    void sheetColumnsAsDesigned();
    void setDDRebuildsItsKind_data();
    void setDDRebuildsItsKind();
    void failedRebuildLeavesTheTableWhole();
    void aDroppedDropDownTableIsReportedOnce();
    void listsFollowEveryChangeOfTheirSources();
};

void TestOvreltaSetup::startUpLaysOutAnEmptyQuotation()
{
    Started s([](const Database& db) {
        // Each font setting is CRLF-separated name-value text. The first is complete and is
        // expected to give a bold, struck-out face of 12 points, coloured red. The second has an
        // empty size and colour x, so the label must fall back to the window's pixel size and text
        // colour while keeping its italic.
        exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 41, 印刷用紙 = 'B5白紙', 自社名 = '株式会社テスト', "
                                "自社情報 = '東京都', 印鑑タイトル1 = '承認', 印鑑タイトル4 = '担当', "
                                "自社名フォント = ?, 自社情報フォント = ?"),
             {QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 11.5\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                             "取り消し線 True\r\nカラー 255\r\n"),
              QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ \r\n太字 False\r\n斜体 True\r\n下線 False\r\n"
                             "取り消し線 False\r\nカラー x\r\n")});
        setCode(db, QStringLiteral("有効期限"), QStringLiteral("01"), QStringLiteral("１ヶ月"));
        // An empty name stays in the list as an empty item, as the items check below expects.
        setCode(db, QStringLiteral("有効期限"), QStringLiteral("02"), QString(""));
        setCode(db, QStringLiteral("有効期限"), QStringLiteral("04"), QStringLiteral("３ヶ月"));
        setCode(db, QStringLiteral("品種"), QStringLiteral("01"), QStringLiteral("鋼材"));
        setCode(db, QStringLiteral("品種"), QStringLiteral("02"), QStringLiteral("木材"));
        // The null-named customer is left out of both lists, and 乙社 (おつしゃ) comes before 甲社 (こうしゃ)
        // by reading.
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('甲社', 'こうしゃ'), "
                                "('乙社', 'おつしゃ'), (null, 'あ')"));
    });
    QVERIFY(s.loaded);
    // Startup with these settings must show no message.
    QCOMPARE(s.presenter.shown().size(), 0);

    QString why;
    QVERIFY2(sheetIsBlank(dbWork, &why), qPrintable(why));
    auto* grid = s.find<SheetGrid>("Grid明細");
    QCOMPARE(grid->rowCount(), 100);
    QCOMPARE(grid->text(99, 0), QStringLiteral("100"));
    QCOMPARE(grid->currentRow(), 0);

    // One past the stored maximum: 41 + 1 = 42.
    QCOMPARE(s.find<TextField>("txtNo")->text(), QStringLiteral("42"));
    QCOMPARE(s.find<DateEdit>("dt日付")->date(), std::optional<QDate>(QDate::currentDate()));
    QCOMPARE(s.find<EditableCombo>("cmb敬称")->text(), QStringLiteral("様"));
    QCOMPARE(s.find<EditableCombo>("cmb敬称")->items(),
             QStringList({QStringLiteral("様"), QStringLiteral("御中"), QStringLiteral("殿")}));
    QCOMPARE(s.find<ChoiceCombo>("cmb用紙選択")->text(), QStringLiteral("B5白紙"));
    QCOMPARE(s.find<TextField>("txt印鑑(0)")->text(), QStringLiteral("承認"));
    QCOMPARE(s.find<TextField>("txt印鑑(1)")->text(), QString());
    QCOMPARE(s.find<TextField>("txt印鑑(3)")->text(), QStringLiteral("担当"));
    QCOMPARE(s.find<QLabel>("lbl自社名")->text(), QStringLiteral("株式会社テスト"));
    QCOMPARE(s.find<QLabel>("lbl自社情報")->text(), QStringLiteral("東京都"));
    const QFont name = s.find<QLabel>("lbl自社名")->font();
    QCOMPARE(name.family(), QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(name.pointSize(), 12); // 11.5 points round to 12 (halves to even)
    QVERIFY(name.bold() && name.strikeOut() && !name.italic());
    QCOMPARE(s.find<QLabel>("lbl自社名")->palette().color(QPalette::WindowText), QColor(Qt::red));
    const QLabel* details = s.find<QLabel>("lbl自社情報");
    QCOMPARE(details->font().pixelSize(), s.window->font().pixelSize());
    QVERIFY(details->font().italic());
    QCOMPARE(details->palette().color(QPalette::WindowText), s.window->palette().color(QPalette::WindowText));
    // Each amount box holds no value and shows no text, not even 0.
    for (const char* amount : {"num見積金額", "num税抜計", "num調整額", "num消費税", "num合計"})
        QVERIFY2(!s.find<NumberEdit>(amount)->value() && s.find<NumberEdit>(amount)->text().isEmpty(), amount);

    const QStringList customers = {QStringLiteral("乙社"), QStringLiteral("甲社")};
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), customers);
    QCOMPARE(s.find<EditableCombo>("cmb履歴顧客名")->items(), customers);
    QCOMPARE(s.find<EditableCombo>("cmb有効期限")->items(),
             QStringList({QStringLiteral("１ヶ月"), QString(), QStringLiteral("３ヶ月")}));
    QCOMPARE(s.find<EditableCombo>("cmb有効期限")->text(), QString());
    QVERIFY(s.find<EditableCombo>("cmb納期")->items().isEmpty());

    // All 99 rows of the 品種 reference model are present, and row 1 holds 木材, the name set for code
    // 02.
    QCOMPARE(s.find<WorkTableModel>("dat品種参照")->rowCount(), 99);
    QCOMPARE(s.find<WorkTableModel>("dat品種参照")->value(1, 0).toString(), QStringLiteral("木材"));
    QCOMPARE(s.find<WorkTableModel>("dat履歴")->rowCount(), 0);
    QCOMPARE(s.find<TextField>("txt登録数")->text(), QString());
    // The history period starts with no dates.
    QVERIFY(!s.find<DateEdit>("txt開始")->date() && !s.find<DateEdit>("txt終了")->date());

    QCOMPARE(grid->namedStyle(QStringLiteral("SyokeiLine")).backColor, QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(s.window->focusWidget(), s.find<QWidget>("cmb顧客名"));
}

void TestOvreltaSetup::clearing_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("full") << true;
    QTest::newRow("short, before a recall") << false;
}

void TestOvreltaSetup::clearing()
{
    QFETCH(bool, full);
    Started s([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 7")); });
    dirtyTheWorkspace(s);

    s.window->Clear見積書(full);
    QString why;
    QVERIFY2(sheetIsBlank(dbWork, &why), qPrintable(why));
    QCOMPARE(s.find<SheetGrid>("Grid明細")->rowCount(), 100);
    // A full clear takes 7 + 1 = 8 from 自社情報; a short one keeps the typed 17.
    QCOMPARE(s.find<TextField>("txtNo")->text(), full ? QStringLiteral("8") : QStringLiteral("17"));
    QCOMPARE(s.find<DateEdit>("dt日付")->date(), std::optional<QDate>(QDate::currentDate()));
    QCOMPARE(s.find<EditableCombo>("cmb敬称")->text(), QStringLiteral("様"));
    for (const char* text : {"cmb顧客名", "cmb納期"})
        QCOMPARE(s.find<EditableCombo>(text)->text(), QString());
    QCOMPARE(s.find<TextField>("txt件名")->text(), QString());
    QCOMPARE(s.find<MemoField>("txtメモ")->text(), QString());
    QCOMPARE(s.find<MemoField>("txt顧客情報")->text(), QString());
    QVERIFY(!s.find<NumberEdit>("num合計")->value());
    // Only a full clear must show the customer and 納期 name added after start.
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items().contains(QStringLiteral("新顧客")), full);
    QCOMPARE(s.find<EditableCombo>("cmb納期")->items().contains(QStringLiteral("新納期")), full);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestOvreltaSetup::customerListsFollowTheTable_data()
{
    QTest::addColumn<bool>("nullNamedRow");
    QTest::addColumn<QStringList>("items");
    // After every customer row is deleted, having no row at all leaves the lists as they were,
    // while a single null-named row empties them.
    QTest::newRow("no customer row: the lists keep their names") << false << QStringList({QStringLiteral("甲社")});
    QTest::newRow("only a Null name: the lists are emptied") << true << QStringList();
}

void TestOvreltaSetup::customerListsFollowTheTable()
{
    QFETCH(bool, nullNamedRow);
    QFETCH(QStringList, items);
    Started s([](const Database& db) {
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('甲社', 'こうしゃ')"));
    });
    // The rows go after start, so the lists still hold 甲社 when AddCmb顧客名 runs.
    exec(dbData, QStringLiteral("delete from 顧客マスタ"));
    if (nullNamedRow)
        exec(dbData, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values (null, 'あ')"));

    s.window->AddCmb顧客名();
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), items);
    QCOMPARE(s.find<EditableCombo>("cmb履歴顧客名")->items(), items);
}

void TestOvreltaSetup::formInitFollowsTheSettings_data()
{
    QTest::addColumn<QVariant>("era");
    QTest::addColumn<QVariant>("decimals");
    QTest::addColumn<QVariant>("tax");
    QTest::addColumn<bool>("eraDates");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");

    const QString whole = QStringLiteral("#,###");
    const QString standard = QStringLiteral("Standard");
    // Null settings count as era dates, whole-number formats and tax on. Among these rows only
    // null or 和暦 gives era dates, and tax is off only for 0, as taxOn computes below.
    QTest::newRow("defaults: era, no decimals, tax on") << QVariant() << QVariant() << QVariant() << true << whole << whole;
    QTest::newRow("和暦 数量+単価 tax off") << QVariant("和暦") << QVariant("数量+単価") << QVariant(0) << true << standard << standard;
    QTest::newRow("西暦 数量") << QVariant("西暦") << QVariant("数量") << QVariant(1) << false << standard << whole;
    QTest::newRow("any other era text 単価") << QVariant("x") << QVariant("単価") << QVariant(-1) << false << whole << standard;
    // Only the half-width plus in 数量+単価 turns on decimals for both columns.
    QTest::newRow("full-width plus is no setting") << QVariant("和暦") << QVariant("数量＋単価") << QVariant(0) << true << whole << whole;
    QTest::newRow("しない") << QVariant("西暦") << QVariant("しない") << QVariant() << false << whole << whole;
}

void TestOvreltaSetup::formInitFollowsTheSettings()
{
    QFETCH(QVariant, era);
    QFETCH(QVariant, decimals);
    QFETCH(QVariant, tax);
    QFETCH(bool, eraDates);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    Started s([&](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 年号 = ?, 小数 = ?, 税計算 = ?"), {era, decimals, tax});
    });
    QVERIFY(s.loaded);

    auto* date = s.find<DateEdit>("dt日付");
    QCOMPARE(date->format(), eraDates ? QStringLiteral("gggee年mm月dd日") : QStringLiteral("yyyy年mm月dd日"));
    QCOMPARE(date->calendarTitleFormat(), eraDates ? QStringLiteral("gggee年mm月") : QStringLiteral("yyyy年mm月"));
    // With era dates the date box starts at 9900 twips and ends at 9900 + 2235 = 12135; otherwise
    // it runs from 10500 to 10500 + 1755 = 12255. The width is the converted right edge minus x,
    // so rounding is taken once at each edge.
    QCOMPARE(date->x(), twips(eraDates ? 9900 : 10500));
    QCOMPARE(date->width(), twips(eraDates ? 9900 + 2235 : 10500 + 1755) - date->x());
    QCOMPARE(s.find<SheetGrid>("Grid履歴リスト")->columnFormat(2),
             eraDates ? QStringLiteral("gee/mm/dd") : QStringLiteral("yyyy/mm/dd"));
    auto* start = s.find<DateEdit>("txt開始");
    auto* end = s.find<DateEdit>("txt終了");
    for (DateEdit* period : {start, end}) {
        QCOMPARE(period->format(), eraDates ? QStringLiteral("ggg ee年mm月dd日") : QStringLiteral("yyyy/mm/dd"));
        QCOMPARE(period->calendarTitleFormat(), eraDates ? QStringLiteral("ggg ee年 mm月") : QStringLiteral("yyyy年 mm月"));
    }
    QCOMPARE(start->x(), twips(5085));
    QCOMPARE(start->width(), twips(5085 + (eraDates ? 2370 : 1590)) - twips(5085));
    QCOMPARE(end->x(), twips(eraDates ? 7800 : 7140));
    QCOMPARE(s.find<QLabel>("Label1")->x(), twips(eraDates ? 7530 : 6810));
    QVERIFY(!date->text().isEmpty());
    // An era date starts with its era name, a Western one with a digit.
    QCOMPARE(!date->text().at(0).isDigit(), eraDates);
    // The whole date is in view, the year included, with the cursor at its end.
    date->setDate(QDate(2028, 12, 28));
    QVERIFY(QTest::qWaitForWindowExposed(s.window));
    date->setCursorPosition(int(date->text().size()));
    date->repaint();
    QCOMPARE(date->cursorPositionAt(QPoint(1, date->height() / 2)), 0);

    auto* grid = s.find<SheetGrid>("Grid明細");
    QCOMPARE(grid->columnFormat(4), quantity);
    QCOMPARE(grid->columnFormat(6), price);
    QCOMPARE(grid->columnFormat(7), QStringLiteral("#,###"));

    // Tax is on when the setting is null or any nonzero value, -1 included; only the tax fields
    // follow it, and the totals stay enabled.
    const bool taxOn = tax.isNull() || tax.toInt() != 0;
    for (const char* field : {"Lbl消費税", "lbl税抜計", "num税抜計", "num消費税"})
        QVERIFY2(s.find<QWidget>(field)->isEnabled() == taxOn, field);
    for (const char* field : {"num調整額", "num合計", "num見積金額"})
        QVERIFY2(s.find<QWidget>(field)->isEnabled(), field);
}

void TestOvreltaSetup::sheetColumnsAsDesigned()
{
    Started s;
    auto* grid = s.find<SheetGrid>("Grid明細");
    const QStringList captions = {QStringLiteral("No"), QStringLiteral("品　　　　名"), QStringLiteral("品　種"),
                                  QStringLiteral("寸法および規格"), QStringLiteral("数　量"), QStringLiteral("単位"),
                                  QStringLiteral("単　価"), QStringLiteral("金　額")};
    // Designed widths in twips with their fractions kept; each is converted with twips() before
    // comparing.
    const double widths[] = {500, 3700, 1065.26, 1785.26, 1049.953, 975.1182, 1349.858, 1340};
    for (int c = 0; c < 8; ++c) {
        QVERIFY(grid->isColumnVisible(c));
        QCOMPARE(grid->columnCaption(c), captions.at(c));
        QCOMPARE(grid->columnWidth(c), twips(widths[c]));
    }
    QCOMPARE(grid->columnCaption(11), QStringLiteral("備　考"));
    QCOMPARE(grid->columnWidth(11), twips(1890.142));
    // Columns 8 to 10 exist but are hidden.
    for (int c : {8, 9, 10})
        QVERIFY(!grid->isColumnVisible(c));
    QCOMPARE(grid->columnAlignment(0), Qt::AlignHCenter);
    QCOMPARE(grid->columnAlignment(4), Qt::AlignRight);
    QCOMPARE(grid->columnAlignment(5), Qt::AlignHCenter);
    QCOMPARE(grid->columnAlignment(7), Qt::AlignRight);

    QVERIFY(grid->isColumnReadOnly(0));
    // Columns 0 and 1 stay fixed. Column 1 belongs to the first split and column 11 to the second,
    // which has no record selectors. Column 0 is read-only, and the current column starts at 1.
    QCOMPARE(grid->frozenColumns(), QList<int>({0, 1}));
    QCOMPARE(grid->splitCount(), 2);
    QVERIFY(grid->isColumnInSplit(1, 0) && grid->isColumnInSplit(11, 1) && !grid->isColumnInSplit(0, 1));
    QVERIFY(grid->recordSelectors(0) && !grid->recordSelectors(1));
    QCOMPARE(grid->currentColumn(), 1);
}

void TestOvreltaSetup::setDDRebuildsItsKind_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("order");
    QTest::addColumn<QStringList>("rebuilt");

    // すべて rebuilds all five reference tables; a single kind rebuilds only its own, and an empty or
    // unknown kind rebuilds none.
    QTest::newRow("all, products by name") << "すべて" << "品名順"
                                           << QStringList({"w商品参照", "w品種参照", "w規格参照", "w単位参照", "w備考参照"});
    QTest::newRow("products by reading") << "商品" << "ふりがな順" << QStringList({"w商品参照"});
    QTest::newRow("one code kind") << "単位" << "品名順" << QStringList({"w単位参照"});
    QTest::newRow("empty text") << "" << "品名順" << QStringList();
    QTest::newRow("unknown kind") << "顧客" << "品名順" << QStringList();
}

void TestOvreltaSetup::setDDRebuildsItsKind()
{
    QFETCH(QString, kind);
    QFETCH(QString, order);
    QFETCH(QStringList, rebuilt);
    Started s;
    // The new order is written to 自社情報 and read back into the live settings before SetDD runs.
    exec(dbData, QStringLiteral("update 自社情報 set 商品表示順 = ?"), {order});
    // Three products, one with a null price; their reading order (あんかー, ざがね, ぼると) differs from
    // their name order (アンカー, ボルト, 座金).
    exec(dbData, QStringLiteral("insert into 商品マスタ (名称, ふりがな, 単価) values ('ボルト', 'ぼると', 1200000), "
                                "('アンカー', 'あんかー', 0), ('座金', 'ざがね', null)"));
    // Code 02 of each code kind is renamed 新, so a rebuilt table shows 新 in row 1 and an untouched
    // one does not contain it.
    for (const char* k : {"品種", "規格", "単位", "備考"})
        setCode(dbData, QString::fromUtf8(k), QStringLiteral("02"), QStringLiteral("新"));
    setLiveSettings(readValue(Read自社情報(liveSettings())));
    s.window->SetDD(kind);

    const QStringList tables = {"w商品参照", "w品種参照", "w規格参照", "w単位参照", "w備考参照"};
    const auto* products = s.find<WorkTableModel>("dat商品参照");
    for (const QString& table : tables) {
        QStringList names;
        if (table == u"w商品参照") {
            for (int row = 0; row < products->rowCount(); ++row)
                names << products->value(row, 0).toString();
        } else {
            names = columnValues(dbWork, QStringLiteral("select sname from %1 order by rowid").arg(table));
        }
        if (!rebuilt.contains(table)) {
            // A product model that SetDD did not rebuild must still be empty, since the products
            // were added after start.
            QVERIFY2(table == u"w商品参照" ? names.isEmpty() : !names.contains(QStringLiteral("新")), qPrintable(table));
        } else if (table == u"w商品参照") {
            QCOMPARE(names, order == u"品名順"
                                ? QStringList({QStringLiteral("アンカー"), QStringLiteral("ボルト"), QStringLiteral("座金")})
                                : QStringList({QStringLiteral("アンカー"), QStringLiteral("座金"), QStringLiteral("ボルト")}));
        } else {
            QCOMPARE(names.size(), 99);
            QCOMPARE(names.at(1), QStringLiteral("新"));
        }
    }
    if (rebuilt.contains(QStringLiteral("w商品参照"))) {
        QCOMPARE(s.find<WorkTableModel>("dat商品参照")->rowCount(), 3);
        // ボルト is row 1 by name and row 2 by reading, and its price column 4 must display 120.
        QCOMPARE(s.find<WorkTableModel>("dat商品参照")->displayText(order == u"品名順" ? 1 : 2, 4), QStringLiteral("120"));
    }
}

void TestOvreltaSetup::failedRebuildLeavesTheTableWhole()
{
    Started s;
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'kept' where 行番号 = 1"));
    exec(dbWork, QStringLiteral("create trigger work.refuse50 before insert on w明細 when new.行番号 = 50 "
                                "begin select raise(abort, 'disk full'); end"));
    exec(dbData, QStringLiteral("insert into 商品マスタ (名称) values ('新商品')"));
    exec(dbWork, QStringLiteral("create trigger work.refuseUnit before insert on w単位参照 "
                                "begin select raise(abort, 'disk full'); end"));

    s.presenter.expect(true);
    s.window->Clear明細ワーク();
    // Exactly one message, carrying the trigger's text, must be shown.
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("disk full")));
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w明細")).toInt(), 100);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select 名称 from w明細 where 行番号 = 1")).toString(), QStringLiteral("kept"));
    QCOMPARE(s.find<SheetGrid>("Grid明細")->text(0, 1), QStringLiteral("kept"));

    s.presenter.expect(true);
    // The unit table's trigger makes this rebuild fail too, and a second message appears. The
    // product model is still rebuilt, and both code tables keep their 99 rows.
    s.window->SetDD(QStringLiteral("すべて"));
    QCOMPARE(s.presenter.shown().size(), 2);
    QCOMPARE(s.find<WorkTableModel>("dat商品参照")->rowCount(), 1);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w品種参照")).toInt(), 99);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from w単位参照")).toInt(), 99);
    QCOMPARE(s.presenter.unexpected(), 0);
}

// One damaged drop-down table neither keeps the others stale nor brings its
// error back at every clear.
void TestOvreltaSetup::aDroppedDropDownTableIsReportedOnce()
{
    Started s;
    // Dropping w規格参照 must fail SetDD すべて for that kind only: the message names the table, and the
    // product and unit tables are still rebuilt.
    exec(dbWork, QStringLiteral("drop table w規格参照"));
    exec(dbData, QStringLiteral("insert into 商品マスタ (名称) values ('新商品')"));
    setCode(dbData, QStringLiteral("単位"), QStringLiteral("02"), QStringLiteral("新"));

    s.presenter.expect(true);
    s.window->SetDD(QStringLiteral("すべて"));
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("w規格参照")));
    QCOMPARE(s.find<WorkTableModel>("dat商品参照")->rowCount(), 1);
    QCOMPARE(s.find<WorkTableModel>("dat商品参照")->value(0, 0).toString(), QStringLiteral("新商品"));
    // Offset 1 reads the second row, the one renamed 新.
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select sname from w単位参照 order by rowid limit 1 offset 1")).toString(),
             QStringLiteral("新"));

    // A second SetDD and a full clear must not repeat the message, so shown() stays at 1.
    s.window->SetDD(QStringLiteral("すべて"));
    s.window->Clear見積書(true);
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.unexpected(), 0);
}

// The lists show what a full rebuild gives after every kind of change, by
// this connection or another one, and after a change of the product order.
void TestOvreltaSetup::listsFollowEveryChangeOfTheirSources()
{
    Started s;
    exec(dbData, QStringLiteral("update 自社情報 set 商品表示順 = 'ふりがな順'"));
    // Reads 自社情報 back into the live settings so the ふりがな順 order applies.
    setLiveSettings(readValue(Read自社情報(liveSettings())));
    const auto products = [&] {
        QStringList names;
        const auto* model = s.find<WorkTableModel>("dat商品参照");
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->value(row, 0).toString();
        return names;
    };
    // Each clear also requires both customer combos to hold the same items.
    const auto clear = [&] {
        s.window->Clear見積書(true);
        QCOMPARE(s.find<EditableCombo>("cmb履歴顧客名")->items(), s.find<EditableCombo>("cmb顧客名")->items());
    };

    exec(dbData, QStringLiteral("insert into 商品マスタ (名称, ふりがな) values ('ボルト', 'ぼると')"));
    exec(dbData, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('乙社', 'おつしゃ')"));
    clear();
    QCOMPARE(products(), QStringList({QStringLiteral("ボルト")}));
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), QStringList({QStringLiteral("乙社")}));

    {
        const QString name = QStringLiteral("other");
        // A second named connection to the same data and work files writes rows and a code name
        // and is closed before the clear, so the window must see changes it did not make itself.
        QVERIFY(DbConnection::open(name, s.folder.dataPath(), s.folder.workPath(), {}, {}));
        const Database other(name, QStringLiteral("main"));
        exec(other, QStringLiteral("insert into 商品マスタ (名称, ふりがな) values ('アンカー', 'あんかー')"));
        exec(other, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('甲社', 'こうしゃ')"));
        setCode(other, QStringLiteral("品種"), QStringLiteral("01"), QStringLiteral("鋼材"));
        DbConnection::close(name);
    }
    clear();
    QCOMPARE(products(), QStringList({QStringLiteral("アンカー"), QStringLiteral("ボルト")}));
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), QStringList({QStringLiteral("乙社"), QStringLiteral("甲社")}));
    QCOMPARE(s.find<WorkTableModel>("dat品種参照")->value(0, 0).toString(), QStringLiteral("鋼材"));

    // ボルト now reads あ, which sorts before あんかー, so it moves ahead of アンカー; 甲社 at か still follows
    // 乙社 at おつしゃ.
    exec(dbData, QStringLiteral("update 商品マスタ set ふりがな = 'あ' where 名称 = 'ボルト'"));
    exec(dbData, QStringLiteral("update 顧客マスタ set ふりがな = 'か' where 顧客名 = '甲社'"));
    clear();
    QCOMPARE(products(), QStringList({QStringLiteral("ボルト"), QStringLiteral("アンカー")}));
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), QStringList({QStringLiteral("乙社"), QStringLiteral("甲社")}));

    // A price change must reach the product model too: ボルト, now row 0, shows 5000 in column 4.
    exec(dbData, QStringLiteral("update 商品マスタ set 単価 = 5000 where 名称 = 'ボルト'"));
    exec(dbData, QStringLiteral("delete from 顧客マスタ where 顧客名 = '乙社'"));
    clear();
    QCOMPARE(s.find<WorkTableModel>("dat商品参照")->value(0, 4).toLongLong(), 5000);
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->items(), QStringList({QStringLiteral("甲社")}));

    // Switching to 品名順 puts アンカー before ボルト by name.
    exec(dbData, QStringLiteral("update 自社情報 set 商品表示順 = '品名順'"));
    setLiveSettings(readValue(Read自社情報(liveSettings())));
    clear();
    QCOMPARE(products(), QStringList({QStringLiteral("アンカー"), QStringLiteral("ボルト")}));
}

QTEST_MAIN(TestOvreltaSetup)
#include "tst_ovrelta_setup.moc"
