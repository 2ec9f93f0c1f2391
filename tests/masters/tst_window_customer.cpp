/*
 * Qt Test cases for the customer window Frm顧客情報, which opens from the main window's cmd顧客 button
 * with three customers seeded. The tests cover the grid list, filtering, storing and deleting, the
 * detail card Cn詳細, the postal dialog, handing a customer back to the main window, search, Access
 * link imports and paging. addCustomers seeds 顧客マスタ and the matching code-table names. master()
 * turns the whole table into sorted text so results can be compared whatever the row order. Queue
 * answers with expect() before each click that shows a box; expectBox then checks the last box
 * shown.
 */
#include "core/Globals.h"
#include "core/Hint.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/MasterWindows.h"
#include "platform/db/AccessReader.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "tests/support/LinkClick.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/OpenedWindow.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/Paging.h"
#include "tests/support/PostalFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Seeds three customers: one with a quote in its name and null info and honorific, and one with a
// half-width name. Codes 01 and 02 of 顧客区分 become 卸 and 小売, and 敬称 code 01 becomes 様. These are
// exactly the combo items opensOnceWithTheWholeList expects. The third customer's 卸小売 is not among
// them.
void addCustomers(const Database& db)
{
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな, 敬称, 顧客区分) values "
                            "('山田商店', '東京', 'やまだしょうてん', '様', '卸'),"
                            "('O''Brien', null, 'おぶらいえん', null, '小売'),"
                            "('ｶﾞｽ会社', '名古屋', 'ｶﾞｽｶﾞｲｼｬ', '御中', '卸小売')"));
    exec(db, QStringLiteral("update コードマスタ set sname = case code when '01' then '卸' when '02' then '小売' end "
                            "where kcode = '顧客区分' and code in ('01', '02')"));
    exec(db, QStringLiteral("update コードマスタ set sname = '様' where kcode = '敬称' and code = '01'"));
}

// Joins each row's five columns with '|', with nulls shown as empty. The O'Brien row gives
// "O'Brien||おぶらいえん||小売". The rows are then sorted, so the snapshot does not depend on table order.
QStringList master(const Database& db)
{
    QStringList rows = columnValues(
        db, QStringLiteral("select 顧客名 || '|' || ifnull(顧客情報, '') || '|' || ifnull(ふりがな, '') || '|' || "
                           "ifnull(敬称, '') || '|' || ifnull(顧客区分, '') from 顧客マスタ"));
    rows.sort();
    return rows;
}

// The main window with the customer window opened by its button.
struct Customers : OpenedWindow
{
    Customers() : OpenedWindow(addCustomers, "cmd顧客", QStringLiteral("Frm顧客情報"))
    {
        // Waits until the window is active, because the tests that follow send keys to the focused
        // widget and check focus.
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    SheetGrid* grid() const { return find<SheetGrid>("Grid顧客マスタ"); }
    // Column 1 text of every grid row, top to bottom.
    QStringList names() const
    {
        QStringList out;
        for (int row = 0; row < grid()->rowCount(); ++row)
            out << grid()->text(row, 1);
        return out;
    }
    Database data() const { return dbData; }
};

// Checks that the list is not empty before calling last(), so a missing box fails cleanly.
void expectBox(ScriptedPresenter& presenter, const QString& title, const QString& text)
{
    QVERIFY(!presenter.shown().isEmpty());
    QCOMPARE(presenter.last().title, title);
    QCOMPARE(presenter.last().text, text);
}

} // namespace

// The customer window driven as the user works it, the database checked afterwards.
class TestWindowCustomer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensOnceWithTheWholeList();
    void filtersOnRead();
    void storeEditedRows();
    void failedStoreChangesNothing();
    void deleteMarkedRows();
    void cardStoresAndReloads();
    void cardKeys();
    void categoryThatCannotBeRegisteredIsTold();
    void postal_data();
    void postal();
    void handBack();
    void searchMovesToTheCustomer();
    void linkChecksComeInOrder_data();
    void linkChecksComeInOrder();
    void linkImportsInReadingOrder_data();
    void linkImportsInReadingOrder();
    void unreadableLinkKeepsTheList();
    void pagingThroughAFullList();
};

