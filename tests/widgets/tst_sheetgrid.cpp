/*
 * Qt Test cases for SheetGrid and the WorkTableModel it shows, each run against the w明細 work table
 * of a fresh TestDatabases. Sheet is the common fixture: numbered lines with nothing else filled,
 * a model bound in 行番号, rowid order, and a grid shown, active and focused with column No
 * read-only. Tests drive the grid with keys sent to whatever holds the focus and compare what the
 * grid shows with what the table holds, so a value kept in the grid or model is told apart from
 * one written. Later tests use the model alone: tables of many rows, tables filled by position as
 * they are read, and searches checked against QAbstractTableModel's own row walk.
 */
#include "platform/text/Money.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

namespace {

// Their order fixes the column numbers used in Column and by number below, such as 10 for 小計.
const QStringList kLineFields = {
    QStringLiteral("行番号"), QStringLiteral("名称"), QStringLiteral("品種"), QStringLiteral("規格"),
    QStringLiteral("数量"), QStringLiteral("単位"), QStringLiteral("単価"), QStringLiteral("金額"),
    QStringLiteral("非課税"), QStringLiteral("ふりがな"), QStringLiteral("小計"), QStringLiteral("備考")};

// Each value is the position of its name in kLineFields; unnamed columns (3, 5, 6, 9, 10) are used
// by number.
enum Column { No = 0, 名称 = 1, 品種 = 2, 数量 = 4, 金額 = 7, 非課税 = 8, 備考 = 11 };

// A grid over `rows` lines of w明細, shown, active, with the cursor on line 1's name.
struct Sheet
{
    explicit Sheet(int rows = 3) : model(kLineFields)
    {
        for (int n = 1; n <= rows; ++n)
            exec(db.work, QStringLiteral("insert into w明細 (行番号) values (?)"), {n});
        require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
        grid.setDataSource(&model);
        // No is made read-only before the first refresh, so the cursor never lands on it while
        // typing.
        grid.setColumnReadOnly(No, true);
        refresh(model);
        grid.resize(700, 300);
        grid.show();
        grid.activateWindow();
        // On failure QVERIFY returns from the constructor only; the test goes on with the failure
        // recorded.
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    QVariant stored(int line, const QString& field) const
    {
        // The field name goes into the SQL text; the line number is bound, so stored reads the
        // table, not the grid's pending value.
        return scalarOf(db.work, QStringLiteral("select %1 from w明細 where 行番号 = ?").arg(field), {line});
    }

    // Declared before model and grid so the database exists when they bind and is destroyed after
    // them.
    TestDatabases db;
    WorkTableModel model;
    SheetGrid grid;
};

// A list model that counts the rows its views and searches read one by one.
class CountingModel : public WorkTableModel
{
public:
    using WorkTableModel::WorkTableModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Every call counts, whatever the role; mutable because data is const.
        ++reads;
        return WorkTableModel::data(index, role);
    }
    mutable int reads = 0;
};

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Sent to the focus widget, which may be the grid's cell editor rather than the grid.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

} // namespace

class TestSheetGrid : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedCellGoesThroughTheHooksThenTheRow();
    void typedTextIsStoredAsItsKind_data();
    void typedTextIsStoredAsItsKind();
    void cancelledCellKeepsTheCursor();
    void rowCountNeverChanges();
    void lineNumberIsNotTyped();
    void frozenSplitKeepsItsColumns();
    void dropDownPickFillsTheCell();
    void rowStylesAndKeyHook();
    void leavingTheGridCommitsTheCell();
    void failedWriteLosesNothing();
    void refusedValueIsToldAndNotHandledAsWritten_data();
    void refusedValueIsToldAndNotHandledAsWritten();
    void largeTableKeepsEveryRowInPlace();
    void rowsAreFilledByPositionAsTheyAreRead();
    void aFilledTableListsWhatARefreshLists_data();
    void aFilledTableListsWhatARefreshLists();
    void textSearchFindsWhatTheRowWalkFinds_data();
    void textSearchFindsWhatTheRowWalkFinds();
    void aHeldTextIsFoundAtItsFirstRowInTheListsOrder();

private:
    EveryModelTested m_models;
};

