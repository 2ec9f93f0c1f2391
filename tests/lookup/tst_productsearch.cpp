/*
 * Tests a product search dialog from the caller's side. Each test fills fresh test databases with
 * products, builds a ProductSearch on the shared ModSyohinOvrelta, and drives the FrmSyohinOvrelta
 * dialog while show() blocks. It then reads the pc members the component hands back. Steps are
 * short strings that step() turns into button clicks, key presses, row clicks and checks of the
 * count field. init() runs before every test and cleanup() after it, with the module reset before
 * the databases. Other tests look at the grid model's row cap and price text, the filter combos,
 * the kana buttons, a file that cannot be opened, connection reuse and where the key hints sit.
 */
#include "lookup/product/FrmSyohinOvrelta.h"
#include "lookup/product/ModSyohinOvrelta.h"
#include "lookup/product/ProductSearch.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/Paging.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Products in name order: rows 0, 1 and 2 of a search without filters; row 3 is the blank row.
const char* const kA = "A製品";
// The comma in this name shows how multiple mode joins names with commas: "B,製品,C製品," in pcCodes,
// while pc品名リスト keeps "B,製品" as one entry.
const char* const kB = "B,製品";
const char* const kC = "C製品";

// kA carries every field, with 非課税 -1 read back as true. kC has Null 規格 and 単価. Prices are raw
// ten-thousandths: 12345000 shows as 1,234.50 with decimals and 1,235 without. Readings matter to
// the kana buttons, because each reading starts with a different kana.
void addFixtureProducts(const Database& data)
{
    exec(data, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                             "(?, '金物', 'M8', '個', 12345000, -1, 'えーせいひん'),"
                             "(?, '金物', 'M10', '本', 500000, 0, 'びーせいひん'),"
                             "(?, '塗料', null, '缶', null, 0, 'しーせいひん')"),
              {kA, kB, kC});
}


void clickRow(FrmSyohinOvrelta* dialog, int row, bool twice)
{
    // The row must exist in the grid model. The point is the centre of the row's column-1 cell in
    // viewport coordinates, which is where QTest delivers the events.
    auto* grid = control<QTableView>(dialog, "Grid商品");
    const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
    // QTest's double-click on a widget sends no press of its own: click first, as a hand does.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
}

// Carries out one step on the open dialog: a button, a key, a row clicked or
// double-clicked, or a check of the count display.
void step(FrmSyohinOvrelta* dialog, const QString& what)
{
    // The text after the first colon: "row:3" gives "3" and "count:" gives "", which checks that
    // the count field is empty.
    const QString arg = what.section(QLatin1Char(':'), 1);
    // The grid is fetched for every step, and key steps are sent to it, so F5, F9, F10 and Esc act
    // as if pressed with the grid focused. 検索 maps to cmd商品検索 and each other button to "cmd" plus
    // its text, such as cmd閉じる.
    auto* grid = control<QTableView>(dialog, "Grid商品");
    if (what == "検索" || what == "選択" || what == "閉じる" || what == "マーク" || what == "クリア")
        control<QPushButton>(dialog, what == "検索" ? "cmd商品検索" : "cmd" + what)->click();
    else if (what == "mode")
        control<QPushButton>(dialog, "cmd選択モード")->click();
    else if (what.startsWith("kana:"))
        control<QPushButton>(dialog, "cmd50_" + arg)->click();
    else if (what == "F5" || what == "F9" || what == "F10" || what == "Esc")
        QTest::keyClick(grid, what == "F5" ? Qt::Key_F5 : what == "F9" ? Qt::Key_F9
                              : what == "F10" ? Qt::Key_F10 : Qt::Key_Escape);
    else if (what == "close window")
        dialog->close();
    else if (what.startsWith("row:"))
        clickRow(dialog, arg.toInt(), false);
    else if (what.startsWith("dbl:"))
        clickRow(dialog, arg.toInt(), true);
    else if (what.startsWith("count:"))
        QCOMPARE(control<QLineEdit>(dialog, "num商品数")->text(), arg);
    else
        QFAIL(qPrintable("unknown step " + what));
}

