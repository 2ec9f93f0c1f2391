/*
 * Checks, for each drop-down of the main window, that typing keys into the open list moves its
 * current entry exactly as QAbstractItemView::keyboardSearch moves it in a plain QListView over
 * the whole ordered read of the same rows. Each test row starts a fresh application whose database
 * fillMasters fills, opens one list through openCombo or openSheetList, and may set a starting
 * entry. It then feeds the keys one at a time to both views and compares validity, text, row and
 * column after each key; a pause key waits past the keyboard input interval so that both searches
 * restart.
 */
#include "core/Globals.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/SheetEntry.h"

#include <QApplication>
#include <QListView>
#include <QStringListModel>
#include <QTableView>
#include <QTest>

using namespace SheetColumn;

// Typing into an open drop-down of the main window selects exactly the entry
// that Qt's own typed search selects in a list holding the whole ordered read
// of the same rows: the lists read on demand answer the search from the
// engine's indexes instead of reading row after row.
class TestWindowTypeAhead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void typedKeysSelectWhatQtSelects_data();
    void typedKeysSelectWhatQtSelects();
};

namespace {

// A pause longer than the typed search's interval: the next key starts anew.
const QString kPause = QStringLiteral("⏸");

// Many names sharing their first characters, read together in kana order
// (all under か); the other names, in other letters and cases, lie around them.
constexpr int kSharedPrefixNames = 22000;
// These are spread over the 24 stems in turn, so each stem appears with 250 different numeric
// suffixes, and every tenth of them also becomes a product name, 600 in all.
constexpr int kOtherNames = 6000;

// The stems pair letters with their case, width and script variants and with characters of special
// case folding (long s, final sigma, dotted I, sharp s), so the list's search must fold exactly as
// Qt's does.
const QStringList kStems = {
    QStringLiteral("Abc商事"), QStringLiteral("ABD工業"), QStringLiteral("abc"),      QStringLiteral("ａｂｃ"),
    QStringLiteral("Ａｂ"),    QStringLiteral("Sun"),     QStringLiteral("sea"),      QStringLiteral("ſtar"),
    QStringLiteral("Kelvin"),  QStringLiteral("kk"),      QStringLiteral("ςigma"),    QStringLiteral("Σ商会"),
    QStringLiteral("σ"),       QStringLiteral("さくら"),  QStringLiteral("サクラ"),   QStringLiteral("桜"),
    QStringLiteral("İstanbul"), QStringLiteral("istanbul"), QStringLiteral("ß"),      QStringLiteral("ss"),
    QStringLiteral("Kart"),    QStringLiteral("1番"),     QStringLiteral("ｶﾅ"),       QStringLiteral("カナ")};

// Readings of the other names: every row but か行, so that the shared names stay together.
const QString kInitials =
    QStringLiteral("あいうえおさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよらりるれろわ");

// Fills the customer master with the shared-prefix names through one recursive select, then adds
// the other names, every tenth of them also as a product, and five kind codes, inside one
// transaction.
void fillMasters(const Database& db)
{
    // The recursive select counts i from 0 to kSharedPrefixNames - 1, and substr('0000' || i, -5)
    // keeps the last five characters: i = 7 gives 株式会社00007 and i = 12345 gives 株式会社12345.
    exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) "
                            "with recursive n(i) as (select 0 union all select i + 1 from n where i < ? - 1) "
                            "select '株式会社' || substr('0000' || i, -5), 'かぶしきがいしゃ' || i, "
                            "'かふしきかいしや' || i from n"),
         {kSharedPrefixNames});
    // The row read right after them: from it, the next of them is the whole list away.
    exec(db,
         QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values ('直後', 'きゃく', 'きやく')"));
    // One transaction wraps the thousands of single inserts below, so they are not committed one
    // by one.
    exec(db, QStringLiteral("begin"));
    for (int i = 0; i < kOtherNames; ++i) {
        // Stepping by 7919 through the 39 initials scatters the readings: i = 0 gives あ0, and i =
        // 1 gives initial 7919 mod 39 = 2, so う1.
        const QString reading = kInitials.at((i * 7919) % kInitials.size()) + QString::number(i % 97);
        exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな, かなキー) values (?, ?, ?)"),
             {kStems.at(i % kStems.size()) + QString::number(i), reading, reading});
        // The product's stem advances once per product, so i = 10 gives ABD工業10.
        if (i % 10 == 0)
            exec(db, QStringLiteral("insert into 商品マスタ (名称, ふりがな, かなキー) values (?, ?, ?)"),
                 {kStems.at((i / 10) % kStems.size()) + QString::number(i), reading, reading});
    }
    // Code names mixing full-width, lower- and upper-case M and a kanji; the list reads them in
    // code order, not by case.
    const QStringList kinds = {QStringLiteral("Ｍ8"), QStringLiteral("m6"), QStringLiteral("M10"), QStringLiteral("金物"),
                               QStringLiteral("ｍ4")};
    for (int i = 0; i < kinds.size(); ++i)
        exec(db, QStringLiteral("insert into コードマスタ (kcode, code, sname) values ('品種', ?, ?)"),
             {QStringLiteral("試%1").arg(i), kinds.at(i)});
    exec(db, QStringLiteral("commit"));
}