void TestSheetGrid::typedCellGoesThroughTheHooksThenTheRow()
{
    Sheet s;
    QStringList calls;
    // old is the cell's value before the edit, and cellText is the text typed, read while the hook
    // runs.
    connect(&s.grid, &SheetGrid::beforeColUpdate, this, [&](int column, const QVariant& old, bool*) {
        calls << QStringLiteral("before %1 old=%2 typed=%3").arg(column).arg(old.isNull() ? "null" : old.toString(),
                                                                             s.grid.cellText(column));
    });
    connect(&s.grid, &SheetGrid::afterColUpdate, this, [&](int column) { calls << QStringLiteral("after %1").arg(column); });
    connect(&s.grid, &SheetGrid::beforeUpdate, this, [&](bool*) { calls << QStringLiteral("row"); });

    // The fixture starts on 名称 because No is read-only.
    QCOMPARE(s.grid.currentColumn(), int(名称));
    type(QStringLiteral("りんご"));
    QVERIFY(s.grid.isEditing());
    // Return ends the cell edit with the column hooks and moves right to 品種, but the row is not
    // written yet.
    press(Qt::Key_Return);
    QCOMPARE(calls, QStringList({QStringLiteral("before 1 old=null typed=りんご"), QStringLiteral("after 1")}));
    QCOMPARE(s.grid.currentColumn(), int(品種));
    QCOMPARE(s.grid.cellValue(名称).toString(), QStringLiteral("りんご"));
    QVERIFY(s.stored(1, QStringLiteral("名称")).isNull());

    // Leaving the row raises beforeUpdate and writes it; only then does the table hold the name.
    press(Qt::Key_Down);
    QCOMPARE(calls.last(), QStringLiteral("row"));
    QCOMPARE(s.grid.currentRow(), 1);
    QCOMPARE(s.stored(1, QStringLiteral("名称")).toString(), QStringLiteral("りんご"));

    calls.clear();
    // F2 then Escape opens and drops an edit without a change, and Up leaves a row nobody touched.
    press(Qt::Key_F2);
    press(Qt::Key_Escape);
    press(Qt::Key_Up);
    QVERIFY2(calls.isEmpty(), "an unchanged cell and an untouched row raise nothing");
}

void TestSheetGrid::typedTextIsStoredAsItsKind_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("shown");

    // 1000.5 is stored as 10005000 and shown as "1,000.50" in the Standard format.
    QTest::newRow("grouped quantity") << int(数量) << "1,000.5" << QVariant(10005000LL) << "1,000.50";
    QTest::newRow("full-width digits") << int(数量) << "１２" << QVariant(120000LL) << "12.00";
    // Text that is no number is stored as Null and shown as nothing.
    QTest::newRow("no number is Null") << int(数量) << "12abc" << QVariant() << "";
    // Zero is stored as 0, but "#,###" shows it as nothing.
    QTest::newRow("amount shows no zero") << int(金額) << "0" << QVariant(0LL) << "";
    QTest::newRow("text as typed") << int(備考) << " 小 計" << QVariant(QStringLiteral(" 小 計")) << " 小 計";
}

void TestSheetGrid::typedTextIsStoredAsItsKind()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QVariant, stored);
    QFETCH(QString, shown);

    Sheet s;
    s.grid.setColumnFormat(数量, QStringLiteral("Standard"));
    s.grid.setColumnFormat(金額, QStringLiteral("#,###"));
    // Every tested column starts non-Null, so a Null result shows the typed value was written, not
    // that the cell was left alone.
    exec(s.db.work, QStringLiteral("update w明細 set 数量 = 1, 金額 = 1, 備考 = 'x' where 行番号 = 1"));
    refresh(s.model);
    QVERIFY(s.grid.setCurrentColumn(column));
    type(typed);
    QVERIFY(s.grid.commitRow());
    const QVariant actual = s.stored(1, kLineFields.at(column));
    QCOMPARE(actual.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(actual, stored);
    QCOMPARE(s.grid.text(0, column), shown);
}

