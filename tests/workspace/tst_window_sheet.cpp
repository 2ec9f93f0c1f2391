/*
 * Exercises the quotation window's line sheet and its totals with real key presses and clicks.
 * Each test opens a StartedOvrelta and calls ready to activate the window and date it 2010-06-01.
 * It then moves the cursor with goTo, types, and checks the cursor, the rows stored in the work
 * table w明細 and the values of the totals fields. Lines are often seeded by writing w明細 directly
 * and refreshing the model wkDat. Amounts are compared as exact strings, with "null" for no value,
 * so rounding on screen cannot hide a wrong stored value. The presenter's counts check which
 * messages appeared.
 */
#include "core/Globals.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/DropDownList.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/OvreltaSheet.h"
#include "workspace/SheetEntry.h"

#include <QApplication>
#include <QScrollBar>
#include <QTableView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

using namespace SheetColumn;

namespace {

using Started = StartedOvrelta;

void press(Qt::Key key)
{
    // Sends the key to whichever widget holds focus, so the test follows the window's own focus
    // moves rather than a fixed widget.
    QTest::keyClick(QApplication::focusWidget(), key);
}

// An amount as the tests spell it: its exact value, or "null".
QString exact(const std::optional<Money>& value)
{
    // Default formatting gives the plain exact value, such as 2500 where the grid shows 2,500, or
    // −999999.99 in full.
    return value ? value->format({}) : QStringLiteral("null");
}

QString exact(const QVariant& stored)
{
    // Goes through Money::fromDb first, so a NULL column gives "null".
    return exact(Money::fromDb(stored));
}

QVariant stored(int line, const char* field)
{
    // The column name is pasted into the SQL text, while the line number is bound as a parameter.
    return scalarOf(dbWork, QStringLiteral("select %1 from w明細 where 行番号 = ?").arg(QString::fromUtf8(field)), {line});
}

QString storedAmount(int line, const char* field)
{
    return exact(stored(line, field));
}

// True when w明細 holds the lines 1 to 100, each once, in stored order.
bool numberedOneToHundred()
{
    int expected = 1;
    // Returning false from the callback stops the read at the first number out of order. expected
    // reaches 101 only after exactly 1 to 100 in rowid order, so a gap, a duplicate or a 101st row
    // fails.
    const DbResult read = dbWork.eachRow(QStringLiteral("select 行番号 from w明細 order by rowid"), {},
                                         [&expected](const DbRow& row) {
                                             if (row.value(0).toInt() != expected)
                                                 return false;
                                             ++expected;
                                             return true;
                                         });
    return read && expected == 101;
}

QString total(const Started& s, const char* field)
{
    // Reads the field's value, not its text, so a field showing nothing gives "null".
    return exact(s.find<NumberEdit>(field)->value());
}

SheetGrid* sheet(const Started& s)
{
    return s.find<SheetGrid>("Grid明細");
}

// Writes lines straight into w明細 ("名称:金額", an empty name for none) and shows them.
void setLines(const Started& s, const QStringList& lines)
{
    // Entry i goes to line i + 1. An empty part writes NULL, so ":" gives a blank line. Lines
    // after the list are left as they were.
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList parts = lines.at(i).split(u':');
        exec(dbWork, QStringLiteral("update w明細 set 名称 = ?, 金額 = ? where 行番号 = ?"),
             {parts.at(0).isEmpty() ? QVariant() : parts.at(0),
              parts.value(1).isEmpty() ? QVariant() : Money::parse(parts.at(1))->toDb(), i + 1});
    }
    refresh(*s.find<WorkTableModel>("wkDat"));
}

// The window shown and active, the quotation dated inside the 5 % years, the cursor on a line's cell.
bool ready(Started& s)
{
    // A window that failed to load or cannot be activated fails the test at QVERIFY(ready(s))
    // before any keys are sent.
    if (!s.loaded)
        return false;
    s.window->activateWindow();
    if (!QTest::qWaitForWindowActive(s.window))
        return false;
    // 2010-06-01 falls in the 5 % years, which the tax figures below rely on, for example 5 % of
    // 2500 is 125.
    s.find<DateEdit>("dt日付")->setDate(QDate(2010, 6, 1));
    sheet(s)->setFocus();
    return true;
}

bool goTo(const Started& s, int line, int column)
{
    SheetGrid* grid = sheet(s);
    grid->setFocus();
    return grid->setCurrentRow(line - 1) && grid->setCurrentColumn(column);
}

bool focusInSheet(const Started& s)
{
    QWidget* focus = QApplication::focusWidget();
    // Focus can sit on an editor inside the grid, so any descendant of the sheet counts.
    return focus && (focus == sheet(s) || sheet(s)->isAncestorOf(focus));
}

void addProducts(const Database& db)
{
    // The first name holds both kinds of quote and is bound as a parameter. Its price 125000 reads
    // back as 12.5, as the lookup rows expect. The second product is tax-exempt and priced 0.
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 品種, 規格, 単位, 単価, 非課税, ふりがな) values "
                            "(?, '金物', 'M8×20', '本', 125000, 0, 'ぼると'), "
                            "('無償部品', null, null, '個', 0, 1, 'むしょう')"),
         {QStringLiteral("六角ボルト'M8\"")});
}

} // namespace

class TestWindowSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetKeys_data();
    void sheetKeys();
    void totalsKeys_data();
    void totalsKeys();
    void clickIntoAZeroTotalThenType_data();
    void clickIntoAZeroTotalThenType();
    void typedLineMakesTheAmountAndTotals();
    void taxFollowsTheDate();
    void numbersOutOfRange_data();
    void numbersOutOfRange();
    void cancelledAmountLeavesTheTotals_data();
    void cancelledAmountLeavesTheTotals();
    void refusedNumberLeavesTheWindowAnswering_data();
    void refusedNumberLeavesTheWindowAnswering();
    void enterChainBringsTheLineStartIntoView();
    void productLookUpByName_data();
    void productLookUpByName();
    void productPickedFromTheList();
    void typedCodeValuesAreRegistered_data();
    void typedCodeValuesAreRegistered();
    void subtotalLineFromTheWindow();
    void insertAndDeleteKeepTheLines();
    void inputMethodFollowsTheColumn();
    void lineThatCannotBeWrittenIsKept();
    void unreadableLinesLeaveNoStaleTotal_data();
    void unreadableLinesLeaveNoStaleTotal();
};

void TestWindowSheet::clickIntoAZeroTotalThenType_data()
{
    QTest::addColumn<QString>("field");
    for (const char* field : {"num税抜計", "num消費税", "num調整額", "num合計"})
        QTest::newRow(field) << QString::fromUtf8(field);
}

// A total of 0, clicked at its left edge, then 100 typed: 100.
void TestWindowSheet::clickIntoAZeroTotalThenType()
{
    QFETCH(QString, field);
    Started s;
    QVERIFY(ready(s));
    auto* box = s.find<NumberEdit>(field.toUtf8().constData());
    // Money() is a zero value, not an empty one. The click at x = 3 lands at the left edge, before
    // the shown 0.
    box->setValue(Money());
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(3, box->height() / 2));
    QVERIFY(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("100"));
    QTest::keyClick(box, Qt::Key_Return);
    // A caret left in front of a remaining 0 would give 1000 here instead of 100.
    QCOMPARE(box->value(), std::optional<Money>(Money::fromUnits(100)));
}

void TestWindowSheet::sheetKeys_data()
{
    QTest::addColumn<int>("line");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("toLine");
    QTest::addColumn<int>("toColumn");

    QTest::newRow("Enter in 品名 goes on to 品種") << 3 << int(名称) << "ねじ" << int(Qt::Key_Return) << 3 << int(品種);
    QTest::newRow("Right in 品名 crosses to 品種") << 3 << int(名称) << "" << int(Qt::Key_Right) << 3 << int(品種);
    QTest::newRow("Left in 品種 crosses back") << 3 << int(品種) << "" << int(Qt::Key_Left) << 3 << int(名称);
    // Key_Enter from the keypad acts like Return. The 500 typed must be stored when the line is
    // left.
    QTest::newRow("Enter in 金額 starts the next line") << 3 << int(金額) << "500" << int(Qt::Key_Enter) << 4 << int(名称);
    QTest::newRow("Enter in 金額 of line 100 stays on it") << 100 << int(金額) << "700" << int(Qt::Key_Return) << 100
                                                           << int(名称);
    QTest::newRow("Enter in 備考 of line 100 stays on it") << 100 << int(備考) << "" << int(Qt::Key_Return) << 100
                                                           << int(備考);
    QTest::newRow("Enter in 数量 is the sheet's own") << 3 << int(数量) << "" << int(Qt::Key_Return) << 3 << int(単位);
}

