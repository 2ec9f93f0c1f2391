/*
 * Drives the quotation main window through its header controls and checks widget texts, the work
 * table w明細 and the data database after each step. Each test builds a fresh Window over a started
 * fixture whose database a callback prepares, by default with three customers and three products.
 * The test then types, clicks or calls the window's Receive methods, and reads back texts, stored
 * rows and the messages the presenter recorded. The product-search tests drive the search
 * component's modal dialog with steps queued before the click, and cleanup unloads the loaded
 * components after every test.
 */
#include "core/Globals.h"
#include "core/Hint.h"
#include "lookup/api/ComponentLoader.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/SheetEntry.h"

#include <QApplication>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The three customers cover each look-up case: 甲社 has information and an honorific, 乙社 information
// without an honorific, 丙社 an honorific without information. Among the products, A製品 is marked
// exempt (-1) and C製品 has neither price nor spec. Stored money carries a factor of 10000, as
// singlePick shows with 20000 × 12345000 giving 24690000 against a total of fromUnits(2469);
// 12345000 is therefore 1234.5.
void addCustomersAndProducts(const Database& db)
{
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, 敬称) values "
                            "('甲社', '〒100-0005\r\n東京都千代田区丸の内', '御中'), ('乙社', '大阪府', null),"
                            "('丙社', null, '様')"));
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                            "('A製品', '金物', 'M8', '個', 12345000, -1, 'えーせいひん'),"
                            "('B製品', '金物', 'M10', '本', 500000, 0, 'びーせいひん'),"
                            "('C製品', '塗料', null, '缶', null, 0, 'しーせいひん')"));
}

// One row of w明細 as stored, by line number.
QVariantMap storedLine(int line)
{
    QVariantMap values;
    // The one matching row is copied field by field into the map, and the callback returns false
    // after the copy. A line that does not exist leaves the map empty, so every value read from it
    // is null.
    ignoreResult(dbWork.eachRow(
        QStringLiteral("select * from w明細 where 行番号 = ?"), {line}, [&values](const DbRow& q) {
            for (const char* field : {"名称", "品種", "規格", "数量", "単位", "単価", "金額", "非課税", "ふりがな", "小計"})
                values.insert(QString::fromUtf8(field), q.value(QString::fromUtf8(field)));
            return false;
        }));
    return values;
}

// Runs `steps` on the modal dialog that the click opens; a dialog they leave open fails the test.
void clickIntoDialog(QAbstractButton* button, const std::function<void(QDialog*)>& steps)
{
    // The steps are registered before the click because a modal dialog opened by the click keeps
    // the click from returning until the dialog closes.
    onNextDialog(steps);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A row of the product search's list, ticked (multiple selection) by a double-click.
void doubleClickProduct(QDialog* dialog, int row)
{
    auto* grid = control<QTableView>(dialog, "Grid商品");
    // The click lands at the centre of column 1 of the row; a single click comes first, so the
    // double-click follows the press, release, press order a user makes.
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

struct Window : StartedOvrelta
{
    // The window is made active and waited for because the key and focus checks need it to hold
    // keyboard focus. Without that, qFatal stops the whole run.
    Window(const std::function<void(const Database&)>& prepare = addCustomersAndProducts) : StartedOvrelta(prepare)
    {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the main window did not become active");
    }
    // These accessors look the widgets up by object name on every call.
    SheetGrid* grid() const { return find<SheetGrid>("Grid明細"); }
    EditableCombo* combo(const char* name) const { return find<EditableCombo>(name); }
    MemoField* block() const { return find<MemoField>("txt顧客情報"); }
};

} // namespace

class TestWindowHeader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void leavingTheCustomerName_data();
    void leavingTheCustomerName();
    void enterInTheNameLooksUpAndGoesToTheSheet();
    void keyChains_data();
    void keyChains();
    void typedTermIsRegisteredOnLeaving();
    void standardTerms_data();
    void standardTerms();
    void clearDiscardsWithoutAsking();
    void closeUnloadsEveryWindow();
    void hintButtons_data();
    void hintButtons();
    void customerHandedBack();
    void productHandedBack_data();
    void productHandedBack();
    void productHandedBackRefusedOnSubtotal();
    void severalTickedProducts_data();
    void severalTickedProducts();
    void singlePick_data();
    void singlePick();
    void missingSearchComponentOnlyFocusesTheSheet();
};