// The open list's view and the whole ordered read of the rows it shows.
struct OpenList
{
    // The view that receives the typed keys; it stays null when the sheet cell could not be made
    // current.
    QAbstractItemView* view = nullptr;
    // The rows in the order the list shows them, from which Qt's reference list is built.
    QStringList rows;
};

// Pairs the combo's popup view with every non-null customer name read by kana key, reading and
// rowid; rowid breaks ties, so the order is fixed.
OpenList openCombo(const StartedOvrelta& s, const char* name, const QString& text)
{
    auto* combo = s.find<EditableCombo>(name);
    combo->setFocus();
    // The text is set before the popup opens, so the list opens on that entry; the test checks
    // this against its start value.
    combo->setText(text);
    combo->showPopup();
    return {combo->view(),
            columnValues(dbData, QStringLiteral("select 顧客名 from 顧客マスタ where 顧客名 is not null "
                                                "order by かなキー, ふりがな, rowid"))};
}

// Makes the first row of the given column current and presses F4 to drop its list; if the cell
// cannot be made current it returns an empty OpenList, which the caller's QVERIFY(open.view) stops
// on.
OpenList openSheetList(const StartedOvrelta& s, int column, const char* list, const QStringList& orderedRead)
{
    auto* grid = s.find<SheetGrid>("Grid明細");
    grid->setFocus();
    if (!grid->setCurrentRow(0) || !grid->setCurrentColumn(column))
        return {};
    // The key goes to whichever widget holds the focus after the cell change, not necessarily the
    // grid itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
    return {s.find<DropDownList>(list)->findChild<QTableView*>(), orderedRead};
}

} // namespace

// A shorter interval between typed keys, for both searches, so that the
// pauses are short; the keys of one word still come well within it.
void TestWindowTypeAhead::initTestCase()
{
    // Each pause key waits this interval plus 20 ms, 220 ms in all.
    QApplication::setKeyboardInputInterval(200);
}

void TestWindowTypeAhead::typedKeysSelectWhatQtSelects_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("keys");

    // Keys are written separated by spaces, one key per item, so "a B" types a and then B.
    const auto keys = [](const QString& typed) { return typed.split(u' '); };
    QTest::newRow("kana no name starts with") << "cmb顧客名" << "" << keys("か か");
    QTest::newRow("letters of either case, accumulated") << "cmb顧客名" << "" << keys("a B c d");
    QTest::newRow("the same letter again searches on from the next row") << "cmb顧客名" << "Sun5" << keys("s s s s s");
    QTest::newRow("long s, Kelvin sign and sharp s fold as Qt folds")
        << "cmb顧客名" << "" << keys("ſ t ⏸ k ⏸ K a ⏸ ß ⏸ S S");
    QTest::newRow("Greek sigma forms, dotted I") << "cmb顧客名" << "" << keys("σ ⏸ ς ⏸ Σ ⏸ i ⏸ İ");
    QTest::newRow("full-width letters only match full-width") << "cmb顧客名" << "" << keys("ａ ⏸ Ａ b ⏸ a");
    QTest::newRow("kana of other widths and scripts") << "cmb顧客名" << "" << keys("さ ⏸ サ ⏸ ｶ ⏸ カ ナ");
    QTest::newRow("the next row shares the first character") << "cmb顧客名" << "株式会社00100" << keys("株 株");
    QTest::newRow("shared character far behind the current row") << "cmb顧客名" << "直後" << keys("株 ⏸ 株 式");
    QTest::newRow("a whole name narrows to one row") << "cmb顧客名" << "sea6" << keys("株 式 会 社 1 2 3 4 5");
    QTest::newRow("a character that then matches nothing") << "cmb顧客名" << "Sun5" << keys("株 x ⏸ 1");
    QTest::newRow("history tab names") << "cmb履歴顧客名" << "" << keys("K a ⏸ 株 ⏸ k k");
    QTest::newRow("product names") << "DD商品参照" << "" << keys("a b ⏸ s s s ⏸ か ⏸ 1");
    QTest::newRow("product name current when opened") << "DD商品参照" << "Sun50" << keys("s ⏸ S u");
    QTest::newRow("a code list") << "DD品種" << "" << keys("m m m ⏸ ｍ ⏸ Ｍ 8 ⏸ 金");
}