// One search as a caller runs it: the steps act on the dialog while show() waits.
// A dialog the steps leave open is closed, and the test fails.
void runSearch(ClsSyohinOvrelta& component, const std::function<void(FrmSyohinOvrelta*)>& steps)
{
    // This must be registered before show(), because show() returns only after the dialog has
    // closed.
    onNextDialog<FrmSyohinOvrelta>(steps);
    // show() reports not ok when the data file cannot be opened, as unopenableFileShowsNoDialog
    // checks.
    QVERIFY(component.show().ok);
    // Called after every showing, before any test reads the pc members.
    component.Ret品名();
}

void runSteps(ClsSyohinOvrelta& component, const QStringList& steps)
{
    runSearch(component, [&](FrmSyohinOvrelta* dialog) {
        for (const QString& s : steps) {
            step(dialog, s);
            // QCOMPARE and QFAIL return only from step(), so this check stops the remaining steps
            // after the first failure.
            if (QTest::currentTestFailed())
                return;
        }
    });
}

} // namespace

// Every slot except init and cleanup is one test. init() and cleanup() give each test its own
// databases and module.
class TestProductSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void outcome_data();
    void outcome();
    void pickHandsBackAllFields();
    void closingWithoutPickGivesNothing();
    void nullPriceGivesZero();
    void listOf2500Products();
    void pagingThroughAFullList();
    void pricesFollowDecimalMode_data();
    void pricesFollowDecimalMode();
    void filtersAndKeys();
    void kanaButtonsSearch();
    void unopenableFileShowsNoDialog();
    void oneConnectionPerLibrary();
    void keyHintsStandOverTheirButtons();

private:
    // Builds a component with pcFrmStyle 0, the chosen selection mode, decimal mode off and the
    // test folder's data path. Tests change pc小数モード or pcDataFileName afterwards where needed.
    std::unique_ptr<ProductSearch> component(bool single);

    EveryModelTested m_models;
    std::unique_ptr<TestDatabases> m_db;
    // One module shared by all components in a test. Every showing reuses its connection, and
    // keyHintsStandOverTheirButtons opens its dialog directly.
    std::unique_ptr<ModSyohinOvrelta> m_mod;
};

void TestProductSearch::init()
{
    m_db = std::make_unique<TestDatabases>();
    addFixtureProducts(m_db->data);
    m_mod = std::make_unique<ModSyohinOvrelta>();
}

void TestProductSearch::cleanup()
{
    m_mod.reset();
    // Resetting the module closes its named connection, as oneConnectionPerLibrary shows, so this
    // happens before the databases are released.
    m_db.reset();
}

std::unique_ptr<ProductSearch> TestProductSearch::component(bool single)
{
    auto c = std::make_unique<ProductSearch>(*m_mod);
    c->pcFrmStyle = 0;
    c->pc単数選択 = single;
    c->pc小数モード = false;
    c->pcDataFileName = m_db->folder().dataPath();
    return c;
}