void TestWindowHeader::initTestCase()
{
    // The main window is closed by one test and started again by the next.
    QApplication::setQuitOnLastWindowClosed(false);
    // The plugin folder is set once for the run; missingSearchComponentOnlyFocusesTheSheet changes
    // it and puts it back.
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
}

void TestWindowHeader::cleanup()
{
    // Unloading after every test means a component loaded by one test, such as the product search,
    // is not still loaded in the next.
    ComponentLoader::unloadAll();
}

void TestWindowHeader::leavingTheCustomerName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("honorific");

    // Each row starts from the block 前の情報 and the honorific 殿 set by the test, so the expected
    // pair shows what leaving the name replaces. 丙社 has no information, which leaves both
    // unchanged.
    QTest::newRow("known, with information: block and honorific from the master")
        << "甲社" << "〒100-0005\r\n東京都千代田区丸の内" << "御中";
    QTest::newRow("known, without honorific: the honorific empties") << "乙社" << "大阪府" << "";
    QTest::newRow("known, without information: nothing changes") << "丙社" << "前の情報" << "殿";
    QTest::newRow("unknown: nothing changes") << "丁社" << "前の情報" << "殿";
    // Leaving an emptied name clears the block, while the honorific is kept.
    QTest::newRow("emptied: the block empties, the honorific stays") << "" << "" << "殿";
}

void TestWindowHeader::leavingTheCustomerName()
{
    QFETCH(QString, name);
    QFETCH(QString, block);
    QFETCH(QString, honorific);

    Window s;
    s.block()->setText(QStringLiteral("前の情報"));
    s.combo("cmb敬称")->setText(QStringLiteral("殿"));
    // Typing alone runs no look-up: the name holds the typed text and the block still reads 前の情報
    // until focus leaves.
    type(s.combo("cmb顧客名"), name);
    QCOMPARE(s.combo("cmb顧客名")->text(), name);
    QCOMPARE(s.block()->text(), QStringLiteral("前の情報"));

    // Moving focus to the subject leaves the name and runs the look-up. No message is recorded in
    // any row, not even for the unknown 丁社.
    s.find<TextField>("txt件名")->setFocus();
    QCOMPARE(s.block()->text(), block);
    QCOMPARE(s.combo("cmb敬称")->text(), honorific);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowHeader::enterInTheNameLooksUpAndGoesToTheSheet()
{
    Window s;
    // The current cell is set to row 2, column 単価, so the checks after Enter can show the row kept
    // and the column moved to 名称.
    s.grid()->setCurrentRow(2);
    s.grid()->setCurrentColumn(SheetColumn::単価);
    type(s.combo("cmb顧客名"), QStringLiteral("甲社"));
    QTest::keyClick(s.combo("cmb顧客名"), Qt::Key_Return);

    QVERIFY(hasFocusIn(s.grid()));
    QCOMPARE(s.grid()->currentRow(), 2);
    QCOMPARE(s.grid()->currentColumn(), SheetColumn::名称);
    QCOMPARE(s.block()->text(), QStringLiteral("〒100-0005\r\n東京都千代田区丸の内"));
    QCOMPARE(s.combo("cmb敬称")->text(), QStringLiteral("御中"));
    QCOMPARE(s.combo("cmb顧客名")->text(), QStringLiteral("甲社"));
}

void TestWindowHeader::keyChains_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");

    // Enter, or keypad Enter, in either customer field goes to the sheet, while Right and Left
    // there keep focus. The terms combos chain 有効期限, 支払条件, 受渡場所, 納期 and then the quoted amount on
    // Enter or Right, and Left walks back, from 有効期限 to the subject.
    QTest::newRow("敬称 Enter: the sheet") << "cmb敬称" << int(Qt::Key_Return) << "Grid明細";
    QTest::newRow("顧客名 keypad Enter: the sheet") << "cmb顧客名" << int(Qt::Key_Enter) << "Grid明細";
    QTest::newRow("顧客名 Right: stays") << "cmb顧客名" << int(Qt::Key_Right) << "cmb顧客名";
    QTest::newRow("敬称 Left: stays") << "cmb敬称" << int(Qt::Key_Left) << "cmb敬称";
    QTest::newRow("有効期限 Enter") << "cmb有効期限" << int(Qt::Key_Return) << "cmb支払条件";
    QTest::newRow("支払条件 Enter") << "cmb支払条件" << int(Qt::Key_Return) << "cmb受渡場所";
    QTest::newRow("受渡場所 Enter") << "cmb受渡場所" << int(Qt::Key_Return) << "cmb納期";
    QTest::newRow("納期 Enter: お見積金額") << "cmb納期" << int(Qt::Key_Return) << "num見積金額";
    QTest::newRow("有効期限 Right") << "cmb有効期限" << int(Qt::Key_Right) << "cmb支払条件";
    QTest::newRow("支払条件 Right") << "cmb支払条件" << int(Qt::Key_Right) << "cmb受渡場所";
    QTest::newRow("受渡場所 Right") << "cmb受渡場所" << int(Qt::Key_Right) << "cmb納期";
    QTest::newRow("納期 Right") << "cmb納期" << int(Qt::Key_Right) << "num見積金額";
    QTest::newRow("納期 Left") << "cmb納期" << int(Qt::Key_Left) << "cmb受渡場所";
    QTest::newRow("受渡場所 Left") << "cmb受渡場所" << int(Qt::Key_Left) << "cmb支払条件";
    QTest::newRow("支払条件 Left") << "cmb支払条件" << int(Qt::Key_Left) << "cmb有効期限";
    QTest::newRow("有効期限 Left: 件名") << "cmb有効期限" << int(Qt::Key_Left) << "txt件名";
}