void TestWindowSheet::sheetKeys()
{
    QFETCH(int, line);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(int, toLine);
    QFETCH(int, toColumn);
    Started s;
    QVERIFY(ready(s));
    QVERIFY(goTo(s, line, column));

    type(typed);
    press(Qt::Key(key));
    SheetGrid* grid = sheet(s);
    QCOMPARE(grid->currentRow() + 1, toLine);
    QCOMPARE(grid->currentColumn(), toColumn);
    QVERIFY(focusInSheet(s));
    // Only rows that typed into 名称 or 金額 check the stored value. 500 and 700 have no separators,
    // so they compare as typed.
    if (column == 名称 && !typed.isEmpty())
        QCOMPARE(stored(line, "名称").toString(), typed);
    if (column == 金額 && !typed.isEmpty())
        QCOMPARE(storedAmount(line, "金額"), typed);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowSheet::totalsKeys_data()
{
    QTest::addColumn<bool>("taxOn");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("focus");

    QTest::newRow("Left from 税抜計 into the sheet") << true << "num税抜計" << int(Qt::Key_Left) << "Grid明細";
    QTest::newRow("Enter in 税抜計") << true << "num税抜計" << int(Qt::Key_Return) << "num消費税";
    QTest::newRow("Right in 消費税") << true << "num消費税" << int(Qt::Key_Right) << "num調整額";
    QTest::newRow("Left in 消費税") << true << "num消費税" << int(Qt::Key_Left) << "num税抜計";
    QTest::newRow("Enter in 調整額") << true << "num調整額" << int(Qt::Key_Return) << "num合計";
    QTest::newRow("Right in 調整額") << true << "num調整額" << int(Qt::Key_Right) << "num合計";
    QTest::newRow("Left in 調整額") << true << "num調整額" << int(Qt::Key_Left) << "num消費税";
    QTest::newRow("Left in 調整額, tax fields disabled") << false << "num調整額" << int(Qt::Key_Left) << "num調整額";
    QTest::newRow("Enter in 合計 does nothing") << true << "num合計" << int(Qt::Key_Return) << "num合計";
}

void TestWindowSheet::totalsKeys()
{
    QFETCH(bool, taxOn);
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, focus);
    // 税計算 is written to 自社情報 before the window opens. With it 0 the tax fields are disabled, and
    // Left in 調整額 keeps the focus where it is.
    Started s([&](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 税計算 = ?"), {taxOn ? 1 : 0}); });
    QVERIFY(ready(s));

    s.find<NumberEdit>(field.toUtf8().constData())->setFocus();
    press(Qt::Key(key));
    // Sheet focus lands on an inner widget, so it is checked by ancestry, not by object name.
    if (focus == u"Grid明細")
        QVERIFY(focusInSheet(s));
    else
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
}

void TestWindowSheet::refusedNumberLeavesTheWindowAnswering_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("backspace");
    QTest::addColumn<QString>("clicked");

    QTest::newRow("12abc, then 登録") << "12abc" << false << "cmd登録";
    QTest::newRow("5 and Backspace, then 登録") << "5" << true << "cmd登録";
    QTest::newRow("12abc, then 件名") << "12abc" << false << "txt件名";
    QTest::newRow("12abc, then 小計") << "12abc" << false << "cmd小計";
}

// A quantity that is no number is emptied, and the click that follows acts.
void TestWindowSheet::refusedNumberLeavesTheWindowAnswering()
{
    QFETCH(QString, typed);
    QFETCH(bool, backspace);
    QFETCH(QString, clicked);
    Started s;
    QVERIFY(ready(s));
    s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("甲社"));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '鋼板' where 行番号 <= 2"));
    exec(dbWork, QStringLiteral("update w明細 set 数量 = ? where 行番号 = 2"), {Money::fromUnits(3).toDb()});
    refresh(*s.find<WorkTableModel>("wkDat"));

    QVERIFY(goTo(s, 2, 数量));
    type(typed);
    if (backspace)
        press(Qt::Key_Backspace);
    QWidget* target = s.find<QWidget>(clicked.toUtf8().constData());
    // Only 登録 asks a question, and answering No keeps the quotation from being stored.
    if (clicked == u"cmd登録")
        s.presenter.expect(false);
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(5, 5));

    // The subtotal line goes in at the current line and moves the typed one down.
    QCOMPARE(storedAmount(clicked == u"cmd小計" ? 3 : 2, "数量"), QStringLiteral("null"));
    if (clicked == u"cmd登録") {
        QCOMPARE(s.presenter.shown().size(), 1);
        QCOMPARE(s.presenter.last().title, QStringLiteral("登録の確認"));
    } else if (clicked == u"cmd小計") {
        QCOMPARE(stored(2, "名称").toString(), QStringLiteral(" 小 計"));
    } else {
        QCOMPARE(QApplication::focusWidget(), target);
    }
    QCOMPARE(s.presenter.unexpected(), 0);
}

// Enter in 金額 goes on at the next line's 品名; the scrolled split shows 品種 again.
void TestWindowSheet::enterChainBringsTheLineStartIntoView()
{
    Started s;
    QVERIFY(ready(s));
    SheetGrid* grid = sheet(s);
    // Moving to 備考 first scrolls the right-hand view of the split. Setting the column to 金額 leaves
    // it scrolled, as the check below requires.
    QVERIFY(goTo(s, 1, 備考));
    QVERIFY(grid->setCurrentColumn(金額));
    QTableView* other = nullptr;
    // The split sheet holds several QTableViews. The one hiding 名称 is the scrolling side.
    for (QTableView* view : grid->findChildren<QTableView*>())
        other = view->isColumnHidden(名称) ? view : other;
    QVERIFY(other);
    QVERIFY(other->horizontalScrollBar()->value() > 0);

    type(QStringLiteral("100"));
    press(Qt::Key_Return);
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), int(名称));
    const QRect 品種Cell = other->visualRect(other->model()->index(1, 品種));
    QVERIFY(other->viewport()->rect().contains(品種Cell));
}

