/*
 * Qt tests for the product master window "Frm商品情報", which the sheet window opens through its
 * "cmd商品" button and which hands a chosen product back to the sheet's detail line. Each test
 * builds a ProductWindow: it seeds the data file with three products through products(), sets the
 * price-decimals setting, and opens the window. Checks then go through the list grid, the detail
 * card's fields, the presenter that records the message boxes a click raises, and direct SQL on
 * dbData and dbWork. Each expect(true) is queued before the click that should raise one message.
 * cleanup unloads the loaded components after each test so the next test starts fresh.
 */
#include "core/Hint.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/MasterWindows.h"
#include "platform/db/AccessReader.h"
#include "platform/db/YesNo.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/LinkClick.h"
#include "tests/support/LinkFixture.h"
#include "tests/support/HeldLock.h"
#include "tests/support/OpenedWindow.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/Paging.h"
#include "workspace/SheetEntry.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// Columns of the product list by position, used as column arguments to value, text, goTo and
// setCurrentColumn; チェック is the mark column at index 0.
enum Column { チェック, 名称, 品種, 規格, 単位, 単価, 非課税, ふりがな };

// 1234.5678 is stored as ten-thousandths; a price no display format shows whole.
constexpr qint64 kFourDecimals = 12345678;

// Returns a seeding step rather than running it, so the fixture can apply it when it opens the
// window. It sets the company's 小数 setting and the 品名順 product order, then inserts three products.
// A's name holds an apostrophe, a percent sign and an underscore, so quoting and LIKE escaping are
// exercised. Its 非課税 of -1 reads as tax-exempt, as the card test checks. C has null 規格, 単位 and
// ふりがな, and a price of 5000000 ten-thousandths, which is 500.
std::function<void(const Database&)> products(const QString& decimals)
{
    // The closure captures decimals by value because it runs after products() has returned.
    return [decimals](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 小数 = ?, 商品表示順 = '品名順'"), {decimals});
        exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                                "('A''s 50%_製品', '金物', 'M8', '個', ?, -1, 'えー'),"
                                "('B製品', '金物', 'M10', '本', 0, 0, 'びー'),"
                                "('C製品', '塗料', null, null, 5000000, 0, null)"),
             {kFourDecimals});
    };
}

// Reads the raw stored integer in ten-thousandths; for example, 250 typed on the card is stored as
// 2500000.
qint64 storedPrice(const QString& name)
{
    return scalarOf(dbData, QStringLiteral("select 単価 from 商品マスタ where 名称 = ?"), {name}).toLongLong();
}

// Test fixture for one opened product window over the seeded data, with lookups for its two grids
// and a helper to place the list cursor.
struct ProductWindow : OpenedWindow
{
    // The default setting "しない" shows prices as whole numbers.
    explicit ProductWindow(const QString& decimals = QStringLiteral("しない"))
        : OpenedWindow(products(decimals), "cmd商品", QStringLiteral("Frm商品情報"))
    {
    }
    SheetGrid* list() const { return find<SheetGrid>("Grid商品マスタ"); }
    // The sheet's detail grid, whose current line receives a product handed back by 選択.
    SheetGrid* sheet() const { return s.find<SheetGrid>("Grid明細"); }
    // Focus is given to the list before the cursor moves, so that later key presses sent to the
    // focus widget, such as Space on a mark or typed text, reach this grid.
    void goTo(int row, int column) const
    {
        list()->setFocus();
        list()->setCurrentRow(row);
        list()->setCurrentColumn(column);
    }
};

} // namespace

class TestWindowProduct : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void opensOnceWithTheListLoaded();
    void filtersReloadTheList();
    void priceFormatKeepsTheStoredPrice_data();
    void priceFormatKeepsTheStoredPrice();
    void failingStoreIsReported();
    void failedReadKeepsListAndCount();
    void deletesMarkedProducts();
    void deleteWhoseMarksCannotBeReadIsTold();
    void cardShowsAndStoresOneProduct();
    void cardRefusesAnEmptyName();
    void cardOnAnUnstoredRowComesUpEmpty_data();
    void cardOnAnUnstoredRowComesUpEmpty();
    void cardKeys_data();
    void cardKeys();
    void handBack_data();
    void handBack();
    void handBackWithoutANameGoesToTheSheetsName();
    void clickIntoAZeroPriceThenType_data();
    void clickIntoAZeroPriceThenType();
    void searchMovesTheCursor_data();
    void searchMovesTheCursor();
    void linkChecksComeInOrder_data();
    void linkChecksComeInOrder();
    void linkImportsInReadingOrder_data();
    void linkImportsInReadingOrder();
    void unreadableLinkKeepsTheList();
    void pagingThroughAFullList();
};