void TestSheetGrid::cancelledCellKeepsTheCursor()
{
    Sheet s;
    connect(&s.grid, &SheetGrid::beforeColUpdate, this, [&](int column, const QVariant&, bool* cancel) {
        // The hook clears the cell and cancels when its text is no number, as with "12abc".
        if (!Money::parse(s.grid.cellText(column))) {
            QVERIFY(s.grid.setCellValue(column, QVariant()));
            *cancel = true;
        }
    });
    QVERIFY(s.grid.setCurrentColumn(数量));
    type(QStringLiteral("12abc"));
    press(Qt::Key_Return);
    // A cancelled cell keeps the cursor, the editor and its cleared text.
    QCOMPARE(s.grid.currentColumn(), int(数量));
    QVERIFY(s.grid.isEditing());
    QCOMPARE(s.grid.cellText(数量), QString());
    press(Qt::Key_Down);
    // Down cannot leave the row while the cancelled cell is open.
    QCOMPARE(s.grid.currentRow(), 0);
    type(QStringLiteral("3"));
    press(Qt::Key_Down);
    QCOMPARE(s.grid.currentRow(), 1);
    // 3 typed is written as 3 × 10000 = 30000 once the row is left.
    QCOMPARE(s.stored(1, QStringLiteral("数量")).toLongLong(), 30000LL);
}

void TestSheetGrid::rowCountNeverChanges()
{
    Sheet s(2);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_PageDown);
    // Down, Down and PageDown on two lines stop at the last one, row 1.
    QCOMPARE(s.grid.currentRow(), 1);
    QVERIFY(!s.grid.moveNext());
    type(QStringLiteral("x"));
    press(Qt::Key_Return);
    QVERIFY(s.grid.commitRow());
    // Committing on the last line adds no row, in the grid or the table.
    QCOMPARE(s.grid.rowCount(), 2);
    QCOMPARE(scalarOf(s.db.work, QStringLiteral("select count(*) from w明細")).toInt(), 2);
}

void TestSheetGrid::lineNumberIsNotTyped()
{
    Sheet s;
    QVERIFY(s.grid.setCurrentColumn(No));
    type(QStringLiteral("7"));
    // Typing and F2 on the read-only No column open no editor.
    press(Qt::Key_F2);
    QVERIFY(!s.grid.isEditing());
    QVERIFY(s.grid.commitRow());
    QCOMPARE(s.stored(1, QStringLiteral("行番号")).toInt(), 1);
}

void TestSheetGrid::frozenSplitKeepsItsColumns()
{
    Sheet s(60);
    // Columns 8, 9 and 10 are hidden and belong to no split.
    for (int c : {int(非課税), 9, 10})
        s.grid.setColumnVisible(c, false);
    // The frozen columns form split 0, the remaining visible columns split 1.
    s.grid.setFrozenColumns({No, 名称});
    QCOMPARE(s.grid.splitCount(), 2);
    for (int c : {No, 名称})
        QVERIFY(s.grid.isColumnInSplit(c, 0) && !s.grid.isColumnInSplit(c, 1));
    for (int c : {品種, 数量, 金額, 備考})
        QVERIFY(s.grid.isColumnInSplit(c, 1) && !s.grid.isColumnInSplit(c, 0));
    QVERIFY(!s.grid.isColumnInSplit(非課税, 0) && !s.grid.isColumnInSplit(非課税, 1));

    // The arrow keys stay in their split; the split is crossed by code.
    press(Qt::Key_Right);
    // 名称 is the last column of split 0, so Right stays on it.
    QCOMPARE(s.grid.currentColumn(), int(名称));
    QVERIFY(s.grid.setCurrentSplit(1));
    // Moving to split 1 puts the cursor on its first visible column.
    QCOMPARE(s.grid.currentColumn(), int(品種));
    press(Qt::Key_Left);
    QCOMPARE(s.grid.currentColumn(), int(品種));

    const auto views = s.grid.findChildren<QTableView*>();
    QCOMPARE(views.size(), 2);
    // The view hiding 名称 is the scrolling one, so the other view is the frozen one.
    QTableView* frozen = views.at(0)->isColumnHidden(名称) ? views.at(1) : views.at(0);
    QTableView* other = frozen == views.at(0) ? views.at(1) : views.at(0);
    QCOMPARE(frozen->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!frozen->verticalHeader()->isHidden());
    QVERIFY(other->verticalHeader()->isHidden() == false);
    // Hiding the row selectors of split 1 removes the scrolling view's vertical header.
    s.grid.setRecordSelectors(1, false);
    QVERIFY(other->verticalHeader()->isHidden());
    other->verticalScrollBar()->setValue(30);
    // Scrolling one split scrolls the other to the same rows.
    QCOMPARE(frozen->verticalScrollBar()->value(), 30);
    QCOMPARE(frozen->rowAt(0), other->rowAt(0));
}