void TestWindowSheet::typedLineMakesTheAmountAndTotals()
{
    Started s;
    QVERIFY(ready(s));
    SheetGrid* grid = sheet(s);

    // The columns show whole numbers; the amount is made of the exact 2.5, not of the 3 shown.
    QVERIFY(goTo(s, 1, 数量));
    // 2.5 × 1,000 = 2500, with the comma taken as a separator.
    type(QStringLiteral("2.5"));
    QVERIFY(grid->setCurrentColumn(単価));
    type(QStringLiteral("1,000"));
    press(Qt::Key_Return);
    QCOMPARE(storedAmount(1, "金額"), QStringLiteral("2500"));
    QCOMPARE(grid->text(0, 金額), QStringLiteral("2,500"));
    QCOMPARE(total(s, "num税抜計"), QStringLiteral("2500"));
    // 5 % of 2500 is 125, so 合計 and 見積金額 are 2500 + 125 = 2625.
    QCOMPARE(total(s, "num消費税"), QStringLiteral("125"));
    QCOMPARE(total(s, "num合計"), QStringLiteral("2625"));
    QCOMPARE(total(s, "num見積金額"), QStringLiteral("2625"));
    // flg明細変更 turns true once a line is typed. A recalled, unedited quotation leaves it false.
    QVERIFY(s.window->flg明細変更);

    // The adjustment counts once in 合計, however often its field is left.
    s.find<NumberEdit>("num調整額")->setFocus();
    type(QStringLiteral("-25"));
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("num合計"));
    // 2625 − 25 = 2600.
    QCOMPARE(total(s, "num合計"), QStringLiteral("2600"));
    QCOMPARE(total(s, "num見積金額"), QStringLiteral("2600"));
    // Entering and leaving 調整額 once more must not subtract the −25 a second time.
    s.find<NumberEdit>("num調整額")->setFocus();
    s.find<NumberEdit>("num消費税")->setFocus();
    QCOMPARE(total(s, "num合計"), QStringLiteral("2600"));

    // Leaving the sheet writes the line being typed.
    QVERIFY(goTo(s, 2, 金額));
    type(QStringLiteral("100"));
    s.find<NumberEdit>("num調整額")->setFocus();
    QCOMPARE(storedAmount(2, "金額"), QStringLiteral("100"));
    // 100 more gives 税抜計 2600 and 5 % tax of 130, so 2600 + 130 − 25 = 2705.
    QCOMPARE(total(s, "num合計"), QStringLiteral("2705"));
    QCOMPARE(s.presenter.shown().size(), 0);
}

// The tax is charged at the rate in force on the quotation's date, also when
// the date is changed after the lines; a date under the same rate keeps a typed tax.
void TestWindowSheet::taxFollowsTheDate()
{
    Started s;
    QVERIFY(ready(s));
    QVERIFY(goTo(s, 1, 金額));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    // 1000 at 5 % is 50.
    QCOMPARE(total(s, "num消費税"), QStringLiteral("50"));

    auto* date = s.find<DateEdit>("dt日付");
    // selectAll makes the typed date replace the whole old one. Moving focus to 調整額 commits it.
    const auto retype = [&](const QString& text) {
        date->setFocus();
        date->selectAll();
        type(text);
        s.find<NumberEdit>("num調整額")->setFocus();
    };
    retype(QStringLiteral("2020/01/01"));
    QCOMPARE(date->date(), std::optional<QDate>(QDate(2020, 1, 1)));
    // 2020-01-01 falls under the 10 % rate, so the tax becomes 100 and the total 1000 + 100.
    QCOMPARE(total(s, "num消費税"), QStringLiteral("100"));
    QCOMPARE(total(s, "num合計"), QStringLiteral("1100"));
    QCOMPARE(total(s, "num見積金額"), QStringLiteral("1100"));

    // A typed tax of 99 survives a move to another date under the same rate: 1000 + 99 = 1099.
    s.find<NumberEdit>("num消費税")->setFocus();
    type(QStringLiteral("99"));
    retype(QStringLiteral("2021/05/01"));
    QCOMPARE(total(s, "num消費税"), QStringLiteral("99"));
    QCOMPARE(total(s, "num合計"), QStringLiteral("1099"));
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowSheet::numbersOutOfRange_data()
{
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expectQuantity");
    QTest::addColumn<QString>("expectPrice");
    QTest::addColumn<QString>("expectAmount");
    QTest::addColumn<bool>("told");
    QTest::addColumn<int>("cursor");

    // −999999.99 × 2 = −1999999.98, which is stored rounded to the whole yen −2000000.
    QTest::newRow("quantity at its bound") << "" << "2" << int(数量) << "-999999.99" << "-999999.99" << "2"
                                           << "-2000000" << false << int(単位);
    // One past the quantity's range empties both the quantity and the amount, keeps the cursor in
    // 数量 and shows no message.
    QTest::newRow("quantity past its bound") << "" << "2" << int(数量) << "1000000" << "null" << "2" << "null"
                                             << false << int(数量);
    QTest::newRow("price past its bound") << "3" << "" << int(単価) << "100000000" << "3" << "null" << "null"
                                          << false << int(単価);
    // An amount at its bound moves on to 名称 of the next line and replaces the 77 seeded in the
    // row.
    QTest::newRow("amount at its bound") << "" << "" << int(金額) << "-9999999999" << "null" << "null"
                                         << "-9999999999" << false << int(名称);
    QTest::newRow("amount past its bound") << "" << "" << int(金額) << "10000000000" << "null" << "null" << "null"
                                           << false << int(金額);
    // 999999.99 × 99999999.99 exceeds the amount range. Both inputs are kept, the amount is
    // emptied, and AmountRangeMessage is shown once.
    QTest::newRow("product past the amount range") << "999999.99" << "" << int(単価) << "99999999.99" << "999999.99"
                                                   << "99999999.99" << "null" << true << int(単価);
}

void TestWindowSheet::numbersOutOfRange()
{
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, expectQuantity);
    QFETCH(QString, expectPrice);
    QFETCH(QString, expectAmount);
    QFETCH(bool, told);
    QFETCH(int, cursor);
    Started s;
    QVERIFY(ready(s));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '鋼板', 数量 = ?, 単価 = ?, 金額 = 77 where 行番号 = 2"),
         {quantity.isEmpty() ? QVariant() : Money::parse(quantity)->toDb(),
          price.isEmpty() ? QVariant() : Money::parse(price)->toDb()});
    refresh(*s.find<WorkTableModel>("wkDat"));
    if (told)
        s.presenter.expect(true);

    QVERIFY(goTo(s, 2, column));
    type(typed);
    press(Qt::Key_Return);
    SheetGrid* grid = sheet(s);
    // back marks the rows where the cursor stays in the typed column, meaning the value was
    // refused.
    const bool back = cursor == column;
    // Waits, since the cursor can be moved after the key press has returned.
    QTRY_COMPARE(grid->currentColumn(), cursor);
    QCOMPARE(grid->currentRow(), cursor == 名称 ? 2 : 1);
    QCOMPARE(storedAmount(2, "数量"), expectQuantity);
    QCOMPARE(storedAmount(2, "単価"), expectPrice);
    QCOMPARE(storedAmount(2, "金額"), expectAmount);
    QCOMPARE(s.presenter.shown().size(), told ? 1 : 0);
    if (told)
        QCOMPARE(s.presenter.last().text, AmountRangeMessage());
    QVERIFY(s.window->flg明細変更);
    // An amount refused is no amount: no total is left standing.
    if (back)
        QCOMPARE(total(s, "num合計"), QStringLiteral("null"));
}