void TestWindowHeader::keyChains()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);

    Window s;
    // The sheet column is first set to 数量, so a row that ends in the sheet passes only if arriving
    // resets the column to 名称.
    s.grid()->setCurrentColumn(SheetColumn::数量);
    auto* start = s.find<QWidget>(qPrintable(from));
    start->setFocus();
    QTest::keyClick(start, Qt::Key(key));
    QVERIFY(hasFocusIn(s.find<QWidget>(qPrintable(to))));
    if (to == u"Grid明細")
        QCOMPARE(s.grid()->currentColumn(), SheetColumn::名称);
}

void TestWindowHeader::typedTermIsRegisteredOnLeaving()
{
    Window s;
    EditableCombo* term = s.combo("cmb納期");
    // The list is taken before typing so that a later check can show the new term is not yet
    // listed.
    const QStringList listed = term->items();
    type(term, QStringLiteral("受注後３週間"));
    // Typing alone stores nothing: no コードマスタ row with kcode 納期 and this name exists.
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from コードマスタ where kcode = '納期' and sname = ?"),
                           {QStringLiteral("受注後３週間")}),
             QVariant(0));

    // Leaving to 受渡場所 inserts exactly one row for the typed term.
    s.combo("cmb受渡場所")->setFocus();
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from コードマスタ where kcode = '納期' and sname = ?"),
                           {QStringLiteral("受注後３週間")}),
             QVariant(1));
    // The list shows it only after the next full clearing.
    QCOMPARE(term->items(), listed);
    // After the clear, the combo is fetched again instead of reusing term.
    s.find<QPushButton>("cmdクリア")->click();
    QVERIFY(s.combo("cmb納期")->items().contains(QStringLiteral("受注後３週間")));
}

void TestWindowHeader::standardTerms_data()
{
    QTest::addColumn<QStringList>("defaults");
    QTest::newRow("the settings' terms") << QStringList{"別途御相談", "受注後２週間", "１ヶ月", "貴社指定場所"};
    // With empty settings the button still overwrites, so each combo ends up empty rather than
    // keeping 手入力.
    QTest::newRow("no terms set: the combos empty") << QStringList{"", "", "", ""};
}

void TestWindowHeader::standardTerms()
{
    QFETCH(QStringList, defaults);

    // This callback replaces the default preparation, so no customers or products exist here. The
    // update fills the four settings columns in the same order as terms, so defaults[i] belongs to
    // terms[i].
    Window s([&](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 支払条件 = ?, 納期 = ?, 有効期限 = ?, 受渡場所 = ?"),
             {defaults[0], defaults[1], defaults[2], defaults[3]});
    });
    const char* terms[] = {"cmb支払条件", "cmb納期", "cmb有効期限", "cmb受渡場所"};
    for (const char* name : terms)
        s.combo(name)->setText(QStringLiteral("手入力"));
    // With focus on the customer name, no terms combo is left while the button replaces its text.
    // The final count shows the overwritten 手入力 was never registered.
    s.combo("cmb顧客名")->setFocus();

    QTest::mouseClick(s.find<QPushButton>("cmd標準"), Qt::LeftButton);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(s.combo(terms[i])->text(), defaults[i]);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from コードマスタ where sname = '手入力'")), QVariant(0));
}