void TestSheetGrid::dropDownPickFillsTheCell()
{
    Sheet s;
    // The list offers two kinds; the second, 木材, is row 1.
    for (const char16_t* kind : {u"鋼材", u"木材"})
        exec(s.db.work, QStringLiteral("insert into w品種参照 (sname) values (?)"), {QString::fromUtf16(kind)});
    WorkTableModel source({QStringLiteral("sname")});
    require(source.bind(s.db.work, QStringLiteral("w品種参照")), "bind");
    refresh(source);
    DropDownList list(&s.grid);
    list.setDataSource(&source);
    s.grid.setColumnDropDown(品種, &list);
    int pickedColumn = -1;
    connect(&s.grid, &SheetGrid::dropDownPick, this, [&](int column) { pickedColumn = column; });

    QVERIFY(s.grid.setCurrentColumn(品種));
    QVERIFY(s.grid.hasDropButton(0, 品種));
    press(Qt::Key_F4);
    // QTRY_VERIFY waits, as the list may open through queued calls.
    QTRY_VERIFY(list.isVisible());
    press(Qt::Key_Down);
    // Down then Return picks row 1 and closes the list.
    press(Qt::Key_Return);
    QVERIFY(!list.isVisible());
    QCOMPARE(list.pickedRow(), 1);
    QCOMPARE(pickedColumn, int(品種));
    // The pick fills the cell; the table holds it only after commitRow.
    QCOMPARE(s.grid.cellText(品種), QStringLiteral("木材"));
    QVERIFY(s.grid.commitRow());
    QCOMPARE(s.stored(1, QStringLiteral("品種")).toString(), QStringLiteral("木材"));
}

void TestSheetGrid::rowStylesAndKeyHook()
{
    Sheet s;
    s.grid.setNamedStyle(QStringLiteral("SyokeiLine"), GridStyle{QColor(224, 224, 224), {}});
    connect(&s.grid, &SheetGrid::fetchRowStyle, this, [&](int row, QString* style) {
        // Column 10 is 小計; a row with a non-zero 小計 gets the named style.
        if (s.grid.value(row, 10).toInt() != 0)
            *style = QStringLiteral("SyokeiLine");
    });
    exec(s.db.work, QStringLiteral("update w明細 set 小計 = 1 where 行番号 = 2"));
    refresh(s.model);
    QCOMPARE(s.model.index(1, 名称).data(Qt::BackgroundRole).value<QColor>(), QColor(224, 224, 224));
    QVERIFY(!s.model.index(0, 名称).data(Qt::BackgroundRole).isValid());

    QList<int> keys;
    connect(&s.grid, &SheetGrid::keyDown, this, [&](int* key, Qt::KeyboardModifiers) {
        keys << *key;
        // Setting the key to 0 swallows it before the grid acts on it.
        if (*key == Qt::Key_Return)
            *key = 0;
    });
    press(Qt::Key_Return);
    // The swallowed Return does not move the cursor to the next column.
    QCOMPARE(s.grid.currentColumn(), int(名称));
    type(QStringLiteral("a"));
    press(Qt::Key_Return);
    // With Return swallowed, the cell edit stays open.
    QVERIFY(s.grid.isEditing());
    QCOMPARE(keys, QList<int>({Qt::Key_Return, Qt::Key_A, Qt::Key_Return}));
}

void TestSheetGrid::leavingTheGridCommitsTheCell()
{
    // A grid of its own in a window with a second control, so the focus can leave the grid.
    TestDatabases db;
    exec(db.work, QStringLiteral("insert into w明細 (行番号) values (1)"));
    WorkTableModel model(kLineFields);
    require(model.bind(db.work, QStringLiteral("w明細")), "bind");
    refresh(model);
    QWidget window;
    auto* grid = new SheetGrid(&window);
    auto* other = new QLineEdit(&window);
    grid->setGeometry(0, 0, 600, 200);
    other->setGeometry(0, 210, 100, 20);
    grid->setDataSource(&model);
    grid->setCurrentColumn(名称);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();

    int after = 0;
    int lost = 0;
    connect(grid, &SheetGrid::afterColUpdate, this, [&] { ++after; });
    // The handler writes the row when the focus leaves, as a window using the grid would.
    connect(grid, &SheetGrid::focusLost, this, [&] {
        ++lost;
        QVERIFY(grid->commitRow());
    });
    type(QStringLiteral("b"));
    press(Qt::Key_Right);
    press(Qt::Key_Left);
    // Right and Left keep the focus inside the grid, so no focus loss is reported.
    QCOMPARE(lost, 0);
    other->setFocus();
    // The one cell edit raised afterColUpdate once, though the cursor moved away and back before
    // the focus left.
    QCOMPARE(after, 1);
    QCOMPARE(lost, 1);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select 名称 from w明細")).toString(), QStringLiteral("b"));
}