void TestWindowTypeAhead::typedKeysSelectWhatQtSelects()
{
    QFETCH(QString, list);
    QFETCH(QString, start);
    QFETCH(QStringList, keys);
    // Products are set to show in reading order, matching the order by which the expected product
    // rows are read below.
    StartedOvrelta s([](const Database& db) {
        exec(db, QStringLiteral("update 自社情報 set 商品表示順 = 'ふりがな順'"));
        fillMasters(db);
    });
    QVERIFY(s.loaded);
    s.window->show();
    s.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(s.window));

    OpenList open;
    if (list.startsWith(u"cmb")) {
        // Tab index 1 is made current first, so that the history combo can take the focus and
        // open.
        if (list == u"cmb履歴顧客名")
            s.find<TabControl>("Tab1")->setCurrentIndex(1);
        open = openCombo(s, list.toUtf8().constData(), start);
    } else if (list == u"DD商品参照") {
        open = openSheetList(
            s, 名称, "DD商品参照",
            columnValues(dbData, QStringLiteral("select 名称 from 商品マスタ order by かなキー, ふりがな, rowid")));
        if (!start.isEmpty())
            open.view->setCurrentIndex(open.view->model()->index(int(open.rows.indexOf(start)), 0));
    } else {
        open = openSheetList(s, 品種, "DD品種",
                             columnValues(dbData, QStringLiteral("select sname from コードマスタ where kcode = '品種' "
                                                                 "order by code")));
    }
    QVERIFY(open.view);
    QTRY_VERIFY(open.view->isVisible());
    // The view must count every row, even though it reads them on demand, or the rows compared
    // below would not line up.
    QCOMPARE(open.view->model()->rowCount(), int(open.rows.size()));
    // The sheet lists are tables while Qt's own list has one column, so each key must leave the
    // current entry in this column, or column 0 when none is current.
    const int column = open.view->currentIndex().isValid() ? open.view->currentIndex().column() : 0;
    if (!start.isEmpty())
        QCOMPARE(open.view->currentIndex().data().toString(), start);

    QStringListModel whole(open.rows);
    QListView qtOwn;
    qtOwn.setModel(&whole);
    // Qt's list starts on the same row as the view, so that both searches begin from the same
    // place.
    if (open.view->currentIndex().isValid())
        qtOwn.setCurrentIndex(whole.index(open.view->currentIndex().row(), 0));
    for (const QString& key : std::as_const(keys)) {
        if (key == kPause) {
            // Waiting 20 ms past the interval makes the next key start a new search in both views.
            QTest::qWait(QApplication::keyboardInputInterval() + 20);
            continue;
        }
        typeCharacter(open.view, key);
        // Lets the view finish handling the key before the two are compared.
        QCoreApplication::processEvents();
        qtOwn.keyboardSearch(key);
        QVERIFY2(open.view->isVisible(), qPrintable(key));
        QCOMPARE(open.view->currentIndex().isValid(), qtOwn.currentIndex().isValid());
        QCOMPARE(open.view->currentIndex().data().toString(), qtOwn.currentIndex().data().toString());
        // The row is compared as well as the text, so an equal text on another row still fails.
        QCOMPARE(open.view->currentIndex().row(), qtOwn.currentIndex().row());
        QCOMPARE(open.view->currentIndex().column(), column);
    }
}

QTEST_MAIN(TestWindowTypeAhead)
#include "tst_window_typeahead.moc"