void TestWindowProduct::initTestCase()
{
    // The tests open and close windows repeatedly; without this, closing the last window would end
    // the application.
    QApplication::setQuitOnLastWindowClosed(false);
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
    AccessReader::setDefaultProgram(QStringLiteral(OVRELTA_MDBREAD));
    // The master windows are registered once, before any test opens one.
    registerMasterWindows();
}

void TestWindowProduct::cleanup()
{
    // Each test opens its window anew, so the components loaded for the previous test are unloaded
    // here.
    ComponentLoader::unloadAll();
}

void TestWindowProduct::opensOnceWithTheListLoaded()
{
    // Besides the title and list, this test checks that the count field is read-only, that 名称 and
    // チェック stay frozen, that the 品種 filter starts empty, and that the card and the busy panel
    // start hidden. With the 品名順 order, the first of the three rows is A.
    ProductWindow w;
    QCOMPARE(w.window->windowTitle(), QStringLiteral("商品情報"));
    QCOMPARE(w.list()->rowCount(), 3);
    QCOMPARE(w.list()->value(0, 名称).toString(), QStringLiteral("A's 50%_製品"));
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QStringLiteral("3"));
    // The count is shown, never typed.
    w.find<QLineEdit>("txt登録数")->setFocus();
    QTest::keyClicks(w.find<QLineEdit>("txt登録数"), QStringLiteral("99"));
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QStringLiteral("3"));
    QCOMPARE(w.list()->frozenColumns(), (QList<int>{チェック, 名称}));
    QCOMPARE(w.find<ChoiceCombo>("cmb品種選択")->text(), QString());
    QVERIFY(!w.find<QWidget>("Cn商品詳細")->isVisible());
    QVERIFY(!w.find<QWidget>("CnSyohinMsg")->isVisible());

    // A second click on the opening button reuses the open window, so exactly one shown window
    // exists and it is the fixture's own.
    QTest::mouseClick(w.s.find<QPushButton>("cmd商品"), Qt::LeftButton);
    const QList<QWidget*> shown = shownWindows(QStringLiteral("Frm商品情報"));
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first(), w.window.data());

    // The hint button records the form name, the control name and the form title in the hint
    // globals.
    w.click("cmdHint");
    QCOMPARE(QStringList({HintFormName, HintCtlName, HintFormTitle}),
             (QStringList{"Frm商品情報", "cmdHint", "商品情報"}));

    // The QPointer turns null once the window object is deleted; QTRY_VERIFY keeps the event loop
    // running, so a deferred deletion is also seen.
    const QPointer<QWidget> closed = w.window;
    w.click("cmd閉じる");
    QTRY_VERIFY(!closed);
}

void TestWindowProduct::filtersReloadTheList()
{
    ProductWindow w;
    QStringList panelTexts;
    // Records the label text every time the busy panel "CnSyohinMsg" is shown, so the number of
    // showings can be counted.
    OnShow watcher(w.find<QWidget>("CnSyohinMsg"),
                   [&] { panelTexts << w.find<QLabel>("LblSyohinMsg")->text(); });
    // The code row for 品種 '01' is named 金物, the category that two of the seeded products carry.
    exec(dbData, QStringLiteral("update コードマスタ set sname = '金物' where kcode = '品種' and code = '01'"));
    w.click("cmdクリア");
    QCOMPARE(w.list()->rowCount(), 0);
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QString());
    w.find<ChoiceCombo>("cmb品種選択")->setText(QStringLiteral("金物"));
    w.click("cmd読込");
    QCOMPARE(w.list()->rowCount(), 2);
    // The count reads as filtered rows over all products: 2 of the 3 seeded products are 金物.
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QStringLiteral("2 / 3"));
    // The clearing rebuilt the lists under the panel, as the read did.
    QCOMPARE(panelTexts, QStringList(2, QStringLiteral("読込中です････")));
    QVERIFY(!w.find<QWidget>("CnSyohinMsg")->isVisible());

    // A failed read is told, and the list keeps what it showed.
    exec(dbWork, QStringLiteral("create trigger work.refuse before insert on w商品マスタ "
                                "begin select raise(abort, 'refused by test'); end"));
    // The single queued answer is for the read error that the trigger causes.
    w.s.presenter.expect(true);
    w.click("cmd読込");
    QCOMPARE(w.s.presenter.shown().size(), 1);
    QVERIFY(w.s.presenter.last().text.startsWith(QStringLiteral("商品情報を読込できませんでした。")));
    QCOMPARE(w.list()->rowCount(), 2);
    QVERIFY(!w.find<QWidget>("CnSyohinMsg")->isVisible());
}