void TestSheetGrid::failedWriteLosesNothing()
{
    Sheet s;
    // The trigger aborts any update that sets 名称 to 'boom', with 'refused' in the engine's text.
    QVERIFY(s.db.work.exec(QStringLiteral("create trigger work.refuse before update on w明細 when new.名称 = 'boom' "
                                          "begin select raise(abort, 'refused'); end"))
                .ok);
    QString engineText;
    connect(&s.grid, &SheetGrid::commitFailed, this, [&](const DbResult& r) { engineText = r.engineText; });
    type(QStringLiteral("boom"));
    // Down tries to write the row; the write fails and the failure is reported with the engine's
    // text.
    press(Qt::Key_Down);
    QVERIFY(engineText.contains(QStringLiteral("refused")));
    // After the failed write the cursor, the typed text and the model's pending row all stay.
    QCOMPARE(s.grid.currentRow(), 0);
    QCOMPARE(s.grid.cellText(名称), QStringLiteral("boom"));
    QVERIFY(s.model.hasPendingRow());
    // F2 reopens the cell, and the typed "!" is added after "boom".
    press(Qt::Key_F2);
    type(QStringLiteral("!"));
    press(Qt::Key_Down);
    QCOMPARE(s.grid.currentRow(), 1);
    // 'boom!' passes the trigger, so Down writes it and moves on.
    QCOMPARE(s.stored(1, QStringLiteral("名称")).toString(), QStringLiteral("boom!"));
}

void TestSheetGrid::refusedValueIsToldAndNotHandledAsWritten_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("typed") << "typed";
    QTest::newRow("written by the program") << "program";
    QTest::newRow("ticked") << "ticked";
}

// The current row refuses every value (the model holds another row pending):
// each refusal is told once, nothing handles the value as written, and a
// typed value stays in its editor.
void TestSheetGrid::refusedValueIsToldAndNotHandledAsWritten()
{
    QFETCH(QString, how);
    Sheet s;
    int told = 0;
    int after = 0;
    connect(&s.grid, &SheetGrid::commitFailed, this, [&](const DbResult& r) {
        QVERIFY(!r.ok);
        ++told;
    });
    connect(&s.grid, &SheetGrid::afterColUpdate, this, [&] { ++after; });
    // Row 2 is left pending, so the model refuses any value for row 0.
    QVERIFY(s.model.setValue(2, 備考, QStringLiteral("pending")));
    const auto line1 = [&s] {
        return QVariantList{s.grid.value(0, 名称), s.grid.value(0, 品種), s.grid.value(0, 非課税), s.grid.value(0, 備考)};
    };
    const QVariantList before = line1();

    if (how == u"typed") {
        type(QStringLiteral("りんご"));
        press(Qt::Key_Return);
        // The refused typed value keeps its editor and the cursor.
        QVERIFY(s.grid.isEditing());
        QCOMPARE(s.grid.cellText(名称), QStringLiteral("りんご"));
        QCOMPARE(s.grid.currentColumn(), int(名称));
    } else if (how == u"program") {
        // Two values written by the program are refused as one: the call fails and commitFailed is
        // emitted once.
        QVERIFY(!s.grid.setCellValues({{品種, QStringLiteral("金物")}, {備考, QStringLiteral("x")}}));
    } else {
        QVERIFY(s.grid.setCurrentColumn(非課税));
        // Space ticks the 非課税 box, which is refused like a typed value.
        press(Qt::Key_Space);
    }
    QCOMPARE(told, 1);
    QCOMPARE(after, 0);
    QCOMPARE(line1(), before);
    // The other row's pending value survives the refusal.
    QCOMPARE(s.model.value(2, 備考).toString(), QStringLiteral("pending"));
}