void TestWindowCustomer::initTestCase()
{
    registerMasterWindows();
    // The plugin folder and the Access reader program come from build-time macros and are set once
    // for all tests.
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
    AccessReader::setDefaultProgram(QStringLiteral(OVRELTA_MDBREAD));
}

void TestWindowCustomer::cleanup()
{
    // Runs after each test, so components loaded by one link test do not carry into the next.
    ComponentLoader::unloadAll();
}

void TestWindowCustomer::opensOnceWithTheWholeList()
{
    Customers c;
    QVERIFY(c.window);
    QCOMPARE(c.window->windowTitle(), QStringLiteral("顧客情報"));
    // Grid order of the seeded names: O'Brien, ｶﾞｽ会社, 山田商店. The count shows 3.
    QCOMPARE(c.names(), (QStringList{"O'Brien", "ｶﾞｽ会社", "山田商店"}));
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("3"));
    // The count is shown, never typed.
    c.find<TextField>("txt登録数")->setFocus();
    // Typing 99 into the count field leaves it at "3".
    QTest::keyClicks(c.find<TextField>("txt登録数"), QStringLiteral("99"));
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("3"));
    QVERIFY(!c.find<QWidget>("Cn詳細")->isVisible());
    QVERIFY(!c.find<QWidget>("CnKokyakuMsg")->isVisible());
    QCOMPARE(c.find<EditableCombo>("cmb顧客区分選択")->items(), (QStringList{"卸", "小売"}));
    QCOMPARE(c.find<EditableCombo>("cmb敬称")->items(), QStringList{"様"});
    QCOMPARE(c.find<QPushButton>("cmd削除")->toolTip(), QStringLiteral("チェックマークのある行の顧客情報タを削除します。"));

    // Clicking cmd顧客 again while the window is open still leaves one Frm顧客情報.
    QTest::mouseClick(c.s.find<QPushButton>("cmd顧客"), Qt::LeftButton);
    QCOMPARE(shownWindows(QStringLiteral("Frm顧客情報")).size(), 1);

    // The input method is allowed everywhere but in the check column.
    QVERIFY(c.grid()->setCurrentColumn(0));
    // Column 0 is the check column.
    QVERIFY(!c.grid()->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(c.grid()->setCurrentColumn(3));
    QVERIFY(c.grid()->testAttribute(Qt::WA_InputMethodEnabled));

    c.click("cmdHint");
    QCOMPARE((QStringList{HintFormName, HintCtlName, HintFormTitle}), (QStringList{"Frm顧客情報", "cmdHint", "顧客情報"}));
}

void TestWindowCustomer::filtersOnRead()
{
    Customers c;
    c.find<EditableCombo>("cmb顧客区分選択")->setText(QStringLiteral("小売"));
    // Setting the filters alone changes nothing; the list still has 3 rows until cmd読込.
    type(c.find<TextField>("txtかな検索"), QStringLiteral("が"));
    QCOMPARE(c.names().size(), 3);
    c.click("cmd読込");
    // Category 小売 matches 卸小売, and the hiragana が matches the half-width ｶﾞｽｶﾞｲｼｬ, so only ｶﾞｽ会社
    // remains. The count becomes "shown / total", here "1 / 3".
    QCOMPARE(c.names(), QStringList{"ｶﾞｽ会社"});
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("1 / 3"));
    type(c.find<TextField>("txtかな検索"), QStringLiteral("'"));
    c.click("cmd読込");
    QCOMPARE(c.names(), QStringList{});
    // With the quote typed, no row matches, and the shown part of the count is empty (" / 3").
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral(" / 3"));

    c.click("cmdクリア");
    QCOMPARE(c.names(), QStringList{});
    QCOMPARE(c.find<TextField>("txtかな検索")->text(), QString());
    QCOMPARE(c.find<EditableCombo>("cmb顧客区分選択")->text(), QString());
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QString());
}