void TestWindowProduct::priceFormatKeepsTheStoredPrice_data()
{
    QTest::addColumn<QString>("decimals");
    QTest::addColumn<QString>("shown");
    // 1234.5678 rounds to 1,235 as a whole number, or to 1,234.57 with two decimals; the stored
    // value is the same in both rows.
    QTest::newRow("whole numbers") << QStringLiteral("数量") << QStringLiteral("1,235");
    QTest::newRow("two decimals") << QStringLiteral("数量+単価") << QStringLiteral("1,234.57");
}

// The list and the card both round the price for display, yet storing from either leaves the
// stored integer unchanged.
void TestWindowProduct::priceFormatKeepsTheStoredPrice()
{
    QFETCH(QString, decimals);
    QFETCH(QString, shown);
    ProductWindow w(decimals);
    QCOMPARE(w.list()->text(0, 単価), shown);

    // A value still being typed is stored with the list.
    w.goTo(0, ふりがな);
    // The edit is left open, and isEditing confirms it is not yet committed when 登録 is clicked.
    type(QStringLiteral("a"));
    QVERIFY(w.list()->isEditing());
    w.s.presenter.expect(true);
    w.click("cmd登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 1);
    QCOMPARE(w.s.presenter.last().text, QStringLiteral("商品情報 を登録します。よろしいですか"));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select ふりがな from 商品マスタ where 名称 = ?"), {QStringLiteral("A's 50%_製品")})
                 .toString(),
             QStringLiteral("a"));
    // Storing the list rewrites the row, but the price stays at the full ten-thousandths rather
    // than the rounded text the list shows.
    QCOMPARE(storedPrice(QStringLiteral("A's 50%_製品")), kFourDecimals);

    // The card shows the price under the same setting and stores it untouched.
    w.goTo(0, 名称);
    w.click("cmd詳細");
    QCOMPARE(w.find<NumberEdit>("num単価")->text(), shown);
    w.s.presenter.expect(true);
    w.click("cmd詳細登録");
    QCOMPARE(storedPrice(QStringLiteral("A's 50%_製品")), kFourDecimals);
}

void TestWindowProduct::failingStoreIsReported()
{
    ProductWindow w;
    // The trigger refuses only the update of C製品's row, so the store fails partway through the
    // rows.
    exec(dbData, QStringLiteral("create trigger refuse before update on 商品マスタ when old.名称 = 'C製品' "
                                "begin select raise(abort, 'refused'); end"));
    // Every work row gets the new 品種, so a partial store would leave 変更 on A or B.
    exec(dbWork, QStringLiteral("update w商品マスタ set 品種 = '変更'"));
    w.s.presenter.expect(true);
    // Two answers are queued, one for the confirmation and one for the error.
    w.s.presenter.expect(true);
    w.click("cmd登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 2);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY(w.s.presenter.last().text.contains(QStringLiteral("refused")));
    // Neither 変更 nor any other new category reached the master, so no product's change was kept
    // after the failure.
    QCOMPARE(columnValues(dbData, QStringLiteral("select distinct 品種 from 商品マスタ order by 1")),
             (QStringList{"塗料", "金物"}));
    // The busy panel is hidden again after the error.
    QVERIFY(!w.find<QWidget>("CnSyohinMsg")->isVisible());
}

// 読込 while another program holds the data file: the list and its count
// stay as they were, and the failure is told.
void TestWindowProduct::failedReadKeepsListAndCount()
{
    ProductWindow w;
    w.s.presenter.expect(true);
    QVERIFY(whileLocked(dataDbPath, dbData, [&] { w.click("cmd読込"); }));
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 1);
    QVERIFY2(w.s.presenter.last().text.startsWith(QStringLiteral("商品情報を読込できませんでした。")),
             qPrintable(w.s.presenter.last().text));
    // The list and count keep what opening the window showed: three rows and "3".
    QCOMPARE(w.list()->rowCount(), 3);
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QStringLiteral("3"));
}