// A table of many blocks, stored in the reverse of its order: every row is
// read where it is shown, also after other blocks pushed it out, and an edit
// far down stays pending there and is written to its own row.
void TestSheetGrid::largeTableKeepsEveryRowInPlace()
{
    TestDatabases db;
    // Rows are inserted from 行番号 30000 down to 1, each named after its 行番号, so in the list's order
    // row r shows 'line r+1'.
    QVERIFY(db.work.exec(QStringLiteral("insert into w明細 (行番号, 名称) "
                                        "with recursive n(i) as (select 1 union all select i + 1 from n where i < 30000) "
                                        "select 30001 - i, 'line ' || (30001 - i) from n"))
                .ok);
    WorkTableModel model(kLineFields);
    require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
    QVERIFY(model.refresh().ok);
    QCOMPARE(model.rowCount(), 30000);
    const auto line = [](int row) { return QStringLiteral("line %1").arg(row + 1); };
    // Rows from both ends and the middle, read out of order.
    for (int row : {0, 255, 256, 29999, 17000})
        QCOMPARE(model.value(row, 名称).toString(), line(row));

    // firstRowShowing gives the row index, −1 when no row shows the text.
    QCOMPARE(model.firstRowShowing(名称, line(25000)), 25000);
    QCOMPARE(model.firstRowShowing(名称, QStringLiteral("none")), -1);
    QVERIFY(model.setValue(20000, 名称, QStringLiteral("edited")));
    QCOMPARE(model.firstRowShowing(名称, QStringLiteral("edited")), 20000);
    // Once edited, row 20000 no longer shows its old text.
    QCOMPARE(model.firstRowShowing(名称, line(20000)), -1);
    // The sweep reads blocks across the whole table; the pending edit must still be in place after
    // it.
    for (int row = 0; row < 30000; row += 97)
        QCOMPARE(model.value(row, 名称).toString(), row == 20000 ? QStringLiteral("edited") : line(row));
    QCOMPARE(model.value(20000, 名称).toString(), QStringLiteral("edited"));
    QVERIFY(model.commitPending().ok);
    // The edit is written to its own row, 行番号 20001, and to no other.
    QCOMPARE(scalarOf(db.work, QStringLiteral("select 行番号 from w明細 where 名称 = 'edited'")).toInt(), 20001);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from w明細 where 名称 = 'edited'")).toInt(), 1);
    // A second sweep after the write makes row 20000 be read again from the table.
    for (int row = 0; row < 30000; row += 89)
        model.value(row, 名称);
    QCOMPARE(model.value(20000, 名称).toString(), QStringLiteral("edited"));
    QCOMPARE(model.value(20001, 名称).toString(), line(20001));
}

// A table its owner fills by position as it is viewed: the last rows are read
// before any other, then one in the middle, then every row reads its own
// line; each row is written once, only when it is read.
void TestSheetGrid::rowsAreFilledByPositionAsTheyAreRead()
{
    TestDatabases db;
    constexpr int kRows = 3000;
    WorkTableModel model(kLineFields);
    // The tester checks the model's consistency as it changes and ends the run on the first
    // violation.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
    qint64 written = 0;
    // The count callback hands back rows; resetting it below stands for a count that cannot be
    // read.
    std::optional<int> rows = kRows;
    // The fill writes rowid and 行番号 first + 1 to first + count, skipping rowids already present,
    // so a row is never written twice; added, filled by exec, is summed into written.
    model.setFilledByPosition([&rows] { return rows; }, [&](int first, int count) {
        qint64 added = 0;
        const DbResult r = db.work.exec(
            QStringLiteral("insert into w明細 (rowid, 行番号, 名称) "
                           "with recursive n(i) as (select ? union all select i + 1 from n where i < ?) "
                           "select i, i, 'line ' || i from n where i not in (select rowid from w明細)"),
            {first + 1, first + count}, &added);
        written += added;
        return r;
    });
    refresh(model);
    QCOMPARE(model.rowCount(), kRows);
    // The tester has read the first rows.
    qint64 before = written;
    QVERIFY(before <= 256);
    // Reading the last row writes a bounded batch around it, not every row before it.
    QCOMPARE(model.value(kRows - 1, 名称).toString(), QStringLiteral("line 3000"));
    QVERIFY(written > before && written - before <= 256);
    before = written;
    QCOMPARE(model.value(1500, 名称).toString(), QStringLiteral("line 1501"));
    QVERIFY(written > before && written - before <= 256);
    // A typed search reaches rows not written yet.
    const QModelIndexList typed = model.match(model.index(0, 名称), Qt::DisplayRole, QStringLiteral("LINE 2000"), 1,
                                              Qt::MatchStartsWith | Qt::MatchWrap);
    QCOMPARE(typed.value(0).row(), 1999);
    for (int row = 0; row < kRows; ++row)
        QCOMPARE(model.data(model.index(row, 名称)).toString(), QStringLiteral("line %1").arg(row + 1));
    // After every row has been read, exactly kRows rows were written, each once.
    QCOMPARE(written, kRows);
    QCOMPARE(scalarOf(db.work, QStringLiteral("select count(*) from w明細")).toInt(), kRows);

    // A count that cannot be read leaves the list empty.
    rows.reset();
    QVERIFY(!model.refresh().ok);
    // The failed refresh leaves no rows.
    QCOMPARE(model.rowCount(), 0);

    // Without an owner the table is read as it stands.
    model.setFilledByPosition({}, {});
    refresh(model);
    QCOMPARE(model.rowCount(), kRows);
    QCOMPARE(model.value(kRows - 1, 名称).toString(), QStringLiteral("line 3000"));
}