void TestWindowSheet::cancelledAmountLeavesTheTotals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("100% typed") << "100%";
    QTest::newRow("emptied") << "";
}

// An amount that is no number is emptied without a message; the totals, and
// the quotation stored from them, no longer count it.
void TestWindowSheet::cancelledAmountLeavesTheTotals()
{
    QFETCH(QString, typed);
    Started s;
    QVERIFY(ready(s));
    setLines(s, {QStringLiteral("x:500")});
    s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("甲社"));
    const QString number = s.find<TextField>("txtNo")->text();

    QVERIFY(goTo(s, 9, 名称));
    type(QStringLiteral("a_b"));
    press(Qt::Key_Return);
    QVERIFY(goTo(s, 9, 数量));
    type(QStringLiteral("3"));
    QVERIFY(goTo(s, 9, 単価));
    type(QStringLiteral("33333"));
    press(Qt::Key_Return);
    QCOMPARE(storedAmount(9, "金額"), QStringLiteral("99999"));
    QCOMPARE(total(s, "num見積金額"), QStringLiteral("105524"));

    QVERIFY(goTo(s, 9, 金額));
    type(typed);
    // For the emptied row, nothing is typed and Backspace clears the cell.
    if (typed.isEmpty())
        press(Qt::Key_Backspace);
    press(Qt::Key_Return);
    QCOMPARE(storedAmount(9, "金額"), QStringLiteral("null"));
    QCOMPARE(total(s, "num税抜計"), QStringLiteral("500"));
    QCOMPARE(total(s, "num消費税"), QStringLiteral("25"));
    QCOMPARE(total(s, "num合計"), QStringLiteral("525"));
    QCOMPARE(total(s, "num見積金額"), QStringLiteral("525"));

    // Two answers: Yes to the 登録 confirmation, and one for the 登録完了 message that follows.
    s.presenter.expect(true);
    s.presenter.expect(true);
    QTest::mouseClick(s.find<QPushButton>("cmd登録"), Qt::LeftButton);
    QCOMPARE(s.presenter.shown().size(), 2);
    QCOMPARE(s.presenter.last().title, QStringLiteral("登録完了"));
    QStringList header;
    // Returning false stops after the single header row. The 見積書 row for a_b must hold a NULL
    // amount, not 0 or 99999.
    QVERIFY(dbData.eachRow(QStringLiteral("select 税抜計, 消費税, 合計, 見積金額 from 見積書ヘッダ where 伝票番号 = ?"),
                           {number}, [&header](const DbRow& row) {
                               for (int i = 0; i < 4; ++i)
                                   header << exact(row.value(i));
                               return false;
                           }));
    QCOMPARE(header, QStringList({"500", "25", "525", "525"}));
    QCOMPARE(exact(scalarOf(dbData, QStringLiteral("select 金額 from 見積書 where 伝票番号 = ? and 名称 = 'a_b'"),
                            {number})),
             QStringLiteral("null"));
}

void TestWindowSheet::productLookUpByName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("product"); // 品種, 規格, 単位, 単価, 非課税, ふりがな
    QTest::addColumn<QString>("amount");      // of the line's quantity 2.5, rounded to the nearest yen

    const QString quoted = QStringLiteral("六角ボルト'M8\"");
    // 2.5 × 12.5 = 31.25, stored as 31.
    QTest::newRow("a name holding quotes") << quoted << quoted
                                           << QStringList{"金物", "M8×20", "本", "12.5", "0", "ぼると"} << "31";
    QTest::newRow("blanks around the name") << "  " + quoted + "  " << "  " + quoted + "  "
                                            << QStringList{"金物", "M8×20", "本", "12.5", "0", "ぼると"} << "31";
    QTest::newRow("unknown name empties the product cells")
        << "特注品" << "特注品" << QStringList{"null", "null", "null", "null", "0", "null"} << "null";
    QTest::newRow("master price 0 leaves 単価 empty")
        << "無償部品" << "無償部品" << QStringList{"null", "null", "個", "null", "1", "むしょう"} << "null";
    QTest::newRow("blank name changes nothing") << "   " << "   "
                                                << QStringList{"手入力", "null", "null", "9", "0", "null"} << "999";
    // At two bytes each, 26 あ exceed 50 bytes and are cut to 25, and the cut name finds no
    // product.
    const QString longName = QString(26, QChar(u'あ'));
    QTest::newRow("name cut to 50 bytes") << longName << QString(25, QChar(u'あ'))
                                          << QStringList{"null", "null", "null", "null", "0", "null"} << "null";
}