void TestWindowHeader::clearDiscardsWithoutAsking()
{
    // Quotation 7 is stored and recorded as the highest number, so a cleared window offers 8 while
    // 7 stays stored.
    Window s([](const Database& db) {
        addCustomersAndProducts(db);
        exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 顧客名) values (7, '甲社')"));
        exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 7"));
    });
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '机', 数量 = 20000 where 行番号 = 1"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.combo("cmb顧客名")->setText(QStringLiteral("乙社"));
    s.block()->setText(QStringLiteral("大阪府"));
    s.find<TextField>("txtNo")->setText(QStringLiteral("7"));

    QTest::mouseClick(s.find<QPushButton>("cmdクリア"), Qt::LeftButton);
    QCOMPARE(s.presenter.shown().size(), 0);
    QCOMPARE(s.combo("cmb顧客名")->text(), QString());
    QCOMPARE(s.block()->text(), QString());
    QCOMPARE(s.find<TextField>("txtNo")->text(), QStringLiteral("8"));
    QVERIFY(storedLine(1).value("名称").isNull());
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書ヘッダ where 伝票番号 = 7")), QVariant(1));
}

void TestWindowHeader::closeUnloadsEveryWindow()
{
    Window s;
    // A Hint window is loaded first so the close can be seen to unload it as well.
    ShowHint(QStringLiteral("Ovrelta"), QStringLiteral("cmdHint"), QStringLiteral("t"));
    QVERIFY(WindowRegistry::isLoaded<Hint>());

    QTest::mouseClick(s.find<QPushButton>("cmd閉じる"), Qt::LeftButton);
    // Closing shows no message, hides the main window, unloads Hint and closes the data database.
    QCOMPARE(s.presenter.shown().size(), 0);
    QVERIFY(!s.window->isVisible());
    QVERIFY(!WindowRegistry::isLoaded<Hint>());
    QVERIFY(!dbData.isOpen());
}

void TestWindowHeader::hintButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("contents");
    QTest::newRow("cmdHint: the window's caption") << "cmdHint" << "Ovrelta見積書 Ver 1.12" << "明細の説明";
    QTest::newRow("cmdHint2: 履歴") << "cmdHint2" << "履歴" << "履歴の説明";
}

void TestWindowHeader::hintButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, contents);

    Window s([](const Database& db) {
        // Both stored FormTitle values are 'x', yet the expected titles are the window caption and
        // 履歴. The title therefore does not come from that column, while the contents do.
        exec(db, QStringLiteral("insert into ClHint (FormName, CtlName, FormTitle, Contents) values "
                                "('Ovrelta', 'cmdHint', 'x', '明細の説明'), ('Ovrelta', 'cmdHint2', 'x', '履歴の説明')"));
    });
    QTest::mouseClick(s.find<PictureButton>(qPrintable(button)), Qt::LeftButton);
    QVERIFY(WindowRegistry::isLoaded<Hint>());
    Hint& hint = WindowRegistry::instance<Hint>();
    QVERIFY(hint.isVisible());
    QCOMPARE(control<QLabel>(&hint, "lblFormName")->text(), QStringLiteral("Ovrelta"));
    QCOMPARE(control<QLabel>(&hint, "lblCtlName")->text(), button);
    QCOMPARE(control<QLabel>(&hint, "lblFormTitle")->text(), title);
    QCOMPARE(control<QPlainTextEdit>(&hint, "txtContents")->toPlainText(), contents);
}