void TestWindowProduct::deletesMarkedProducts()
{
    ProductWindow w;
    // Row 1 is B製品, which is marked by pressing Space on its mark cell.
    w.goTo(1, チェック);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    w.s.presenter.expect(true);
    w.click("cmd削除");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.last().text, QStringLiteral("指定された 商品情報 を削除します。よろしいですか"));
    // Only B is removed, from both the list and the master.
    QCOMPARE(w.list()->rowCount(), 2);
    QCOMPARE(columnValues(dbData, QStringLiteral("select 名称 from 商品マスタ order by 名称")),
             (QStringList{"A's 50%_製品", "C製品"}));
}

// The marks are read once the user has confirmed: a read that fails is
// told, and nothing is deleted.
void TestWindowProduct::deleteWhoseMarksCannotBeReadIsTold()
{
    ProductWindow w;
    w.goTo(1, チェック);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    // The mark is committed to the work table before that file is locked, so the failure comes
    // from reading the marks, not from an open edit.
    QVERIFY(w.list()->commitRow());
    w.s.presenter.expect(true);
    // The two answers cover the confirmation and the error that follows it.
    w.s.presenter.expect(true);
    QVERIFY(whileLocked(workDbPath, dbWork, [&] { w.click("cmd削除"); }));
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 2);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY2(w.s.presenter.last().text.startsWith(QStringLiteral("商品情報を削除できませんでした。")),
             qPrintable(w.s.presenter.last().text));
    QCOMPARE(w.list()->rowCount(), 3);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 商品マスタ")).toInt(), 3);
}