void TestSheetGrid::aFilledTableListsWhatARefreshLists_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("told");
    QTest::newRow("ids without a gap") << "" << 300;
    // Deleting rowids up to 100 leaves 200 rows whose ids start at 101.
    QTest::newRow("ids after an earlier fill") << "delete from w明細 where rowid <= 100" << 200;
    // One deleted id leaves 299 rows with a gap.
    QTest::newRow("a gap") << "delete from w明細 where rowid = 150" << 299;
    QTest::newRow("an empty table") << "delete from w明細" << 0;
}

// A table just filled lists, from the count of its fill, exactly the rows
// in the order a full refresh reads, whatever its ids.
void TestSheetGrid::aFilledTableListsWhatARefreshLists()
{
    QFETCH(QString, change);
    QFETCH(int, told);
    TestDatabases db;
    exec(db.work, QStringLiteral("insert into w明細 (行番号, 名称) with recursive n(i) as (select 1 union all "
                                 "select i + 1 from n where i < 300) select i, 'line ' || i from n"));
    if (!change.isEmpty())
        exec(db.work, change);
    WorkTableModel filled(kLineFields);
    QAbstractItemModelTester tester(&filled, QAbstractItemModelTester::FailureReportingMode::Fatal);
    WorkTableModel read(kLineFields);
    require(filled.bind(db.work, QStringLiteral("w明細")), "bind");
    require(read.bind(db.work, QStringLiteral("w明細")), "bind");
    QVERIFY(filled.refreshFilled(told).ok);
    refresh(read);
    QCOMPARE(filled.rowCount(), read.rowCount());
    for (int row = 0; row < read.rowCount(); ++row)
        QCOMPARE(filled.displayText(row, 名称), read.displayText(row, 名称));
}