void TestWindowHeader::customerHandedBack()
{
    Window s;
    // Focus starts on the subject, so the first hand-back can be seen to move it to the customer
    // name.
    s.find<TextField>("txt件名")->setFocus();
    s.block()->setText(QStringLiteral("前の情報"));

    // An empty information string sets the name but leaves the block as it was.
    s.window->Receive顧客(QStringLiteral("乙社"), QString());
    QCOMPARE(s.combo("cmb顧客名")->text(), QStringLiteral("乙社"));
    QCOMPARE(s.block()->text(), QStringLiteral("前の情報"));
    QVERIFY(hasFocusIn(s.combo("cmb顧客名")));

    // Handed-back information replaces the block at once. Leaving the name then runs the master
    // look-up, which replaces it again with 甲社's stored information.
    s.window->Receive顧客(QStringLiteral("甲社"), QStringLiteral("手渡しの情報"));
    QCOMPARE(s.block()->text(), QStringLiteral("手渡しの情報"));
    // The look-up runs when the name is left.
    s.find<TextField>("txt件名")->setFocus();
    QCOMPARE(s.block()->text(), QStringLiteral("〒100-0005\r\n東京都千代田区丸の内"));

    // A hand-back with an empty name is ignored, and the combo keeps 甲社.
    s.window->Receive顧客(QString(), QString());
    QCOMPARE(s.combo("cmb顧客名")->text(), QStringLiteral("甲社"));
}

void TestWindowHeader::productHandedBack_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price"); // handed back; "null" for none
    QTest::addColumn<QString>("amount");
    QTest::addColumn<bool>("exempt"); // handed back; the line was exempt
    QTest::addColumn<bool>("edited");

    // Traced: 3 × 1234.5 = 3703.5, and the stored amount is expected to read 3704.
    QTest::newRow("the amount follows the price") << "3" << "1234.5" << "3704" << false << true;
    QTest::newRow("a price of 0 makes the amount 0") << "2" << "0" << "0" << false << true;
    // The price "null" parses to no Money, so the line gets no amount, and the total is compared
    // with a default Money.
    QTest::newRow("no price leaves no amount") << "2" << "null" << "null" << false << true;
    // With no quantity, the stored amount of 3000000 (300) stays. The line was exempt and is
    // handed back exempt, so nothing counts as edited.
    QTest::newRow("a line without a quantity keeps its amount") << "" << "1234.5" << "300" << true << false;
    // The line is taxed now: the totals move, and the quoted amount with them.
    QTest::newRow("an exempt line made taxable") << "" << "1234.5" << "300" << false << true;
}