void TestWindowProduct::cardShowsAndStoresOneProduct()
{
    ProductWindow w;
    w.goTo(0, 名称);
    w.click("cmd詳細");
    QVERIFY(w.find<QWidget>("Cn商品詳細")->isVisible());
    // While the card is open, the list's 登録 is disabled; closing the card enables it again.
    QVERIFY(!w.find<QPushButton>("cmd登録")->isEnabled());
    QCOMPARE(w.find<TextField>("txt名称")->text(), QStringLiteral("A's 50%_製品"));
    QCOMPARE(w.find<EditableCombo>("cmb単位")->text(), QStringLiteral("個"));
    QVERIFY(w.find<QCheckBox>("chk非課税")->isChecked());
    QVERIFY(hasFocusIn(w.find<TextField>("txt名称")));

    // An unknown name empties the other fields.
    type(w.find<TextField>("txt名称"), QStringLiteral("新製品"));
    // Leaving the name field with Tab looks the name up; an unknown name clears the other fields
    // and resets the price to a zero Money.
    QTest::keyClick(w.find<TextField>("txt名称"), Qt::Key_Tab);
    QCOMPARE(w.find<EditableCombo>("cmb品種")->text(), QString());
    QCOMPARE(w.find<EditableCombo>("cmb単位")->text(), QString());
    QCOMPARE(w.find<NumberEdit>("num単価")->value(), std::optional<Money>(Money()));
    QVERIFY(!w.find<QCheckBox>("chk非課税")->isChecked());

    type(w.find<NumberEdit>("num単価"), QStringLiteral("250"));
    // Focus leaves the price field before 詳細登録, so the typed 250 counts as a finished entry.
    w.find<EditableCombo>("cmb品種")->setFocus();
    w.s.presenter.expect(true);
    w.click("cmd詳細登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    // 250 typed is stored as 2500000 ten-thousandths, while A's price is left untouched.
    QCOMPARE(storedPrice(QStringLiteral("新製品")), 2500000);
    QCOMPARE(storedPrice(QStringLiteral("A's 50%_製品")), kFourDecimals);
    // The new product joins the list as a fourth row, and the cursor moves onto it.
    QCOMPARE(w.list()->rowCount(), 4);
    QCOMPARE(w.list()->value(w.list()->currentRow(), 名称).toString(), QStringLiteral("新製品"));

    w.click("cmd詳細閉じる");
    QVERIFY(!w.find<QWidget>("Cn商品詳細")->isVisible());
    QVERIFY(w.find<QPushButton>("cmd登録")->isEnabled());
}

void TestWindowProduct::cardRefusesAnEmptyName()
{
    ProductWindow w;
    w.click("cmd詳細");
    // Clearing the card empties the name, and storing with no name raises an information message
    // instead of inserting a row.
    w.click("cmd詳細クリア");
    w.s.presenter.expect(true);
    w.click("cmd詳細登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 1);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("情報"));
    QCOMPARE(w.s.presenter.last().text, QStringLiteral("品名が入力されていません。"));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 商品マスタ")).toInt(), 3);
}

void TestWindowProduct::cardOnAnUnstoredRowComesUpEmpty_data()
{
    // Both a name the master lacks and an empty name count as unstored.
    QTest::addColumn<QString>("name");
    QTest::newRow("a name not in the master") << QStringLiteral("未登録");
    QTest::newRow("an empty name") << QStringLiteral("");
}

void TestWindowProduct::cardOnAnUnstoredRowComesUpEmpty()
{
    QFETCH(QString, name);
    ProductWindow w;
    // The row is inserted only into the work table, with unit 箱, so it is listed but has no master
    // record.
    exec(dbWork, QStringLiteral("insert into w商品マスタ (名称, 単位) values (?, '箱')"), {name});
    refresh(*w.find<WorkTableModel>("dat商品"));
    w.goTo(0, 名称);
    w.click("cmd詳細");
    // Opening the card on A first fills it with 個, so the later check shows that the card clears
    // fields instead of keeping the previous values.
    QCOMPARE(w.find<EditableCombo>("cmb単位")->text(), QStringLiteral("個"));

    // The inserted row follows the three seeded rows at index 3; its card shows empty fields and
    // not its own 箱.
    w.goTo(3, 名称);
    w.click("cmd詳細");
    QCOMPARE(w.find<TextField>("txt名称")->text(), QString());
    QCOMPARE(w.find<EditableCombo>("cmb品種")->text(), QString());
    QCOMPARE(w.find<EditableCombo>("cmb単位")->text(), QString());
    QCOMPARE(w.find<NumberEdit>("num単価")->value(), std::optional<Money>(Money()));
    QVERIFY(!w.find<QCheckBox>("chk非課税")->isChecked());
}

// Each row names a card field, a key, and the field that should then hold focus. The focus order
// these rows imply is 名称, 品種, 規格, 単価, 単位, ふりがな: Enter and Right move forward, and Left moves back.
void TestWindowProduct::cardKeys_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("品種 Enter") << "cmb品種" << int(Qt::Key_Return) << "cmb規格";
    QTest::newRow("品種 Left") << "cmb品種" << int(Qt::Key_Left) << "txt名称";
    QTest::newRow("規格 Right") << "cmb規格" << int(Qt::Key_Right) << "num単価";
    QTest::newRow("規格 Left") << "cmb規格" << int(Qt::Key_Left) << "cmb品種";
    QTest::newRow("単位 Enter") << "cmb単位" << int(Qt::Key_Return) << "txt商品ふりがな";
    QTest::newRow("単位 Left") << "cmb単位" << int(Qt::Key_Left) << "num単価";
}

void TestWindowProduct::cardKeys()
{
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    ProductWindow w;
    w.goTo(0, 名称);
    w.click("cmd詳細");
    auto* field = control<QWidget>(w.window, from);
    field->setFocus();
    // The key goes to the actual focus widget, because inside a combo box an inner editor may hold
    // the focus; hasFocusIn accepts focus anywhere within the target field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY(hasFocusIn(control<QWidget>(w.window, to)));
}

void TestWindowProduct::handBack_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("subtotal");
    QTest::addColumn<QString>("decimals");
    // expected is empty for the subtotal row, because that row returns before reading the line.
    QTest::addColumn<QVariantList>("expected"); // 名称, 単位, 単価, ふりがな, 非課税

    // The price arrives as the list shows it: 1234.5678 as 1,235, or as 1,234.57 with price decimals.
    QTest::newRow("four decimals shown whole, tax-exempt")
        << 0 << false << "しない" << QVariantList{"A's 50%_製品", "個", 12350000, "えー", 1};
    QTest::newRow("four decimals shown with two")
        << 0 << false << "単価" << QVariantList{"A's 50%_製品", "個", 12345700, "えー", 1};
    QTest::newRow("a price of 0 replaces 500") << 1 << false << "しない" << QVariantList{"B製品", "本", 0, "びー", 0};
    // C's null unit and reading overwrite the line's '旧' and 'きゅう' with null instead of leaving
    // them in place.
    QTest::newRow("an empty unit and reading replace the line's")
        << 2 << false << "しない" << QVariantList{"C製品", QVariant(), 5000000, QVariant(), 0};
    QTest::newRow("a subtotal line is refused") << 0 << true << "しない" << QVariantList{};
}