// A typed cell, a name emptied in the list (it stores nothing) and a renamed
// customer (added under the new name) reach the master on 登録.
void TestWindowCustomer::storeEditedRows()
{
    Customers c;
    SheetGrid* grid = c.grid();
    grid->setFocus();
    QVERIFY(grid->setCurrentRow(0));
    QVERIFY(grid->setCurrentColumn(2));
    type(QStringLiteral("Sapporo"));
    // Return commits the edit in row 0, column 2, which is O'Brien's info.
    QTest::keyClick(grid, Qt::Key_Return);
    QVERIFY(grid->setCurrentRow(1));
    QVERIFY(grid->setCurrentColumn(1));
    // Backspace opens the editor on ｶﾞｽ会社's name and empties it; Return on the editor commits the
    // empty name.
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid->editor(), Qt::Key_Return);
    QVERIFY(grid->setCurrentRow(2));
    QVERIFY(grid->setCurrentColumn(1));
    // Row 2 is 山田商店, renamed here to Yamada. The text is still in the editor when 登録 is clicked.
    type(QStringLiteral("Yamada"));

    // Only the confirmation is queued. Unlike the code window, no completion box follows (shown
    // size stays 1).
    c.s.presenter.expect(true);
    c.click("cmd登録");
    expectBox(c.s.presenter, QStringLiteral("登録の確認"), QStringLiteral("顧客情報 を登録します。よろしいですか"));
    QCOMPARE(master(c.data()), (QStringList{"O'Brien|Sapporo|おぶらいえん||小売", "Yamada|東京|やまだしょうてん|様|卸",
                                            "山田商店|東京|やまだしょうてん|様|卸", "ｶﾞｽ会社|名古屋|ｶﾞｽｶﾞｲｼｬ|御中|卸小売"}));
    QCOMPARE(c.s.presenter.shown().size(), 1);
}

void TestWindowCustomer::failedStoreChangesNothing()
{
    Customers c;
    // A temp trigger sits in the temp schema, so it names main.顧客マスタ. It aborts only the update of
    // the 山田商店 row.
    exec(c.data(), QStringLiteral("create temp trigger refuse before update on main.顧客マスタ "
                                  "when old.顧客名 = '山田商店' begin select raise(abort, 'refused'); end"));
    const QStringList before = master(c.data());
    c.grid()->setFocus();
    QVERIFY(c.grid()->setCurrentColumn(3));
    // The cursor is on row 0 (O'Brien), so the edit is to another customer. The store fails at
    // 山田商店, and the unchanged master shows O'Brien's edit did not stay either.
    type(QStringLiteral("abc"));
    c.s.presenter.expect(true);
    c.s.presenter.expect(true);
    c.click("cmd登録");
    QCOMPARE(c.s.presenter.shown().size(), 2);
    QVERIFY(c.s.presenter.last().text.contains(QStringLiteral("refused")));
    QCOMPARE(master(c.data()), before);
    QCOMPARE(c.grid()->text(0, 3), QStringLiteral("abc"));
    // The busy panel CnKokyakuMsg is hidden again after the failure, and the grid keeps the typed
    // "abc".
    QVERIFY(!c.find<QWidget>("CnKokyakuMsg")->isVisible());
}

void TestWindowCustomer::deleteMarkedRows()
{
    Customers c;
    SheetGrid* grid = c.grid();
    grid->setFocus();
    QVERIFY(grid->setCurrentColumn(0));
    for (int row : {0, 2}) {
        QVERIFY(grid->setCurrentRow(row));
        // Space goes to whatever widget has the focus, which marks rows 0 (O'Brien) and 2 (山田商店)
        // in the check column.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    }
    // The first confirmation is answered no, and all three rows stay. The second time it is
    // answered yes.
    c.s.presenter.expect(false);
    c.click("cmd削除");
    expectBox(c.s.presenter, QStringLiteral("削除の確認"), QStringLiteral("指定された 顧客情報 を削除します。よろしいですか"));
    QCOMPARE(master(c.data()).size(), 3);

    c.s.presenter.expect(true);
    c.click("cmd削除");
    QCOMPARE(master(c.data()), QStringList{"ｶﾞｽ会社|名古屋|ｶﾞｽｶﾞｲｼｬ|御中|卸小売"});
    QCOMPARE(c.names(), QStringList{"ｶﾞｽ会社"});
    // After the delete the count still shows 3, although only ｶﾞｽ会社 is listed.
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("3"));
}