void TestWindowSheet::productLookUpByName()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QStringList, product);
    QFETCH(QString, amount);
    Started s(addProducts);
    QVERIFY(ready(s));
    // Line 2 as a recalled quotation brings it, not edited since.
    exec(dbData, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付) values (90, '2010-06-01')"));
    exec(dbData, QStringLiteral("insert into 見積書 (伝票番号, 伝票区分, 行番号, 品種, 単価, 数量, 金額) "
                                "values (90, 0, 1, null, null, null, null), (90, 0, 2, '手入力', 90000, 25000, 9990000)"));
    s.recall(90);
    // Recalling sets the lines without marking them changed.
    QVERIFY(!s.window->flg明細変更);

    // A product found on line 1 first: nothing of it may reach line 2.
    QVERIFY(goTo(s, 1, 名称));
    type(QStringLiteral("六角ボルト'M8\""));
    press(Qt::Key_Return);
    QCOMPARE(stored(1, "単位").toString(), QStringLiteral("本"));

    QVERIFY(goTo(s, 2, 名称));
    type(typed);
    press(Qt::Key_Return);
    const auto text = [](const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.toString(); };
    QCOMPARE(stored(2, "名称").toString(), name);
    QCOMPARE(text(stored(2, "品種")), product.at(0));
    QCOMPARE(text(stored(2, "規格")), product.at(1));
    QCOMPARE(text(stored(2, "単位")), product.at(2));
    QCOMPARE(storedAmount(2, "単価"), product.at(3));
    QCOMPARE(stored(2, "非課税").toString(), product.at(4));
    QCOMPARE(text(stored(2, "ふりがな")), product.at(5));
    // The line's amount follows the price the name brought, as a typed price,
    // and so do the totals and the quoted amount.
    QCOMPARE(storedAmount(2, "金額"), amount);
    // With no amount on any line, 税抜計 is 0 rather than null.
    QCOMPARE(total(s, "num税抜計"), amount == u"null" ? QStringLiteral("0") : amount);
    // Only the blank-name row leaves the lines unchanged.
    QCOMPARE(s.window->flg明細変更, amount != u"999");
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowSheet::productPickedFromTheList()
{
    Started s(addProducts);
    QVERIFY(ready(s));
    exec(dbWork, QStringLiteral("update w明細 set 数量 = 20000, 金額 = 7770000 where 行番号 = 4"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    QVERIFY(goTo(s, 4, 名称));
    // F4 on 名称 opens the product list.
    press(Qt::Key_F4);
    auto* list = s.find<DropDownList>("DD商品参照");
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->rowCount(), 2);
    // The test does not fix the list's order, so the row of 無償部品 is found from the list's data
    // source.
    const int row = s.find<WorkTableModel>("dat商品参照")->value(0, 0).toString() == u"無償部品" ? 0 : 1;
    list->pick(row);

    SheetGrid* grid = sheet(s);
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->currentColumn(), int(数量));
    QCOMPARE(stored(4, "名称").toString(), QStringLiteral("無償部品"));
    QCOMPARE(stored(4, "単位").toString(), QStringLiteral("個"));
    QCOMPARE(stored(4, "非課税").toInt(), 1);
    QCOMPARE(stored(4, "ふりがな").toString(), QStringLiteral("むしょう"));
    // Its price of 0 leaves the price empty, and the quantity makes no amount of it.
    QVERIFY(stored(4, "金額").isNull());
    QCOMPARE(total(s, "num税抜計"), QStringLiteral("0"));
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowSheet::typedCodeValuesAreRegistered_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("registered");

    QTest::newRow("a new unit") << int(単位) << "単位" << true << true;
    QTest::newRow("a new kind") << int(品種) << "品種" << true << true;
    QTest::newRow("a new size") << int(規格) << "規格" << true << true;
    QTest::newRow("unit switch off") << int(単位) << "単位" << false << false;
    QTest::newRow("a remark, never on commit") << int(備考) << "備考" << true << false;
}