void TestWindowProduct::handBack()
{
    QFETCH(int, row);
    QFETCH(bool, subtotal);
    QFETCH(QString, decimals);
    QFETCH(QVariantList, expected);
    ProductWindow w(decimals);
    // The sheet line numbered 2 gets old values on every field that handBack checks. For the
    // subtotal case its name becomes " 小 計" and its 小計 flag is set, so a refused hand-back can be
    // told apart.
    exec(dbWork, QStringLiteral("update w明細 set 名称 = ?, 単位 = '旧', 単価 = 5000000, ふりがな = 'きゅう', 非課税 = 1, "
                                "小計 = ? where 行番号 = 2"),
         {subtotal ? QStringLiteral(" 小 計") : QStringLiteral("旧"), subtotal ? 1 : 0});
    refresh(*w.s.find<WorkTableModel>("wkDat"));
    // Sheet row 1 is the line numbered 2.
    w.sheet()->setCurrentRow(1);

    // The list cursor is placed on 規格, not on the name, so the whole row is taken whichever column
    // is current.
    w.goTo(row, 規格);
    if (subtotal)
        w.s.presenter.expect(true);
    w.click("cmd選択");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    // The product window stays shown after 選択 in every case.
    QVERIFY(shownWindow(QStringLiteral("Frm商品情報")));
    if (subtotal) {
        QCOMPARE(w.s.presenter.last().text, QStringLiteral("小計行は変更できません。行削除してください。"));
        QCOMPARE(w.sheet()->value(1, SheetColumn::名称).toString(), QStringLiteral(" 小 計"));
        return;
    }
    QCOMPARE(w.s.presenter.shown().size(), 0);
    // The sheet row is committed so that the work table holds what was handed back.
    QVERIFY(w.sheet()->commitRow());
    QVariantList line;
    QVERIFY(dbWork
                .eachRow(QStringLiteral("select 名称, 単位, 単価, ふりがな, 非課税 from w明細 where 行番号 = 2"), {},
                         [&line](const DbRow& q) {
                             for (int i = 0; i < 5; ++i)
                                 line << q.value(i);
                             // Returning false stops the walk after the first matching row.
                             return false;
                         })
                .ok);
    QCOMPARE(line.size(), 5);
    // Values are compared as text, so an integer and its digits in a string are equal while null
    // stays distinct from an empty string.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(line.at(i).isNull() ? QVariant() : QVariant(line.at(i).toString()),
                 expected.at(i).isNull() ? QVariant() : QVariant(expected.at(i).toString()));
}

void TestWindowProduct::handBackWithoutANameGoesToTheSheetsName()
{
    ProductWindow w;
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '旧', 単価 = 5000000 where 行番号 = 2"));
    refresh(*w.s.find<WorkTableModel>("wkDat"));
    w.sheet()->setCurrentRow(1);
    w.sheet()->setCurrentColumn(SheetColumn::単価);
    w.goTo(0, 名称);
    // Row 0's name is cleared in the list, so 選択 has no name to hand back.
    QVERIFY(w.list()->setCellValue(名称, QVariant()));
    w.click("cmd選択");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    // The sheet stays on its line but moves to its 名称 column from 単価, and the line's old name and
    // its price of 5000000, that is 500 units, are kept.
    QCOMPARE(w.sheet()->currentRow(), 1);
    QCOMPARE(w.sheet()->currentColumn(), int(SheetColumn::名称));
    QCOMPARE(w.sheet()->value(1, SheetColumn::名称).toString(), QStringLiteral("旧"));
    QCOMPARE(Money::fromDb(w.sheet()->value(1, SheetColumn::単価)), std::optional<Money>(Money::fromUnits(500)));
}

void TestWindowProduct::clickIntoAZeroPriceThenType_data()
{
    QTest::addColumn<bool>("card");
    QTest::newRow("card price") << true;
    QTest::newRow("price cell of the list") << false;
}