void TestWindowCustomer::cardStoresAndReloads()
{
    Customers c;
    // Row 2 is 山田商店, whose fields fill the card.
    QVERIFY(c.grid()->setCurrentRow(2));
    c.click("cmd詳細");
    QVERIFY(c.find<QWidget>("Cn詳細")->isVisible());
    QVERIFY(hasFocusIn(c.find<TextField>("txt顧客名")));
    QCOMPARE(c.find<TextField>("txt顧客名")->text(), QStringLiteral("山田商店"));
    QCOMPARE(c.find<MemoField>("txt顧客情報")->text(), QStringLiteral("東京"));
    QCOMPARE(c.find<EditableCombo>("cmb敬称")->text(), QStringLiteral("様"));
    QCOMPARE(c.find<EditableCombo>("cmb顧客区分")->text(), QStringLiteral("卸"));

    type(c.find<TextField>("txt顧客名"), QStringLiteral("新'顧客"));
    type(c.find<TextField>("txtふりがな"), QStringLiteral("あたらしい"));
    c.find<EditableCombo>("cmb敬称")->setText(QString());
    // This sets the list's category filter (cmb顧客区分選択), not the card's. The reload after storing
    // applies it.
    c.find<EditableCombo>("cmb顧客区分選択")->setText(QStringLiteral("卸"));
    c.s.presenter.expect(true);
    c.click("cmd詳細登録");
    expectBox(c.s.presenter, QStringLiteral("登録の確認"), QStringLiteral("新'顧客 を登録します。よろしいですか"));
    // A changed name adds a new row and keeps the old one. The new row keeps the card's info 東京
    // and its category 卸.
    QVERIFY(master(c.data()).contains(QStringLiteral("新'顧客|東京|あたらしい||卸")));
    // The cleared honorific is stored as empty text, not null.
    QCOMPARE(columnValues(c.data(), QStringLiteral("select typeof(敬称) from 顧客マスタ where 顧客名 = ?"), {"新'顧客"}),
             QStringList{"text"});
    QVERIFY(master(c.data()).contains(QStringLiteral("山田商店|東京|やまだしょうてん|様|卸")));
    // The reload uses the 卸 filter, so O'Brien (小売) drops out and ｶﾞｽ会社 (卸小売) stays. The count
    // shows "3 / 4": 3 shown of 4 stored.
    QCOMPARE(c.names(), (QStringList{"新'顧客", "ｶﾞｽ会社", "山田商店"}));
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("3 / 4"));
    QVERIFY(c.find<QWidget>("Cn詳細")->isVisible());

    // An empty name stores nothing and asks nothing.
    c.click("cmd詳細クリア");
    QCOMPARE(c.find<TextField>("txt顧客名")->text(), QString());
    QCOMPARE(c.find<EditableCombo>("cmb敬称")->text(), QString());
    c.click("cmd詳細登録");
    // Still one box, the earlier confirmation, so the empty name asked nothing.
    QCOMPARE(c.s.presenter.shown().size(), 1);
    c.click("cmd詳細閉じる");
    QVERIFY(!c.find<QWidget>("Cn詳細")->isVisible());
    // Closing the card hides it and gives the focus back to the grid.
    QVERIFY(hasFocusIn(c.grid()));
}

// A key goes down in the field with the focus and comes up wherever the focus is then.
void TestWindowCustomer::cardKeys()
{
    Customers c;
    c.click("cmd詳細");
    const auto press = [](Qt::Key key) {
        QTest::keyPress(QApplication::focusWidget(), key);
        QTest::keyRelease(QApplication::focusWidget(), key);
    };
    const auto focusIn = [&](const char* name) { return hasFocusIn(c.find<QWidget>(name)); };
    // Left in the first field keeps the focus there. Return moves forward, and Right moves on from
    // ふりがな to cmb顧客区分.
    press(Qt::Key_Left);
    QVERIFY(focusIn("txt顧客名"));
    press(Qt::Key_Return);
    QVERIFY(focusIn("txtふりがな"));
    press(Qt::Key_Right);
    QVERIFY(focusIn("cmb顧客区分"));
    // Return inside cmb顧客区分 does not move the focus.
    press(Qt::Key_Return);
    QVERIFY(focusIn("cmb顧客区分"));
    c.find<QWidget>("cmb敬称")->setFocus();
    press(Qt::Key_Return);
    QVERIFY(focusIn("txt顧客情報"));
    press(Qt::Key_Left);
    QVERIFY(focusIn("cmb敬称"));
    press(Qt::Key_Left);
    QVERIFY(focusIn("cmb顧客区分"));
}