void TestProductSearch::outcome_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("endsSingle");
    QTest::addColumn<QVariant>("name");
    QTest::addColumn<QVariant>("codes");
    QTest::addColumn<QVariant>("markCnt");
    QTest::addColumn<QStringList>("names");

    // outcome() tells these three expectations apart by isValid, isNull and text. null stands for
    // a Null pc品名, empty for a member left unset, and none for a string value.
    const QVariant null = QVariant(QMetaType::fromType<QString>());
    const QVariant empty;
    const QVariant none = QString();

    // Single mode: pc品名 holds the pick or Null; pcCodes is the "" that show() set.
    QTest::newRow("single, 選択 right after a search: first row")
        << true << QStringList{"検索", "選択"} << true << QVariant(kA) << none << empty << QStringList{};
    // F10 picks the current row just as 選択 does.
    QTest::newRow("single, F10 on the second row")
        << true << QStringList{"検索", "row:1", "F10"} << true << QVariant(kB) << none << empty << QStringList{};
    QTest::newRow("single, double-click picks")
        << true << QStringList{"検索", "dbl:2"} << true << QVariant(kC) << none << empty << QStringList{};
    // Row 3 is the blank row below the three products, and picking it hands back Null.
    QTest::newRow("single, 選択 on the blank row")
        << true << QStringList{"検索", "row:3", "選択"} << true << null << none << empty << QStringList{};
    QTest::newRow("single, 閉じる") << true << QStringList{"検索", "閉じる"} << true << null << none
                                   << empty << QStringList{};
    QTest::newRow("single, Esc") << true << QStringList{"検索", "Esc"} << true << null << none << empty
                                << QStringList{};
    // Closing the window without a search still ends in single mode with a Null pick.
    QTest::newRow("single, window closed") << true << QStringList{"close window"} << true << null
                                          << none << empty << QStringList{};
    // Pressing mode twice returns to single mode, so 選択 picks row 0 as before.
    QTest::newRow("single, mode pressed twice")
        << true << QStringList{"mode", "mode", "検索", "選択"} << true << QVariant(kA) << none << empty
        << QStringList{};

    // Multiple mode: single-mode members untouched (Empty).
    QTest::newRow("multiple, 選択: ticked rows with trailing commas, the comma in a name kept in the list")
        << false << QStringList{"検索", "dbl:1", "dbl:2", "選択"} << false << empty
        << QVariant("B,製品,C製品,") << QVariant(2) << QStringList{kB, kC};
    // Each double-click toggles a tick. dbl:0 twice leaves row 0 unticked, so only C製品 is returned
    // and the count is 1.
    QTest::newRow("multiple, double-click twice unticks")
        << false << QStringList{"検索", "dbl:0", "dbl:0", "dbl:2", "選択"} << false << empty
        << QVariant("C製品,") << QVariant(1) << QStringList{kC};
    // The blank row's empty name still gets its trailing comma, giving "," with a count of 1.
    QTest::newRow("multiple, ticked blank row gives an empty name")
        << false << QStringList{"検索", "dbl:3", "F10"} << false << empty << QVariant(",") << QVariant(1)
        << QStringList{""};
    QTest::newRow("multiple, 選択 with no tick")
        << false << QStringList{"検索", "選択"} << false << empty << QVariant("") << QVariant(0)
        << QStringList{};
    // マーク collects the ticked names, each with a leading comma. 閉じる hands that collection back,
    // and the count field shows 2.
    QTest::newRow("multiple, マーク then 閉じる: leading commas")
        << false << QStringList{"検索", "dbl:0", "dbl:1", "マーク", "count:2", "閉じる"} << false << empty
        << QVariant(",A製品,B,製品") << QVariant(2) << QStringList{kA, kB};
    // Ticks survive マーク, so a second マーク collects the same two rows again: duplicates are kept and
    // the count becomes 4.
    QTest::newRow("multiple, マーク twice then Esc")
        << false << QStringList{"検索", "dbl:0", "dbl:1", "マーク", "マーク", "Esc"} << false << empty
        << QVariant(",A製品,B,製品,A製品,B,製品") << QVariant(4) << QStringList{kA, kB, kA, kB};
    // kana:11 runs a new search whose row 0 is kC (しーせいひん). The collection carries across searches
    // to ",A製品,C製品".
    QTest::newRow("multiple, マーク across two searches")
        << false << QStringList{"検索", "dbl:0", "マーク", "kana:11", "dbl:0", "マーク", "count:2", "閉じる"}
        << false << empty << QVariant(",A製品,C製品") << QVariant(2) << QStringList{kA, kC};
    // After マーク row 0 is still ticked, so dbl:0 unticks it and dbl:1 ticks row 1. 選択 ignores the
    // collection and returns "B,製品,".
    QTest::newRow("multiple, マーク then 選択 takes only the current ticks")
        << false << QStringList{"検索", "dbl:0", "マーク", "dbl:0", "dbl:1", "選択"} << false << empty
        << QVariant("B,製品,") << QVariant(1) << QStringList{kB};
    // クリア empties the collection, so 閉じる returns "" and 0.
    QTest::newRow("multiple, クリア drops what マーク collected")
        << false << QStringList{"検索", "dbl:0", "マーク", "クリア", "閉じる"} << false << empty
        << QVariant("") << QVariant(0) << QStringList{};
    // Ticks alone are not returned by 閉じる; only マーク collects names for it.
    QTest::newRow("multiple, 閉じる without マーク")
        << false << QStringList{"検索", "dbl:0", "閉じる"} << false << empty << QVariant("")
        << QVariant(0) << QStringList{};

    // The mode the dialog ends in decides what is handed back.
    QTest::newRow("multiple switched to single, 選択")
        << false << QStringList{"検索", "mode", "row:1", "選択"} << true << QVariant(kB) << none << empty
        << QStringList{};
    // Switching to multiple mode gives 選択's trailing-comma format even though the component
    // started in single mode.
    QTest::newRow("single switched to multiple, tick, 選択")
        << true << QStringList{"検索", "mode", "dbl:0", "選択"} << false << empty << QVariant("A製品,")
        << QVariant(1) << QStringList{kA};
}