// The whole product goes into the current line; an amount made of a quantity
// follows the price handed back, and the totals follow the amount.
void TestWindowHeader::productHandedBack()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(bool, exempt);
    QFETCH(bool, edited);
    Window s;
    // Line 4 as a recalled quotation brings it, not edited since.
    exec(dbData, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付) values (90, date('now', 'localtime'))"));
    exec(dbData, QStringLiteral("insert into 見積書 (伝票番号, 伝票区分, 行番号) values (90, 0, 1), (90, 0, 2), (90, 0, 3)"));
    exec(dbData, QStringLiteral("insert into 見積書 (伝票番号, 伝票区分, 行番号, 名称, 品種, 数量, 単価, 金額, 非課税) "
                                "values (90, 0, 4, '旧', '旧品種', ?, 1000000, 3000000, 1)"),
         {quantity.isEmpty() ? QVariant() : Money::parse(quantity)->toDb()});
    s.recall(90);
    QVERIFY(!s.window->flg明細変更);
    s.grid()->setCurrentRow(3);
    s.grid()->setCurrentColumn(SheetColumn::数量);

    s.window->Receive商品(QStringLiteral("D製品"), QString(), Money::parse(price),
                                  QStringLiteral("でぃーせいひん"), exempt);
    SheetGrid* grid = s.grid();
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->currentColumn(), SheetColumn::名称);
    QVERIFY(hasFocusIn(grid));
    const QVariantMap line = storedLine(4);
    QCOMPARE(line.value("名称"), QVariant(QStringLiteral("D製品")));
    // 品種 was not handed back and keeps 旧品種; the empty unit handed back leaves 単位 null.
    QCOMPARE(line.value("品種"), QVariant(QStringLiteral("旧品種")));
    QVERIFY(line.value("単位").isNull());
    QCOMPARE(Money::fromDb(line.value("単価")), Money::parse(price));
    QCOMPARE(line.value("ふりがな"), QVariant(QStringLiteral("でぃーせいひん")));
    QCOMPARE(line.value("非課税").toInt(), exempt ? 1 : 0);
    QCOMPARE(Money::fromDb(line.value("金額")), Money::parse(amount));
    QCOMPARE(s.find<NumberEdit>("num税抜計")->value(), Money::parse(amount).value_or(Money()));
    QCOMPARE(s.window->flg明細変更, edited);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowHeader::productHandedBackRefusedOnSubtotal()
{
    Window s;
    exec(dbWork, QStringLiteral("update w明細 set 名称 = ' 小 計', 小計 = 1, 金額 = 50000 where 行番号 = 2"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.grid()->setCurrentRow(1);

    // One answer is queued for the warning; unexpected() staying 0 shows that no further box
    // appeared.
    s.presenter.expect(true);
    s.window->Receive商品(QStringLiteral("D製品"), QStringLiteral("個"), Money(), QString(), true);
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.last().title, QStringLiteral("注意"));
    QCOMPARE(s.presenter.last().text, QStringLiteral("小計行は変更できません。行削除してください。"));
    QCOMPARE(s.grid()->value(1, SheetColumn::名称), QVariant(QStringLiteral(" 小 計")));
    // The refused change leaves no pending row, so nothing is written back to w明細.
    QVERIFY(!s.find<WorkTableModel>("wkDat")->hasPendingRow());
}

void TestWindowHeader::severalTickedProducts_data()
{
    QTest::addColumn<QList<int>>("subtotals");
    QTest::addColumn<QList<int>>("lines");
    QTest::addColumn<int>("endLine");

    QTest::newRow("line 5, three ticked: lines 5 to 7") << QList<int>{} << QList<int>{5, 6, 7} << 8;
    QTest::newRow("a subtotal on line 6 is skipped") << QList<int>{6} << QList<int>{5, 7, 8} << 9;
}

void TestWindowHeader::severalTickedProducts()
{
    QFETCH(QList<int>, subtotals);
    QFETCH(QList<int>, lines);
    QFETCH(int, endLine);

    Window s;
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '旧', 数量 = 20000, 単価 = 30000, 金額 = 60000 "
                                "where 行番号 between 5 and 9"));
    for (int line : subtotals)
        exec(dbWork, QStringLiteral("update w明細 set 名称 = ' 小 計', 数量 = null, 単価 = null, 小計 = 1 "
                                    "where 行番号 = ?"),
             {line});
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.grid()->setCurrentRow(4);

    clickIntoDialog(s.find<QPushButton>("cmd商品検索"), [](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("FrmSyohinOvrelta"));
        // A search with no criteria lists the products, and the first three rows are ticked; the
        // expected names show they are A, B and C in that order.
        control<QPushButton>(dialog, "cmd商品検索")->click();
        for (int row : {0, 1, 2})
            doubleClickProduct(dialog, row);
        control<QPushButton>(dialog, "cmd選択")->click();
    });

    QCOMPARE(s.grid()->currentRow(), endLine - 1);
    QVERIFY(hasFocusIn(s.grid()));
    const QStringList names{"A製品", "B製品", "C製品"};
    const QStringList readings{"えーせいひん", "びーせいひん", "しーせいひん"};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap line = storedLine(lines[i]);
        QCOMPARE(line.value("名称").toString(), names[i]);
        QCOMPARE(line.value("ふりがな").toString(), readings[i]);
        // The quantity stays; the amount follows each price.
        QCOMPARE(line.value("数量").toLongLong(), 20000);
    }
    // Traced with the kept quantity of 2: A gives 2 × 1234.5 = 2469 (24690000), B gives 2 × 50 =
    // 100 (1000000), and C, with no price, gives 0.
    QCOMPARE(storedLine(lines[0]).value("金額").toLongLong(), 24690000);
    QCOMPARE(storedLine(lines[1]).value("金額").toLongLong(), 1000000);
    QCOMPARE(storedLine(lines[2]).value("金額").toLongLong(), 0);
    QCOMPARE(s.find<NumberEdit>("num税抜計")->value(),
             std::optional<Money>(Money::fromUnits(2569 + 6 * (2 - int(subtotals.size())))));
    const QVariantMap a = storedLine(lines[0]);
    QCOMPARE(a.value("品種").toString(), QStringLiteral("金物"));
    QCOMPARE(a.value("規格").toString(), QStringLiteral("M8"));
    QCOMPARE(a.value("単位").toString(), QStringLiteral("個"));
    QCOMPARE(a.value("単価").toLongLong(), 12345000);
    // A's master value of -1 is stored as 1 on the line; C's missing price is stored as 0, not
    // null.
    QCOMPARE(a.value("非課税").toInt(), 1);
    QCOMPARE(storedLine(lines[2]).value("単価").toLongLong(), 0);
    for (int line : subtotals) {
        QCOMPARE(storedLine(line).value("名称").toString(), QStringLiteral(" 小 計"));
        QCOMPARE(storedLine(line).value("小計").toInt(), 1);
    }
}