void TestWindowCustomer::categoryThatCannotBeRegisteredIsTold()
{
    Customers c;
    c.click("cmd詳細");
    // The trigger aborts every update of コードマスタ, so registering the new category typed below
    // fails.
    exec(c.data(), QStringLiteral("create trigger refuse before update on コードマスタ "
                                  "begin select raise(abort, 'refused'); end"));
    type(c.find<EditableCombo>("cmb顧客区分"), QStringLiteral("新区分"));
    c.s.presenter.expect(true);
    // Leaving the category combo is what tries to register the new value. The box must name it and
    // carry the trigger's message.
    c.find<QWidget>("cmb敬称")->setFocus();
    QCOMPARE(c.s.presenter.shown().size(), 1);
    QVERIFY(c.s.presenter.last().text.startsWith(QStringLiteral("顧客区分「新区分」をコード表に登録できませんでした。")));
    QVERIFY(c.s.presenter.last().text.contains(QStringLiteral("refused")));
}

void TestWindowCustomer::postal_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("pick");
    QTest::addColumn<QString>("expected");
    // Columns: the starting info block, whether the dialog's result is picked with Return, and the
    // expected block afterwards. An empty block gets the dictionary entry for 1234567; a filled
    // block and a close without a pick are left as they were.
    QTest::newRow("an empty block is filled") << "" << true << "〒123-4567\r\nA";
    QTest::newRow("a filled block stays") << "東京" << true << "東京";
    QTest::newRow("closed without a pick") << "" << false << "";
}

void TestWindowCustomer::postal()
{
    QFETCH(QString, block);
    QFETCH(bool, pick);
    QFETCH(QString, expected);
    Customers c;
    // Writes the fixture postal dictionary into the test folder under kZipDbName before the dialog
    // needs it.
    QVERIFY(writeDictionary(c.s.folder.path() + kZipDbName, fixtureEntries()).ok);
    c.click("cmd詳細");
    auto* info = c.find<MemoField>("txt顧客情報");
    info->setText(block);
    // Queued with a zero timer because clicking cmd郵便 blocks while the modal dialog runs. The
    // lambda then runs inside that loop. Capturing by reference is fine, since click returns only
    // after the dialog closes.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto* zip = control<QLineEdit>(dialog, "txtZipCode");
        zip->setText(QStringLiteral("1234567"));
        if (pick)
            QTest::keyClick(zip, Qt::Key_Return);
        // Picking with Return may already have closed the dialog; cmdClose is clicked only if it
        // is still open.
        if (dialog->isVisible())
            control<QPushButton>(dialog, "cmdClose")->click();
    });
    c.click("cmd郵便");
    QCOMPARE(info->text(), expected);
    // None of the three cases shows a message box.
    QCOMPARE(c.s.presenter.shown().size(), 0);
}