// B製品's price of 0 shows nothing under "#,###": a click into it and 100 typed give 100.
void TestWindowProduct::clickIntoAZeroPriceThenType()
{
    QFETCH(bool, card);
    ProductWindow w;
    // Only the active window moves the focus on a click.
    w.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.window));
    w.goTo(1, 単価);
    if (card) {
        w.click("cmd詳細");
        auto* price = w.find<NumberEdit>("num単価");
        QCOMPARE(price->text(), QString());
        // At the left edge, where the caret lands before the "0" that typing shows.
        QTest::mouseClick(price, Qt::LeftButton, {}, QPoint(3, price->height() / 2));
        QTest::keyClicks(price, QStringLiteral("100"));
        // Moving focus away finishes the typing so that value() reflects 100.
        w.find<EditableCombo>("cmb品種")->setFocus();
        QCOMPARE(price->value(), std::optional<Money>(Money::fromUnits(100)));
        return;
    }
    // The grid holds several table views; the loop keeps the last visible one that does not hide
    // 単価.
    QTableView* view = nullptr;
    for (QTableView* v : w.list()->findChildren<QTableView*>())
        if (!v->isColumnHidden(単価) && v->isVisible())
            view = v;
    QVERIFY(view);
    QCOMPARE(w.list()->text(1, 単価), QString());
    // Clicking into the centre of B's empty price cell opens its editor, and the typed 100 is
    // committed as 100 units.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(1, 単価)).center());
    QVERIFY(w.list()->isEditing());
    QTest::keyClicks(w.list()->editor(), QStringLiteral("100"));
    QVERIFY(w.list()->commitRow());
    QCOMPARE(Money::fromDb(w.list()->value(1, 単価)), std::optional<Money>(Money::fromUnits(100)));
}

void TestWindowProduct::searchMovesTheCursor_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("a listed product: the cursor goes to it") << true;
    QTest::newRow("a product the list does not hold: the cursor stays") << false;
}