void TestSheetGrid::textSearchFindsWhatTheRowWalkFinds_data()
{
    QTest::addColumn<int>("flags");
    QTest::newRow("any case, wrapping") << int(Qt::MatchStartsWith | Qt::MatchWrap);
    QTest::newRow("any case, to the end") << int(Qt::MatchStartsWith);
    QTest::newRow("exact case, wrapping") << int(Qt::MatchStartsWith | Qt::MatchWrap | Qt::MatchCaseSensitive);
    QTest::newRow("exact case, to the end") << int(Qt::MatchStartsWith | Qt::MatchCaseSensitive);
    QTest::newRow("whole value, wrapping") << int(Qt::MatchExactly | Qt::MatchWrap);
    QTest::newRow("whole value, to the end") << int(Qt::MatchExactly);
    QTest::newRow("whole text, any case") << int(Qt::MatchFixedString | Qt::MatchWrap);
    QTest::newRow("whole text, exact case") << int(Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

// A search for rows whose shown text is a text or starts with it answers
// from the table's index what the walk over every row answers, from any row
// on: whole names, names in another case (some with too many case forms to
// list), the empty text that Null rows show.
void TestSheetGrid::textSearchFindsWhatTheRowWalkFinds()
{
    QFETCH(int, flags);
    TestDatabases db;
    // Names of every case, in an order of their own; some lines have none.
    const QStringList names = {QStringLiteral("Bolt"), QStringLiteral("bolt"), QStringLiteral("BOLTS"),
                               QStringLiteral("ﾎﾞﾙﾄ"), QStringLiteral("ボルト"),  QStringLiteral("Ｂｏｌｔ"),
                               QStringLiteral("ſcrew"), QStringLiteral("Screw"), QStringLiteral("")};
    // 行番号 (i × i) % 997 gives the rows an order of their own, with repeats; every 11th name is
    // Null, and the others end in their own number.
    for (int i = 0; i < 600; ++i)
        exec(db.work, QStringLiteral("insert into w明細 (行番号, 名称, 数量) values (?, ?, ?)"),
             {(i * i) % 997, i % 11 == 0 ? QVariant() : QVariant(names.at(i % names.size()) + QString::number(i)),
              i});
    CountingModel model(kLineFields);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
    QVERIFY(model.refresh().ok);

    // Texts in several cases and widths, a digit, a whole name, and an empty QString() that the
    // Null rows show.
    const QStringList texts = {QStringLiteral("b"), QStringLiteral("Bo"), QStringLiteral("bolts"),
                               QStringLiteral("ｂ"), QStringLiteral("ﾎ"),  QStringLiteral("ボ"),
                               QStringLiteral("s"), QStringLiteral("S"),  QStringLiteral("Bolt1"),
                               QStringLiteral("x"), QStringLiteral("1"),  QStringLiteral("bolt1"),
                               QStringLiteral("BOLT1"), QStringLiteral("Screw16"), QStringLiteral("SCREW16"),
                               QStringLiteral("ſcrew6"), QStringLiteral("scREW6"), QStringLiteral("ｂｏｌｔ5"),
                               QString()};
    const auto same = [&](int column) {
        for (const QString& text : texts)
            for (int start : {0, 1, 255, 256, 400, 599}) {
                const QModelIndex from = model.index(start, column);
                // The base-class match walks row by row through data, giving the answer to compare
                // with.
                const QModelIndexList walked =
                    model.QAbstractTableModel::match(from, Qt::DisplayRole, text, 1, Qt::MatchFlags(flags));
                // Reset so the count below covers only the model's own match.
                model.reads = 0;
                if (model.match(from, Qt::DisplayRole, text, 1, Qt::MatchFlags(flags)) != walked)
                    return text + QLatin1Char('@') + QString::number(start);
                // A text column is searched without reading its rows, unless one is being edited.
                if (column == 名称 && !model.hasPendingRow() && model.reads > 0)
                    return text + QLatin1Char('@') + QString::number(start) + QStringLiteral(" read rows");
            }
        return QString();
    };
    QCOMPARE(same(名称), QString());
    // The numeric column is only checked for the same answers, not for row reads.
    QCOMPARE(same(数量), QString());
    // With a row pending, the text column may read rows, and the search must still agree.
    QVERIFY(model.setValue(300, 名称, QStringLiteral("Bolt-edited")));
    QCOMPARE(same(名称), QString());
}

// A name held by several rows is found at the first of them in the list's
// order, not the table's; the row being edited by what it shows.
void TestSheetGrid::aHeldTextIsFoundAtItsFirstRowInTheListsOrder()
{
    TestDatabases db;
    // Inserted out of 行番号 order; sorted by it the list reads b, a, a, c, a at rows 0 to 4.
    for (const auto& [line, name] : {std::pair(3, "a"), std::pair(1, "b"), std::pair(2, "a"), std::pair(4, "c"),
                                     std::pair(5, "a")})
        exec(db.work, QStringLiteral("insert into w明細 (行番号, 名称) values (?, ?)"), {line, QString::fromUtf8(name)});
    WorkTableModel model(kLineFields);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    require(model.bind(db.work, QStringLiteral("w明細"), QStringLiteral("行番号, rowid")), "bind");
    QVERIFY(model.refresh().ok);
    const auto found = [&] {
        QStringList rows;
        for (const char* text : {"a", "b", "c", "x", "z"})
            rows << QString::number(readValue(model.rowHolding(名称, QString::fromUtf8(text))));
        return rows.join(QLatin1Char(' '));
    };
    // a is first at row 1, b at 0, c at 3; x and z are on no row.
    QCOMPARE(found(), QStringLiteral("1 0 3 -1 -1"));
    QVERIFY(model.setValue(1, 名称, QStringLiteral("x")));
    // Row 1 now shows x while pending, so a is first found at row 2.
    QCOMPARE(found(), QStringLiteral("2 0 3 1 -1"));
    QVERIFY(model.commitPending());
    // Writing the edit leaves the same answers.
    QCOMPARE(found(), QStringLiteral("2 0 3 1 -1"));
}

QTEST_MAIN(TestSheetGrid)
#include "tst_sheetgrid.moc"