void TestWindowCustomer::handBack()
{
    Customers c;
    // Pre-fills the main window's info field. Row 0 (O'Brien) has no info, so the check below
    // shows that this text is kept.
    c.s.find<MemoField>("txt顧客情報")->setText(QStringLiteral("前の情報"));
    QVERIFY(c.grid()->setCurrentRow(0));
    c.click("cmd選択");
    QCOMPARE(c.s.find<EditableCombo>("cmb顧客名")->text(), QStringLiteral("O'Brien"));
    // An empty block is not handed over.
    QCOMPARE(c.s.find<MemoField>("txt顧客情報")->text(), QStringLiteral("前の情報"));
    QVERIFY(hasFocusIn(c.s.find<EditableCombo>("cmb顧客名")));
    QVERIFY(QTest::qWaitForWindowActive(c.s.window));
    // Runs the pending deferred deletions so the closed customer window is really gone and its
    // QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!c.window);

    QTest::mouseClick(c.s.find<QPushButton>("cmd顧客"), Qt::LeftButton);
    // Reuses the fixture, pointing its window at the reopened one, so find and grid look in the
    // new window.
    Customers* again = &c;
    again->window = shownWindow(QStringLiteral("Frm顧客情報"));
    QVERIFY(again->window);
    // Clicks go to the viewport of the last QTableView inside the grid. Row 2, column 1 is 山田商店.
    auto* view = again->grid()->findChildren<QTableView*>().last();
    const QPoint at = view->visualRect(view->model()->index(2, 1)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    // A double-click hands back like cmd選択 does, and this time the non-empty info 東京 is copied
    // too.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(c.s.find<EditableCombo>("cmb顧客名")->text(), QStringLiteral("山田商店"));
    QCOMPARE(c.s.find<MemoField>("txt顧客情報")->text(), QStringLiteral("東京"));
}

void TestWindowCustomer::searchMovesToTheCustomer()
{
    Customers c;
    const auto searchFor = [&](const QString& name) {
        // The handler is registered before the click because cmd顧客 opens the search dialog
        // FrmKokyakuBrenn modally while the customer window is already open.
        whenDialogOpens<QDialog>([name](QDialog* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("FrmKokyakuBrenn"));
            type(control<QLineEdit>(dialog, "txt顧客名"), name);
            control<QPushButton>(dialog, "cmd検索")->click();
            control<QPushButton>(dialog, "cmd選択")->click();
        });
        c.click("cmd顧客");
    };
    searchFor(QStringLiteral("山田"));
    // Finding 山田 moves the grid to its row 2, column 1, and focuses the grid.
    QCOMPARE(c.grid()->currentRow(), 2);
    QCOMPARE(c.grid()->currentColumn(), 1);
    QVERIFY(hasFocusIn(c.grid()));

    QVERIFY(c.grid()->setCurrentRow(0));
    // Activates the customer window again after the search dialog, so the next search starts from
    // it.
    c.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.window));
    // This customer is inserted after the list was read, so it is not in the grid. Picking it
    // leaves the current row at 0 and leaves the focus on cmd顧客.
    exec(c.data(), QStringLiteral("insert into 顧客マスタ (顧客名) values ('後から')"));
    searchFor(QStringLiteral("後から"));
    QCOMPARE(c.grid()->currentRow(), 0);
    QVERIFY(hasFocusIn(c.find<QPushButton>("cmd顧客")));
}


void TestWindowCustomer::linkChecksComeInOrder_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString tarnel = QStringLiteral("Tarnel販売仕入在庫管理");
    const QString noApplication = QStringLiteral("リンクアプリが指定されてません");
    const QString noFile = QStringLiteral("指定されたデータがありません。確認してください。");
    // The cases show the order of checks. A missing application wins even when a file is given,
    // and a missing path comes next. A missing file and a folder get the same message. An
    // application name differing only in case gets no box at all (empty title and text).
    QTest::newRow("nothing set") << QString() << QString() << "情報" << noApplication;
    QTest::newRow("no application, a file") << QString() << "file" << "情報" << noApplication;
    QTest::newRow("no path") << tarnel << QString() << "情報" << QStringLiteral("リンクパスが指定されてません");
    QTest::newRow("missing file") << tarnel << "missing" << "ファイルチェック" << noFile;
    QTest::newRow("folder") << tarnel << "folder" << "ファイルチェック" << noFile;
    QTest::newRow("unknown application") << QStringLiteral("tarnel販売仕入在庫管理") << "file" << QString() << QString();
}