void TestWindowProduct::searchMovesTheCursor()
{
    QFETCH(bool, listed);
    ProductWindow w;
    const QString wanted = QStringLiteral("C製品");
    if (!listed) {
        // Only the work table loses C, so the master, and the search dialog with it, still holds
        // it.
        exec(dbWork, QStringLiteral("delete from w商品マスタ where 名称 = ?"), {wanted});
        refresh(*w.find<WorkTableModel>("dat商品"));
    }
    w.goTo(0, 規格);
    bool picked = false;
    // The handler is set before the click that opens the dialog. It selects C in the dialog's grid
    // by matching column 1, presses the dialog's 選択, and rejects the dialog if it is still visible
    // so the test can go on.
    whenDialogOpens<QDialog>([&](QDialog* dialog) {
        control<QPushButton>(dialog, QStringLiteral("cmd商品検索"))->click();
        auto* grid = control<QTableView>(dialog, QStringLiteral("Grid商品"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (grid->model()->index(row, 1).data().toString() == wanted) {
                grid->setCurrentIndex(grid->model()->index(row, 1));
                picked = true;
            }
        control<QPushButton>(dialog, QStringLiteral("cmd選択"))->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    w.click("cmd商品検索");
    // picked proves that the dialog listed C, whichever branch was taken.
    QVERIFY(picked);
    QCOMPARE(w.list()->value(w.list()->currentRow(), 名称).toString(),
             listed ? wanted : QStringLiteral("A's 50%_製品"));
    QCOMPARE(w.list()->currentColumn(), listed ? int(名称) : int(規格));
    QCOMPARE(w.s.presenter.shown().size(), 0);
}

namespace {

// Renders each list row as "name|unit|raw price or null|tax", with a missing or unreadable yes/no
// value taken as taxable.
QStringList listed(const ProductWindow& w)
{
    QStringList rows;
    for (int row = 0; row < w.list()->rowCount(); ++row) {
        const QVariant price = w.list()->value(row, 単価);
        rows << w.list()->value(row, 名称).toString() + u'|' + w.list()->value(row, 単位).toString() + u'|'
                    + (price.isNull() ? QStringLiteral("null") : price.toString()) + u'|'
                    + (readYesNo(w.list()->value(row, 非課税)).value_or(false) ? QStringLiteral("非課税") : QStringLiteral("課税"));
    }
    return rows;
}

// The three seeded products as listed() renders them: A's -1 reads as 非課税, and C's null unit
// becomes an empty field.
const QStringList kMasterList{"A's 50%_製品|個|12345678|非課税", "B製品|本|0|課税", "C製品||5000000|課税"};

} // namespace

void TestWindowProduct::linkChecksComeInOrder_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString calvex = QStringLiteral("Calvex請求書");
    // Each row sets a link application and a path tag, together with the message title and text
    // the click should raise; empty title and text mean that no message is expected.
    QTest::newRow("no application") << QString() << "file" << "情報" << QStringLiteral("リンクアプリが指定されてません");
    QTest::newRow("no path") << calvex << QString() << "情報" << QStringLiteral("リンクパスが指定されてません");
    QTest::newRow("no file") << calvex << "missing" << "ファイルチェック"
                             << QStringLiteral("指定されたデータがありません。確認してください。");
    QTest::newRow("customer-only application") << QStringLiteral("Fendor顧客管理") << "file" << QString() << QString();
}

// The first check that fails shows its message and the busy panel never
// shows; an application without products flashes the panel. The list stays.
void TestWindowProduct::linkChecksComeInOrder()
{
    QFETCH(QString, application);
    QFETCH(QString, path);
    QFETCH(QString, title);
    QFETCH(QString, text);
    ProductWindow w;
    LinkedFiles files;
    // The tag "file" gives a real Jet 4 products file, "missing" a path with no file behind it,
    // and anything else an empty path.
    setProductLink(application, path == u"file"      ? files.products(AccessWriter::Version::Jet4)
                                : path == u"missing" ? files.missing()
                                                     : QString());
    // The click helper is given the busy panel and label names together with the expected title
    // and text.
    clickLinkChecked(w.window, w.s.presenter, "CnSyohinMsg", "LblSyohinMsg", title, text);
    // In every row the list still holds the three seeded products.
    QCOMPARE(listed(w), kMasterList);
}

void TestWindowProduct::linkImportsInReadingOrder_data()
{
    QTest::addColumn<AccessWriter::Version>("version");
    QTest::newRow("Jet 3") << AccessWriter::Version::Jet3;
    QTest::newRow("Jet 4") << AccessWriter::Version::Jet4;
}

// The list becomes the linked products with exact prices; the master and the
// count stay until 登録.
void TestWindowProduct::linkImportsInReadingOrder()
{
    QFETCH(AccessWriter::Version, version);
    ProductWindow w;
    LinkedFiles files;
    // Each Jet version writes its own products file, and both must import alike.
    setProductLink(QStringLiteral("Calvex請求書"), files.products(version));
    w.click("cmdリンク参照");
    // Prices arrive as exact ten-thousandths, for example 123456 for 12.3456, and a product with
    // no price gives null.
    QCOMPARE(listed(w), (QStringList{"アンカー|個|1000000|課税", "ナット||null|課税", "ボルト①|本|123456|非課税",
                                     "ワッシャ|個|5000|課税"}));
    // The count and the master still reflect the three stored products, since nothing is stored
    // until 登録.
    QCOMPARE(w.find<QLineEdit>("txt登録数")->text(), QStringLiteral("3"));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 商品マスタ")).toInt(), 3);
    QCOMPARE(w.s.presenter.shown().size(), 0);
}

void TestWindowProduct::unreadableLinkKeepsTheList()
{
    ProductWindow w;
    LinkedFiles files;
    // A file that exists but is not an Access database.
    const QString path = files.notAccess();
    setProductLink(QStringLiteral("Tarnis販売・仕入管理"), path);
    w.s.presenter.expect(true);
    w.click("cmdリンク参照");
    QCOMPARE(listed(w), kMasterList);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("エラー"));
    // The error names the linked path and tells the user to check the link settings.
    QCOMPARE(w.s.presenter.last().text,
             path + QStringLiteral(" の商品情報を読込できませんでした。\n\nAccess のデータベースではないか、壊れているようです。"
                                            "設定のリンクアプリとリンクパスを確認してください。"));
    QVERIFY(!w.find<QWidget>("CnSyohinMsg")->isVisible());
}

// Every row is read as it is paged to; every page is painted on the way.
void TestWindowProduct::pagingThroughAFullList()
{
    ProductWindow w;
    // 2997 generated products bring the master to 3000 rows, each with a zero-padded name and
    // reading.
    exec(dbData, QStringLiteral("insert into 商品マスタ (名称, ふりがな) "
                                "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2997) "
                                "select printf('名%04d', i), printf('め%04d', i) from n"));
    w.click("cmd読込");
    QCOMPARE(w.list()->rowCount(), 3000);
    // 2999 is the index of the last of the 3000 rows, and the cursor is back on row 0 afterwards.
    QCOMPARE(pageToTheEndAndBack(w.list()), 2999);
    QCOMPARE(w.list()->currentRow(), 0);
    QCOMPARE(w.s.presenter.unexpected(), 0);
}

QTEST_MAIN(TestWindowProduct)
#include "tst_window_product.moc"