void TestProductSearch::outcome()
{
    QFETCH(bool, single);
    QFETCH(QStringList, steps);
    QFETCH(bool, endsSingle);
    QFETCH(QVariant, name);
    QFETCH(QVariant, codes);
    QFETCH(QVariant, markCnt);
    QFETCH(QStringList, names);

    auto c = component(single);
    runSteps(*c, steps);
    // Stops here so that a failed step is reported rather than a string of mismatched outputs.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(c->pc単数選択, QVariant(endsSingle));
    QCOMPARE(c->pc品名.isValid(), name.isValid());
    QCOMPARE(c->pc品名.isNull(), name.isNull());
    QCOMPARE(c->pc品名.toString(), name.toString());
    QCOMPARE(c->pcCodes.toString(), codes.toString());
    QCOMPARE(c->pcMarkCnt.isValid(), markCnt.isValid());
    QCOMPARE(c->pcMarkCnt.toInt(), markCnt.toInt());
    QCOMPARE(c->pc品名リスト, names);
    // The list length must always match pcMarkCnt.
    QCOMPARE(c->pc品名リスト.size(), c->pcMarkCnt.toInt());
}

void TestProductSearch::pickHandsBackAllFields()
{
    // Row 0 is kA, so every field of the first fixture product is expected.
    auto c = component(true);
    runSteps(*c, {"検索", "選択"});
    QCOMPARE(c->pc品名.toString(), QString(kA));
    QCOMPARE(c->pc品種.toString(), QStringLiteral("金物"));
    QCOMPARE(c->pc規格.toString(), QStringLiteral("M8"));
    QCOMPARE(c->pc単位.toString(), QStringLiteral("個"));
    QCOMPARE(c->pc単価, Money::fromRaw(12345000));
    QCOMPARE(c->pc非課税, true);
    QCOMPARE(c->pcふりがな.toString(), QStringLiteral("えーせいひん"));
}

// A later search closed without a pick must not hand back the earlier product.
void TestProductSearch::closingWithoutPickGivesNothing()
{
    auto first = component(true);
    runSteps(*first, {"検索", "選択"});
    QCOMPARE(first->pc品名.toString(), QString(kA));

    // A second component on the same module. Its Esc must hand back Null and default values, not
    // what the first one picked.
    auto second = component(true);
    runSteps(*second, {"検索", "Esc"});
    QVERIFY(second->pc品名.isNull());
    QVERIFY(!second->pc品種.isValid());
    QCOMPARE(second->pc単価, Money());
    QCOMPARE(second->pc非課税, false);
}

void TestProductSearch::nullPriceGivesZero()
{
    auto first = component(true);
    runSteps(*first, {"検索", "選択"});
    QCOMPARE(first->pc単価, Money::fromRaw(12345000));

    auto second = component(true);
    // Non-default values are preset so the test can show that a Null price resets them to Money()
    // and false instead of keeping them.
    second->pc単価 = Money::fromUnits(7);
    second->pc非課税 = true;
    runSteps(*second, {"検索", "row:2", "選択"});
    QCOMPARE(second->pc品名.toString(), QString(kC));
    QVERIFY(second->pc規格.isNull());
    QCOMPARE(second->pc単価, Money());
    QCOMPARE(second->pc非課税, false);
}

void TestProductSearch::listOf2500Products()
{
    exec(m_db->data, "delete from 商品マスタ");
    // Inserts 2500 products, 品2499 first and 品0000 last. The grid must come back sorted by name,
    // with row 0 holding 品0000.
    exec(m_db->data, "with recursive n(i) as (select 0 union all select i + 1 from n where i < 2499) "
                    "insert into 商品マスタ (名称, 単価) select printf('品%04d', 2499 - i), i * 10000 from n");
    auto c = component(true);
    runSearch(*c, [](FrmSyohinOvrelta* dialog) {
        step(dialog, "F5");
        const ProductGridModel& model = dialog->gridModel();
        // The grid is capped at 2000 products plus the blank row. The blank row has no name and an
        // Unchecked tick, and the count field shows 2000, not 2500.
        QCOMPARE(model.rowCount(), 2001);
        QCOMPARE(model.index(0, ProductGridModel::Name).data().toString(), QStringLiteral("品0000"));
        QCOMPARE(model.index(1999, ProductGridModel::Name).data().toString(), QStringLiteral("品1999"));
        QVERIFY(!model.index(2000, ProductGridModel::Name).data().isValid());
        QCOMPARE(model.index(2000, ProductGridModel::Tick).data(Qt::CheckStateRole), QVariant(Qt::Unchecked));
        step(dialog, "count:2000");
        step(dialog, "閉じる");
    });
}