// The first check that fails shows its message and the busy panel never
// shows; an unknown application flashes the panel. The list stays.
void TestWindowCustomer::linkChecksComeInOrder()
{
    QFETCH(QString, application);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, text);
    Customers c;
    LinkedFiles files;
    // Maps the path column: "file" is a Jet 4 customer file, "missing" a path that does not exist,
    // "folder" a directory, and anything else empty.
    setCustomerLink(application, path == u"file"      ? files.customers(AccessWriter::Version::Jet4)
                                 : path == u"missing" ? files.missing()
                                 : path == u"folder"  ? files.dir.path()
                                                      : QString());
    clickLinkChecked(c.window, c.s.presenter, "CnKokyakuMsg", "LblKokyakuMsg", title, text);
    // Whatever the case, the list keeps the three seeded customers.
    QCOMPARE(c.names(), (QStringList{"O'Brien", "ｶﾞｽ会社", "山田商店"}));
}

void TestWindowCustomer::linkImportsInReadingOrder_data()
{
    QTest::addColumn<AccessWriter::Version>("version");
    QTest::newRow("Jet 3") << AccessWriter::Version::Jet3;
    QTest::newRow("Jet 4") << AccessWriter::Version::Jet4;
}

// The list becomes the linked customers, no reading first; the master and the
// count stay until 登録.
void TestWindowCustomer::linkImportsInReadingOrder()
{
    QFETCH(AccessWriter::Version, version);
    Customers c;
    LinkedFiles files;
    setCustomerLink(QStringLiteral("Tarnel販売仕入在庫管理"), files.customers(version));
    c.click("cmdリンク参照");
    // Names come in the file's order. Row 3's info joins the postal code, address and phone lines
    // with "\r\n", and row 0 has no info (null).
    QCOMPARE(c.names(), (QStringList{"無名", "アオイ", "桜", "北海商事㈱"}));
    QCOMPARE(c.grid()->value(3, 2).toString(), QStringLiteral("〒123-4567\r\n港町1-2\r\nTEL 0000 FAX 1111"));
    QCOMPARE(c.grid()->value(2, 2).toString(), QStringLiteral("桜町\r\n FAX 2222"));
    QVERIFY(c.grid()->value(0, 2).isNull());
    // The count and the master stay at 3 and no box shows, because nothing is stored until 登録.
    QCOMPARE(c.find<TextField>("txt登録数")->text(), QStringLiteral("3"));
    QCOMPARE(master(c.data()).size(), 3);
    QCOMPARE(c.s.presenter.shown().size(), 0);
}

void TestWindowCustomer::unreadableLinkKeepsTheList()
{
    Customers c;
    LinkedFiles files;
    // The file at this path is not an Access database, so reading it fails.
    const QString path = files.notAccess();
    setCustomerLink(QStringLiteral("Calvex請求書"), path);
    c.s.presenter.expect(true);
    c.click("cmdリンク参照");
    QCOMPARE(c.names(), (QStringList{"O'Brien", "ｶﾞｽ会社", "山田商店"}));
    // One error box names the path, the list keeps the seeded customers, and the busy panel is
    // hidden afterwards.
    expectBox(c.s.presenter, QStringLiteral("エラー"),
              path + QStringLiteral(" の顧客情報を読込できませんでした。\n\nAccess のデータベースではないか、壊れているようです。"
                                            "設定のリンクアプリとリンクパスを確認してください。"));
    QVERIFY(!c.find<QWidget>("CnKokyakuMsg")->isVisible());
}

// Every row is read as it is paged to; every page is painted on the way.
void TestWindowCustomer::pagingThroughAFullList()
{
    Customers c;
    // Adds 2997 customers, 名0001 to 名2997 with matching readings, to the three seeded, making 3000
    // rows after cmd読込.
    exec(dbData, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) "
                                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2997) "
                                "select printf('名%04d', i), printf('め%04d', i) from n"));
    c.click("cmd読込");
    QCOMPARE(c.grid()->rowCount(), 3000);
    // The expected result is 2999, one less than the 3000 rows. Afterwards the current row is back
    // at 0 and no box was shown without an answer.
    QCOMPARE(pageToTheEndAndBack(c.grid()), 2999);
    QCOMPARE(c.grid()->currentRow(), 0);
    QCOMPARE(c.s.presenter.unexpected(), 0);
}

// QTEST_MAIN builds the application and runs every slot. Because the class with Q_OBJECT lives in
// this .cpp, the moc output is included here.
QTEST_MAIN(TestWindowCustomer)
#include "tst_window_customer.moc"