void TestWindowHeader::singlePick_data()
{
    QTest::addColumn<bool>("onSubtotal");
    QTest::newRow("the current line receives the product and its reading") << false;
    QTest::newRow("a subtotal line is refused") << true;
}

void TestWindowHeader::singlePick()
{
    QFETCH(bool, onSubtotal);

    Window s;
    if (onSubtotal)
        exec(dbWork, QStringLiteral("update w明細 set 名称 = ' 小 計', 小計 = 1 where 行番号 = 3"));
    exec(dbWork, QStringLiteral("update w明細 set 数量 = 20000, 金額 = 60000 where 行番号 = 3"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.grid()->setCurrentRow(2);
    if (onSubtotal)
        s.presenter.expect(true);

    clickIntoDialog(s.find<QPushButton>("cmd商品検索"), [](QDialog* dialog) {
        // With 選択モード clicked before the search, 選択 hands back one product, which the checks show
        // is A製品.
        control<QPushButton>(dialog, "cmd選択モード")->click();
        control<QPushButton>(dialog, "cmd商品検索")->click();
        control<QPushButton>(dialog, "cmd選択")->click();
    });

    SheetGrid* grid = s.grid();
    QCOMPARE(grid->currentRow(), 2);
    QVERIFY(hasFocusIn(grid));
    if (onSubtotal) {
        QCOMPARE(s.presenter.shown().size(), 1);
        QCOMPARE(s.presenter.unexpected(), 0);
        QCOMPARE(s.presenter.last().text, QStringLiteral("小計行は変更できません。行削除してください。"));
        QCOMPARE(grid->value(2, SheetColumn::名称), QVariant(QStringLiteral(" 小 計")));
        QVERIFY(!s.find<WorkTableModel>("wkDat")->hasPendingRow());
        return;
    }
    QCOMPARE(s.presenter.shown().size(), 0);
    QCOMPARE(grid->value(2, SheetColumn::名称), QVariant(QStringLiteral("A製品")));
    QCOMPARE(grid->value(2, SheetColumn::ふりがな), QVariant(QStringLiteral("えーせいひん")));
    const QVariantMap line = storedLine(3);
    QCOMPARE(line.value("名称").toString(), QStringLiteral("A製品"));
    QCOMPARE(line.value("品種").toString(), QStringLiteral("金物"));
    QCOMPARE(line.value("規格").toString(), QStringLiteral("M8"));
    QCOMPARE(line.value("単位").toString(), QStringLiteral("個"));
    QCOMPARE(line.value("単価").toLongLong(), 12345000);
    QCOMPARE(line.value("非課税").toInt(), 1);
    QCOMPARE(line.value("ふりがな").toString(), QStringLiteral("えーせいひん"));
    QCOMPARE(line.value("数量").toLongLong(), 20000);
    // Traced: 2 × 1234.5 = 2469, stored as 24690000; the total is this line alone.
    QCOMPARE(line.value("金額").toLongLong(), 24690000);
    QCOMPARE(s.find<NumberEdit>("num税抜計")->value(), std::optional<Money>(Money::fromUnits(2469)));
}

void TestWindowHeader::missingSearchComponentOnlyFocusesTheSheet()
{
    // The empty temporary folder holds no components, so loading the product search fails with the
    // warning expected below.
    QTemporaryDir empty;
    ComponentLoader::setPluginFolder(empty.path());
    Window s;

    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("component .*ClsSyohinOvrelta.* not found in .*")));
    QTest::mouseClick(s.find<QPushButton>("cmd商品検索"), Qt::LeftButton);
    // The real folder is put back before the checks, so a failing check cannot leave the folder
    // empty for later tests.
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
    QVERIFY(hasFocusIn(s.grid()));
    // The click only moves focus to the sheet: no pending row and no message.
    QVERIFY(!s.find<WorkTableModel>("wkDat")->hasPendingRow());
    QCOMPARE(s.presenter.shown().size(), 0);
}

QTEST_MAIN(TestWindowHeader)
#include "tst_window_header.moc"