void TestProductSearch::pagingThroughAFullList()
{
    exec(m_db->data, "delete from 商品マスタ");
    exec(m_db->data, "with recursive n(i) as (select 0 union all select i + 1 from n where i < 2999) "
                    "insert into 商品マスタ (名称, 単価) select printf('品%04d', i), i * 10000 from n");
    auto c = component(true);
    runSearch(*c, [](FrmSyohinOvrelta* dialog) {
        step(dialog, "F5");
        auto* grid = control<QTableView>(dialog, "Grid商品");
        // 3000 products are inserted, but the grid still holds 2000. Paging to the end and back
        // must leave the current row at 0.
        QCOMPARE(pageToTheEndAndBack(grid), 2000);
        QCOMPARE(grid->currentIndex().row(), 0);
        QCOMPARE(grid->model()->index(1999, ProductGridModel::Name).data().toString(), QStringLiteral("品1999"));
        step(dialog, "閉じる");
    });
}

void TestProductSearch::pricesFollowDecimalMode_data()
{
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<QString>("shown");
    QTest::newRow("whole, grouped") << false << "1,235";
    QTest::newRow("two decimals") << true << "1,234.50";
}

void TestProductSearch::pricesFollowDecimalMode()
{
    QFETCH(bool, decimals);
    QFETCH(QString, shown);
    auto c = component(true);
    // Set before show(), so it decides how the grid formats prices. Row 2 is kC, whose Null price
    // shows as empty text.
    c->pc小数モード = decimals;
    runSearch(*c, [&](FrmSyohinOvrelta* dialog) {
        step(dialog, "検索");
        const ProductGridModel& model = dialog->gridModel();
        QCOMPARE(model.index(0, ProductGridModel::Price).data().toString(), shown);
        QCOMPARE(model.index(2, ProductGridModel::Price).data().toString(), QString());
        step(dialog, "閉じる");
    });
}

void TestProductSearch::filtersAndKeys()
{
    // A fresh code table has unnamed entries, so naming two 品種 codes and one 規格 code gives combos
    // of two items and one item. The items appear in code order, which puts 金物 at index 1.
    exec(m_db->data, "update コードマスタ set sname = '塗料' where kcode = '品種' and code = '01'");
    exec(m_db->data, "update コードマスタ set sname = '金物' where kcode = '品種' and code = '02'");
    exec(m_db->data, "update コードマスタ set sname = 'M10' where kcode = '規格' and code = '01'");
    auto c = component(false);
    runSearch(*c, [](FrmSyohinOvrelta* dialog) {
        auto* kind = control<QComboBox>(dialog, "cmb品種");
        auto* size = control<QComboBox>(dialog, "cmb規格");
        QCOMPARE(kind->count(), 2);
        QCOMPARE(kind->itemText(1), QStringLiteral("金物"));
        QCOMPARE(size->count(), 1);
        QVERIFY(kind->currentText().isEmpty());
        // This is the mode button's text when the component starts in multiple mode.
        QCOMPARE(control<QPushButton>(dialog, "cmd選択モード")->text(), QStringLiteral("複　数"));

        // F5 from the filter: only products with both values.
        kind->setCurrentIndex(1);
        // F5 pressed in the size combo's edit searches with the typed text. Only kB has both 金物
        // and M10, so the grid holds kB plus the blank row.
        QTest::keyClicks(size->lineEdit(), "M10");
        QTest::keyClick(size->lineEdit(), Qt::Key_F5);
        QCOMPARE(dialog->gridModel().rowCount(), 2);
        QCOMPARE(dialog->gridModel().product(0).名称.toString(), QString(kB));
        QCOMPARE(control<QLineEdit>(dialog, "num商品数")->text(), QStringLiteral("1"));

        // F9 from the grid: blank list, empty filters and count, the lists kept.
        step(dialog, "F9");
        // F9 leaves only the blank row and empties both filters, but the combo items stay.
        QCOMPARE(dialog->gridModel().rowCount(), 1);
        QVERIFY(kind->currentText().isEmpty());
        QVERIFY(size->currentText().isEmpty());
        QCOMPARE(kind->count(), 2);
        step(dialog, "count:");
        step(dialog, "Esc");
    });
}