void TestWindowSheet::typedCodeValuesAreRegistered()
{
    QFETCH(int, column);
    QFETCH(QString, kind);
    QFETCH(bool, switchOn);
    QFETCH(bool, registered);
    Started s([&](const Database& db) {
        // Sets the matching switch, such as 単位自動登録. For 備考 the switch is set on too, yet nothing
        // is registered.
        exec(db, QStringLiteral("update 自社情報 set %1自動登録 = ?").arg(kind), {switchOn ? 1 : 0});
    });
    QVERIFY(ready(s));

    const QString value = QStringLiteral("ケース");
    QVERIFY(goTo(s, 1, column));
    type(value);
    press(Qt::Key_Return);
    // A registered value appears once in コードマスタ under its kind, and the column's drop-down offers
    // it without reopening the window.
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from コードマスタ where kcode = ? and sname = ?"),
                           {kind, value}).toInt(),
             registered ? 1 : 0);
    DropDownList* list = sheet(s)->columnDropDown(column);
    bool offered = false;
    for (int row = 0; row < list->rowCount(); ++row)
        offered = offered || list->dataSource()->value(row, 0).toString() == value;
    QCOMPARE(offered, registered);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowSheet::subtotalLineFromTheWindow()
{
    Started s;
    QVERIFY(ready(s));
    setLines(s, {QStringLiteral("a:100"), QStringLiteral("b:200"), QStringLiteral("c:300"), QStringLiteral("d:50")});
    SheetGrid* grid = sheet(s);

    s.presenter.expect(true);
    QVERIFY(goTo(s, 1, 数量));
    s.find<QPushButton>("cmd小計")->click();
    QCOMPARE(s.presenter.last().text, QStringLiteral("1行目には小計は作成できません。"));
    QCOMPARE(stored(2, "名称").toString(), QStringLiteral("b"));

    QVERIFY(goTo(s, 4, 数量));
    s.find<QPushButton>("cmd小計")->click();
    QVERIFY(numberedOneToHundred());
    QCOMPARE(stored(4, "名称").toString(), QStringLiteral(" 小 計"));
    QCOMPARE(stored(4, "小計").toInt(), 1);
    QCOMPARE(storedAmount(4, "金額"), QStringLiteral("600"));
    QCOMPARE(stored(5, "名称").toString(), QStringLiteral("d"));
    QCOMPARE(grid->currentRow(), 3);
    QCOMPARE(grid->text(3, 金額), QStringLiteral("600"));
    QVERIFY(focusInSheet(s));
    const QColor grey(0xE0, 0xE0, 0xE0);
    // The subtotal line's 名称 cell is shaded grey, and the line below has no background of its own.
    QCOMPARE(s.find<WorkTableModel>("wkDat")->index(3, 名称).data(Qt::BackgroundRole).value<QColor>(), grey);
    QVERIFY(!s.find<WorkTableModel>("wkDat")->index(4, 名称).data(Qt::BackgroundRole).isValid());
    // 650 counts a, b, c and d once each and leaves out the subtotal line: 100 + 200 + 300 + 50.
    QCOMPARE(total(s, "num税抜計"), QStringLiteral("650"));

    // Its name is refused with the message and kept; its remark may be typed.
    s.presenter.expect(true);
    QVERIFY(goTo(s, 4, 名称));
    type(QStringLiteral("x"));
    press(Qt::Key_Return);
    QCOMPARE(s.presenter.last().text, QStringLiteral("小計行は変更できません。行削除してください。"));
    // cellText reads the current cell, which keeps the subtotal's name after the refusal.
    QCOMPARE(grid->cellText(名称), QStringLiteral(" 小 計"));
    QVERIFY(goTo(s, 4, 備考));
    type(QStringLiteral("材料費"));
    press(Qt::Key_Down);
    QCOMPARE(stored(4, "備考").toString(), QStringLiteral("材料費"));
    QCOMPARE(stored(4, "名称").toString(), QStringLiteral(" 小 計"));
    // A typed amount gives way to the sum.
    QVERIFY(goTo(s, 4, 金額));
    type(QStringLiteral("1"));
    press(Qt::Key_Down);
    QCOMPARE(storedAmount(4, "金額"), QStringLiteral("600"));
    QCOMPARE(grid->text(3, 金額), QStringLiteral("600"));
    QCOMPARE(s.presenter.shown().size(), 2);
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowSheet::insertAndDeleteKeepTheLines()
{
    Started s;
    QVERIFY(ready(s));
    setLines(s, {QStringLiteral("a:100"), QStringLiteral("b:200"), QStringLiteral("c:300"), QStringLiteral(":"),
                 QStringLiteral("e:400")});
    SheetGrid* grid = sheet(s);
    auto* insert = s.find<QPushButton>("cmd行挿入");
    auto* remove = s.find<QPushButton>("cmd行削除");

    QVERIFY(goTo(s, 2, 単価));
    insert->click();
    QVERIFY(numberedOneToHundred());
    QVERIFY(stored(2, "名称").isNull());
    QCOMPARE(stored(3, "名称").toString(), QStringLiteral("b"));
    QCOMPARE(grid->currentRow(), 1);
    QCOMPARE(grid->currentColumn(), int(単価));

    // A subtotal over a, the blank line and b; deleting b narrows it.
    QVERIFY(goTo(s, 4, 名称));
    s.find<QPushButton>("cmd小計")->click();
    QCOMPARE(storedAmount(4, "金額"), QStringLiteral("300"));
    QVERIFY(goTo(s, 3, 数量));
    remove->click();
    QVERIFY(numberedOneToHundred());
    QCOMPARE(stored(3, "名称").toString(), QStringLiteral(" 小 計"));
    QCOMPARE(storedAmount(3, "金額"), QStringLiteral("100"));
    QCOMPARE(grid->text(2, 金額), QStringLiteral("100"));
    QCOMPARE(grid->currentRow(), 2);
    // a 100 + c 300 + e 400 = 800, with the subtotal line not counted.
    QCOMPARE(total(s, "num税抜計"), QStringLiteral("800"));
    QVERIFY(focusInSheet(s));

    // Deleting line 100 leaves a blank line 100.
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'z', 金額 = 5 where 行番号 = 100"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.presenter.expect(true);
    QVERIFY(goTo(s, 1, 名称));
    insert->click();
    QCOMPARE(s.presenter.last().text, QStringLiteral("100行目が空白行でないため行は挿入できません。"));
    QCOMPARE(stored(100, "名称").toString(), QStringLiteral("z"));
    QCOMPARE(stored(1, "名称").toString(), QStringLiteral("a"));
    QVERIFY(goTo(s, 100, 名称));
    remove->click();
    QVERIFY(numberedOneToHundred());
    QVERIFY(stored(100, "名称").isNull());
    QCOMPARE(grid->currentRow(), 99);
    QCOMPARE(s.presenter.unexpected(), 0);

    // With lines 20 onwards on screen and the cursor on line 25, the screen stays as it was.
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'L' || 行番号 where 行番号 between 20 and 40"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    QTableView* view = nullptr;
    // The view that shows 金額 is the one whose scrolling is checked.
    for (QTableView* v : grid->findChildren<QTableView*>())
        if (!v->isColumnHidden(金額))
            view = v;
    QVERIFY(view);
    QVERIFY(goTo(s, 25, 名称));
    view->verticalScrollBar()->setValue(19);
    QCOMPARE(view->rowAt(0), 19);
    remove->click();
    QCOMPARE(view->rowAt(0), 19);
    QCOMPARE(grid->currentRow(), 24);
    QCOMPARE(grid->text(24, 名称), QStringLiteral("L26"));
}

void TestWindowSheet::inputMethodFollowsTheColumn()
{
    Started s;
    QVERIFY(ready(s));
    SheetGrid* grid = sheet(s);
    QVERIFY(grid->testAttribute(Qt::WA_InputMethodEnabled));
    for (const int column : {int(数量), int(単位), int(金額), int(規格), int(備考), int(名称)}) {
        QVERIFY(grid->setCurrentColumn(column));
        // Only the text columns 名称, 品種, 規格 and 単位 turn the input method on. 数量, 金額 and 備考 turn it
        // off.
        const bool japanese = column == 名称 || column == 品種 || column == 規格 || column == 単位;
        QCOMPARE(grid->testAttribute(Qt::WA_InputMethodEnabled), japanese);
    }
    QVERIFY(grid->setCurrentColumn(単価));
    // 単価 asks for formatted-number input instead.
    QVERIFY(grid->inputMethodHints() & Qt::ImhFormattedNumbersOnly);
}

void TestWindowSheet::lineThatCannotBeWrittenIsKept()
{
    Started s;
    QVERIFY(ready(s));
    // The trigger aborts any update that sets 名称 to boom, so the line's write fails with the
    // message "refused".
    exec(dbWork, QStringLiteral("create trigger work.refuse before update on w明細 when new.名称 = 'boom' "
                                "begin select raise(abort, 'refused'); end"));
    s.presenter.expect(true);
    QVERIFY(goTo(s, 1, 名称));
    type(QStringLiteral("boom"));
    press(Qt::Key_Return);
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("refused")));
    // The failure is told once, and w明細 keeps its NULL. The typed text stays in the cell and the
    // row stays pending, so the input is not lost.
    QVERIFY(stored(1, "名称").isNull());
    QCOMPARE(sheet(s)->cellText(名称), QStringLiteral("boom"));
    QVERIFY(s.find<WorkTableModel>("wkDat")->hasPendingRow());
}