void TestProductSearch::kanaButtonsSearch()
{
    auto c = component(true);
    runSearch(*c, [](FrmSyohinOvrelta* dialog) {
        QCOMPARE(control<QPushButton>(dialog, "cmd50_0")->text(), QStringLiteral("あ"));
        QCOMPARE(control<QPushButton>(dialog, "cmd50_48")->text(), QStringLiteral("　"));
        QVERIFY(control<QPushButton>(dialog, "cmd50_49")->text().isEmpty());
        // All three readings contain ひ in せいひん, yet only びーせいひん is found. The button therefore
        // matches the first kana and counts び as ひ.
        step(dialog, "kana:26"); // ひ: びーせいひん
        QCOMPARE(dialog->gridModel().rowCount(), 2);
        QCOMPARE(dialog->gridModel().product(0).名称.toString(), QString(kB));
        step(dialog, "count:1");
        // The searching message is hidden again once the search has finished.
        QVERIFY(control<QWidget>(dialog, "Msg検索中")->isHidden());
        step(dialog, "kana:49"); // no product without a reading
        step(dialog, "count:0");
        step(dialog, "閉じる");
    });
}

void TestProductSearch::unopenableFileShowsNoDialog()
{
    auto c = component(true);
    // The folder path joined with a file name that does not exist, so opening the database fails.
    c->pcDataFileName = m_db->folder().path() + "missing.mdb";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("product search: cannot open .*missing.mdb"));
    ScriptedPresenter boxes;
    boxes.expect(false);
    const DbResult shown = c->show();
    QVERIFY(!shown.ok);
    QVERIFY(shown.what.endsWith("missing.mdb"));
    // Exactly one Critical box is shown. It names the path with native separators.
    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.last().icon, MessageIcon::Critical);
    QVERIFY(boxes.last().text.contains(QDir::toNativeSeparators(c->pcDataFileName.toString())));
    QVERIFY(boxes.last().text.contains(QStringLiteral("ファイルを開けません。次のファイルとそのフォルダーがあり")));
    // Even after a failed show(), Ret品名 leaves single mode set and the pick Null.
    c->Ret品名();
    QCOMPARE(c->pc単数選択, QVariant(true));
    QVERIFY(c->pc品名.isNull());
}

// Every showing reuses the library's one connection; unloading the library closes it.
void TestProductSearch::oneConnectionPerLibrary()
{
    const auto own = [] {
        // Counts connections whose names contain PrjSyohinOvrelta.
        return QSqlDatabase::connectionNames().filter("PrjSyohinOvrelta").size();
    };
    for (int i = 0; i < 3; ++i) {
        auto c = component(true);
        runSteps(*c, {"検索", "閉じる"});
    }
    QCOMPARE(own(), 1);
    // Resetting the module drops its connection. cleanup()'s later reset then has nothing left to
    // do.
    m_mod.reset();
    QCOMPARE(own(), 0);
}

void TestProductSearch::keyHintsStandOverTheirButtons()
{
    // Uses the module's dialog directly, shown without modality and without a ProductSearch.
    FrmSyohinOvrelta& dialog = m_mod->dialog();
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* hints = control<QLabel>(&dialog, "Label8");
    const QString caption = hints->text();
    QCOMPARE(caption, QStringLiteral(" F5       F9       F10     ESC"));
    // Where each key lands depends on the font's glyph widths; what holds
    // everywhere is that the hints stand right above the row of four buttons.
    const QRect first = control<QPushButton>(&dialog, "cmd商品検索")->geometry();
    const QRect last = control<QPushButton>(&dialog, "cmd閉じる")->geometry();
    // The hint label must end above the 検索 button with at most 8 pixels between them. It must
    // start no further right than that button's centre and reach the left edge of the 閉じる button.
    QVERIFY(hints->geometry().bottom() < first.top() && first.top() - hints->geometry().bottom() <= 8);
    QVERIFY(hints->geometry().left() <= first.center().x());
    QVERIFY(hints->geometry().right() >= last.left());
    dialog.hide();
}

QTEST_MAIN(TestProductSearch)
#include "tst_productsearch.moc"