void TestWindowSheet::unreadableLinesLeaveNoStaleTotal_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("told");
    // For the three totals fields, the failure is told under 合計を計算.
    for (const char* field : {"num税抜計", "num消費税", "num調整額"})
        QTest::newRow(field) << field << "合計を計算";
    // The line's write fails first, and is the one failure told in the action.
    QTest::newRow("a line's amount") << "Grid明細" << "明細行を保存";
}

// An amount edited while the lines cannot be read: 合計 is emptied and the
// failure told, rather than a total of the earlier lines or fields left standing.
void TestWindowSheet::unreadableLinesLeaveNoStaleTotal()
{
    QFETCH(QString, field);
    QFETCH(QString, told);
    Started s;
    QVERIFY(ready(s));
    // For the sheet this moves to the line's 金額. For a totals field it selects all of the field's
    // text, and the line number is unused.
    const auto focusAmount = [&](int line) {
        if (field == u"Grid明細")
            return goTo(s, line, 金額);
        NumberEdit* edit = s.find<NumberEdit>(field.toUtf8().constData());
        edit->setFocus();
        edit->selectAll();
        return true;
    };
    // A first 1000 gives a real 合計, so the null later on cannot be the starting state.
    QVERIFY(focusAmount(1));
    type(QStringLiteral("1000"));
    press(Qt::Key_Return);
    QVERIFY(total(s, "num合計") != u"null");

    QVERIFY(focusAmount(2));
    // Renaming w明細 makes the lines unreadable until the name is restored at the end.
    exec(dbWork, QStringLiteral("alter table work.w明細 rename to w明細_gone"));
    s.presenter.expect(true);
    type(QStringLiteral("2000"));
    // Tab leaves the amount for the next cell of its line, which is not written again.
    press(field == u"Grid明細" ? Qt::Key_Tab : Qt::Key_Return);
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY(s.presenter.last().text.startsWith(told + QStringLiteral("できませんでした。")));
    QCOMPARE(total(s, "num合計"), QStringLiteral("null"));
    exec(dbWork, QStringLiteral("alter table work.w明細_gone rename to w明細"));
}

QTEST_MAIN(TestWindowSheet)
#include "tst_window_sheet.moc"
