/*
 * Tests the history tab of the main window, whose read button fills the work table w履歴リスト from the
 * data database. Window seeds five quotations, switches to the tab and supplies helpers that find
 * a cell in whichever split view of the grid shows the column, and click or tick it. The tests
 * cover filtering and counts, deleting ticked quotations with confirmation and with data left
 * unchanged on failure, and long lists read only as rows are shown. They also cover a read blocked
 * by another program's lock and opening a listed quotation in the first tab.
 */
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "platform/db/LockWait.h"
#include "tests/support/HeldLock.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/Paging.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <functional>

namespace {

const QString kQuote = QStringLiteral("O'Brien 商店");

// Quotations 1 to 5 dated the 10th of months 1 to 5, each with two lines;
// 2 and 4 for O'Brien, 1 and 3 for A社, 5 for B社.
void storeFive(const Database& db)
{
    // customers[n - 1] is quotation n's customer, so 2 and 4 carry the name with an apostrophe.
    const QString customers[] = {QStringLiteral("A社"), kQuote, QStringLiteral("A社"), kQuote, QStringLiteral("B社")};
    for (int n = 1; n <= 5; ++n) {
        exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名, 消費税, 税抜計, 合計, 調整額) "
                                "values (?, ?, ?, ?, 0, 0, 0, 0)"),
             {n, QDate(2024, n, 10).toString(Qt::ISODate), customers[n - 1], QStringLiteral("件名%1").arg(n)});
        for (int k = 0; k < 2; ++k)
            exec(db, QStringLiteral("insert into 見積書 (伝票番号, 行番号, 伝票区分, 名称, 非課税, 小計) "
                                    "values (?, ?, 1, ?, 0, 0)"),
                 {n, k, QStringLiteral("品%1-%2").arg(n).arg(k)});
    }
}

struct Window : StartedOvrelta
{
    Window() : StartedOvrelta(storeFive)
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the main window did not become active");
        // Index 1 is the tab that holds the history grid and its buttons.
        find<TabControl>("Tab1")->setCurrentIndex(1);
    }

    SheetGrid* grid() const { return find<SheetGrid>("Grid履歴リスト"); }

    // Quotations 6 to `last`, older the higher their number, after the five;
    // the numbers as the list shows them.
    QList<int> storeOlder(int last) const
    {
        // Number i is dated i days before 2023-12-31, so 6 falls on 2023-12-25. Every added
        // quotation is older than the five of 2024, and older the higher its number, which gives
        // the order 5 to 1 followed by 6 to last.
        exec(dbData, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名) "
                                    "with recursive n(i) as (select 6 union all select i + 1 from n where i < ?) "
                                    "select i, date('2023-12-31', '-' || i || ' days'), 'C社', '件名' from n"),
             {last});
        QList<int> numbers{5, 4, 3, 2, 1};
        for (int n = 6; n <= last; ++n)
            numbers << n;
        return numbers;
    }

    QList<int> listed() const
    {
        QList<int> numbers;
        // Column 1 holds the quotation number, and column 0 holds the tick.
        for (int row = 0; row < grid()->rowCount(); ++row)
            numbers << grid()->value(row, 1).toInt();
        return numbers;
    }

    // A number that is not listed gives -1.
    int rowOf(int number) const { return int(listed().indexOf(number)); }

    // The split that shows `column`, and the centre of the cell there.
    QPair<QWidget*, QPoint> cell(int row, int column) const
    {
        // The grid is made of several table views that hide different columns. The first visible
        // view showing the column is used, and it is scrolled so the cell lies in its viewport
        // before the centre is taken.
        for (QTableView* view : grid()->findChildren<QTableView*>()) {
            if (view->isVisible() && !view->isColumnHidden(column)) {
                view->scrollTo(view->model()->index(row, column));
                return {view->viewport(), view->visualRect(view->model()->index(row, column)).center()};
            }
        }
        qFatal("no split shows column %d", column);
    }

    // A user's double-click: the press, the release, then the second press as a double-click.
    void doubleClick(int row, int column) const
    {
        const auto [viewport, at] = cell(row, column);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    }

    void tick(int number) const
    {
        // A single click on column 0 toggles the quotation's tick.
        const auto [viewport, at] = cell(rowOf(number), 0);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }

    void click(const char* button) const { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }
};

} // namespace

class TestWindowHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reading_data();
    void reading();
    void deletingTicked();
    void doubleClickOnTheCheckTicksOnce();
    void longListShowsEveryRowAsItIsScrolled();
    void pagingThroughAFullList();
    void endsOfALongList_data();
    void endsOfALongList();
    void aBlockThatCannotBeReadIsToldAndReadAgain();
    void openingAListedQuotation_data();
    void openingAListedQuotation();
};

void TestWindowHistory::reading_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("count");

    // The count shows the total alone when there is no filter, and matched / total when there is
    // one; with no match, the matched part is empty.
    QTest::newRow("no filter") << "" << QDate() << QDate() << QList<int>{5, 4, 3, 2, 1} << "5";
    QTest::newRow("a name with a quote") << kQuote << QDate() << QDate() << QList<int>{4, 2} << "2 / 5";
    // A社 has 1 (January 10) and 3 (March 10); only 3 falls between February 1 and March 10, so the
    // end date counts inclusively.
    QTest::newRow("customer and period") << "A社" << QDate(2024, 2, 1) << QDate(2024, 3, 10) << QList<int>{3}
                                         << "1 / 5";
    QTest::newRow("nothing matches") << "" << QDate(2025, 1, 1) << QDate() << QList<int>{} << " / 5";
}

void TestWindowHistory::reading()
{
    QFETCH(QString, customer);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, count);
    Window s;
    s.find<EditableCombo>("cmb履歴顧客名")->setText(customer);
    s.find<DateEdit>("txt開始")->setDate(start.isValid() ? std::optional<QDate>(start) : std::nullopt);
    s.find<DateEdit>("txt終了")->setDate(end.isValid() ? std::optional<QDate>(end) : std::nullopt);
    QString busyText;
    auto* panel = s.find<QWidget>("CnRirekiMsg");
    // The busy panel is hidden again by the time the click returns, so its label is read at the
    // moment the panel shows.
    OnShow watch(panel, [&] { busyText = s.find<QLabel>("lblRirekiMsg")->text(); });

    s.click("cmd読込");
    QCOMPARE(busyText, QStringLiteral("読込中です････"));
    QVERIFY(!panel->isVisible());
    QCOMPARE(s.listed(), numbers);
    QCOMPARE(s.find<TextField>("txt登録数")->text(), count);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowHistory::deletingTicked()
{
    Window s;
    s.click("cmd読込");
    const QString confirm = QStringLiteral("指定された 見積書 を削除します。よろしいですか");

    // Nothing ticked: nothing happens after the confirmation.
    s.presenter.expect(true);
    // With an answer of yes and nothing ticked, all 10 lines stay.
    s.click("cmd履歴削除");
    QCOMPARE(s.presenter.last().text, confirm);
    QCOMPARE(s.listed(), QList<int>({5, 4, 3, 2, 1}));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書")).toInt(), 10);

    // The second tick is still pending in the grid when the button is clicked.
    s.tick(4);
    s.tick(2);
    // The answer is no, so nothing is deleted; two boxes have been shown so far.
    s.presenter.expect(false);
    s.click("cmd履歴削除");
    QCOMPARE(s.presenter.shown().size(), 2);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書ヘッダ")).toInt(), 5);

    // The trigger makes every delete from 見積書 fail, so the deletion of the ticked 4 and 2 must
    // leave every table as it was.
    exec(dbData, QStringLiteral("create trigger fail before delete on 見積書 "
                                "begin select raise(abort, 'forced failure'); end"));
    // Two answers are queued: one for the confirmation and one for the error box.
    s.presenter.expect(true);
    s.presenter.expect(true);
    s.click("cmd履歴削除");
    QCOMPARE(s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("forced failure")));
    QCOMPARE(s.listed(), QList<int>({5, 4, 3, 2, 1}));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書ヘッダ")).toInt(), 5);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書")).toInt(), 10);

    exec(dbData, QStringLiteral("drop trigger fail"));
    s.presenter.expect(true);
    // Without the trigger, a yes deletes 4 and 2 with their lines, leaving 6 of the 10. That makes
    // five boxes in all (1 + 1 + 2 + 1), and the count field still reads 5.
    s.click("cmd履歴削除");
    QCOMPARE(s.presenter.shown().size(), 5);
    QCOMPARE(s.listed(), QList<int>({5, 3, 1}));
    QCOMPARE(columnValues(dbData, QStringLiteral("select 伝票番号 from 見積書ヘッダ order by 伝票番号")),
             QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
    QCOMPARE(columnValues(dbData, QStringLiteral("select distinct 伝票番号 from 見積書 order by 伝票番号")),
             QStringList({QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("5")}));
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書")).toInt(), 6);
    QCOMPARE(s.find<TextField>("txt登録数")->text(), QStringLiteral("5"));
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowHistory::doubleClickOnTheCheckTicksOnce()
{
    Window s;
    s.click("cmd読込");
    // Each double-click on the check column toggles the tick once, and the tab stays on the
    // history.
    const int row = s.rowOf(3);
    s.doubleClick(row, 0);
    QVERIFY(s.grid()->value(row, 0).toBool());
    s.doubleClick(row, 0);
    QVERIFY(!s.grid()->value(row, 0).toBool());
    QCOMPARE(s.find<TabControl>("Tab1")->currentIndex(), 1);
}

// The rows at the end of a long list are read as they are shown. Under
// another program's lock they cannot be: that is told once, with the file and
// what to do, after one wait; the rows show empty and take no tick, so that
// nothing unread is written back; once the lock has ended, the user's next
// key reads them.
void TestWindowHistory::aBlockThatCannotBeReadIsToldAndReadAgain()
{
    Window s;
    s.storeOlder(3000);
    s.click("cmd読込");
    const auto [viewport, at] = s.cell(0, 1);
    // A click in the first row gives the grid keyboard focus, which the key clicks below rely on.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    auto* view = qobject_cast<QTableView*>(viewport->parentWidget());
    QVERIFY(view);
    // The work table's rows are captured so that, after the lock, they can be shown unchanged.
    const QStringList listedBefore = columnValues(dbWork, QStringLiteral("select rowseq || '|' || チェック || '|' || "
                                                                         "伝票番号 from w履歴リスト order by rowseq"));
    auto* model = s.find<WorkTableModel>("dat履歴");
    s.presenter.expect(true);
    // The total lock wait is sampled so that the wait spent under the lock can be measured.
    const qint64 waitedBefore = totalLockWaitMs();
    {
        // The lock on the data database lasts only for this block.
        HeldLock lock(dataDbPath);
        QVERIFY(lock.isHeld());
        // Ctrl+End moves to row 2999, and the repaint makes the shown rows be read, which the lock
        // prevents.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
        view->viewport()->repaint();
        QTRY_COMPARE(s.presenter.shown().size(), 1);
        // A second repaint and event round must not repeat the message.
        view->viewport()->repaint();
        QApplication::processEvents();
        QCOMPARE(s.presenter.shown().size(), 1);
        // Less than two lock waits were spent, so the read waited once.
        QVERIFY(totalLockWaitMs() - waitedBefore < 2 * kLockWaitMs);
        QCOMPARE(s.presenter.last().title, QStringLiteral("エラー"));
        QVERIFY(s.presenter.last().text.startsWith(QStringLiteral("見積書の履歴を読込できませんでした。")));
        QVERIFY(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
        QVERIFY(s.presenter.last().text.contains(QDir::toNativeSeparators(dataDbPath)));

        QCOMPARE(s.grid()->currentRow(), 2999);
        QVERIFY(!model->isRowRead(2999));
        QVERIFY(s.grid()->value(2999, 1).isNull());
        // A tick on a row never read changes nothing, and nothing is written.
        QVERIFY(!model->setValue(2999, 0, true));
        QVERIFY(!model->hasPendingRow());
        QVERIFY(model->commitPending().ok);
    }
    // With the lock released, w履歴リスト is as it was before it.
    QCOMPARE(columnValues(dbWork, QStringLiteral("select rowseq || '|' || チェック || '|' || 伝票番号 "
                                                 "from w履歴リスト order by rowseq")),
             listedBefore);

    // The next key reads the rows, and the bottom of the view then shows 3000.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    view->viewport()->repaint();
    QVERIFY(model->isRowRead(2999));
    QCOMPARE(s.grid()->value(2999, 1).toInt(), 3000);
    const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 2));
    QCOMPARE(bottom.siblingAtColumn(1).data().toString(), QStringLiteral("3000"));
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowHistory::openingAListedQuotation_data()
{
    QTest::addColumn<bool>("byDoubleClick");
    QTest::newRow("double-click on its number") << true;
    QTest::newRow("the 見積書 button") << false;
}

void TestWindowHistory::openingAListedQuotation()
{
    QFETCH(bool, byDoubleClick);
    Window s;
    s.click("cmd読込");
    auto* tab = s.find<TabControl>("Tab1");
    auto* subject = s.find<TextField>("txt件名");
    auto* sheet = s.find<SheetGrid>("Grid明細");
    // Each call returns to the history tab first, then opens the quotation either by
    // double-clicking its number or by making its row current and clicking 見積書.
    const auto open = [&](int number) {
        tab->setCurrentIndex(1);
        if (byDoubleClick) {
            s.doubleClick(s.rowOf(number), 1);
        } else {
            QVERIFY(s.grid()->setCurrentRow(s.rowOf(number)));
            s.click("cmd見積書");
        }
    };

    open(3);
    QCOMPARE(tab->currentIndex(), 0);
    QCOMPARE(s.find<TextField>("txtNo")->text(), QStringLiteral("3"));
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->text(), QStringLiteral("A社"));
    QCOMPARE(subject->text(), QStringLiteral("件名3"));
    // Row 1, column 1 of the sheet holds quotation 3's second line, 品3-1.
    QCOMPARE(sheet->value(1, 1).toString(), QStringLiteral("品3-1"));
    QWidget* focus = QApplication::focusWidget();
    // Focus may rest on a child of the sheet.
    QVERIFY(focus == sheet || sheet->isAncestorOf(focus));

    // Opening the quotation on screen again shows it as stored.
    subject->setText(QStringLiteral("edited"));
    open(3);
    QCOMPARE(subject->text(), QStringLiteral("件名3"));
    QCOMPARE(s.presenter.shown().size(), 0);
}

// A list longer than its first screen: scrolling to the end shows every
// quotation in order, and a tick far down deletes that quotation alone.
void TestWindowHistory::longListShowsEveryRowAsItIsScrolled()
{
    Window s;
    QList<int> numbers = s.storeOlder(1500);
    s.click("cmd読込");
    // The count uses a group separator, so 1500 reads 1,500.
    QCOMPARE(s.find<TextField>("txt登録数")->text(), QStringLiteral("1,500"));
    QTableView* view = nullptr;
    for (QTableView* split : s.grid()->findChildren<QTableView*>())
        if (split->isVisible() && !view)
            view = split;
    QVERIFY(view);
    // Rows are added as the view reaches its bottom, so it is scrolled at most 100 times until all
    // 1500 are listed.
    for (int i = 0; i < 100 && s.grid()->rowCount() < 1500; ++i) {
        view->scrollToBottom();
        QApplication::processEvents();
    }
    QCOMPARE(s.listed(), numbers);

    // Number 1400 lies far down the list; only it is ticked and deleted.
    s.tick(1400);
    s.presenter.expect(true);
    s.click("cmd履歴削除");
    numbers.removeOne(1400);
    QCOMPARE(s.listed(), numbers);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書ヘッダ")).toInt(), 1499);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 見積書ヘッダ where 伝票番号 = 1400")).toInt(), 0);
    QCOMPARE(s.presenter.unexpected(), 0);
}

// The list grows while it is paged down; every page is painted on the way.
void TestWindowHistory::pagingThroughAFullList()
{
    Window s;
    const QList<int> numbers = s.storeOlder(3000);
    s.click("cmd読込");
    const auto [viewport, at] = s.cell(0, 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    // 2999 is the index of the last of 3000 rows; paging back returns to row 0.
    QCOMPARE(pageToTheEndAndBack(s.grid()), 2999);
    QCOMPARE(s.grid()->currentRow(), 0);
    QCOMPARE(s.listed(), numbers);
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowHistory::endsOfALongList_data()
{
    QTest::addColumn<bool>("byScrollBar");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Ctrl+End, Ctrl+Home") << false << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("End, Home") << false << Qt::KeyboardModifiers();
    QTest::newRow("the scroll bar dragged to its end") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
}

// The end of a long list is the oldest quotation, reached at once with only
// the rows shown read; Ctrl+Home comes back to the newest, the count stays.
void TestWindowHistory::endsOfALongList()
{
    QFETCH(bool, byScrollBar);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Window s;
    const QList<int> numbers = s.storeOlder(3000);
    s.click("cmd読込");
    const auto [viewport, at] = s.cell(0, 1);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    auto* view = qobject_cast<QTableView*>(viewport->parentWidget());
    QVERIFY(view);
    if (byScrollBar) {
        QScrollBar* bar = nullptr;
        for (QTableView* split : s.grid()->findChildren<QTableView*>())
            if (split->isVisible() && split->verticalScrollBar()->isVisible())
                bar = split->verticalScrollBar();
        QVERIFY(bar);
        // The slider is held down around the action so that the move acts like a drag to the end.
        bar->setSliderDown(true);
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        bar->setSliderDown(false);
    } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, modifiers);
        QCOMPARE(s.grid()->currentRow(), 2999);
        QCOMPARE(s.grid()->currentColumn(), 1);
        QCOMPARE(s.grid()->value(2999, 1).toInt(), 3000);
    }
    view->viewport()->repaint();
    const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 2));
    QCOMPARE(bottom.row(), 2999);
    QCOMPARE(bottom.siblingAtColumn(1).data().toString(), QStringLiteral("3000"));
    // Fewer than 1000 of the 3000 rows are in w履歴リスト, because only the rows shown were read.
    QVERIFY(scalarOf(dbWork, QStringLiteral("select count(*) from w履歴リスト")).toInt() < 1000);

    // Home with the same modifiers returns to row 0, which is quotation 5.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, modifiers);
    view->viewport()->repaint();
    QCOMPARE(s.grid()->currentRow(), 0);
    QCOMPARE(view->indexAt(QPoint(1, 1)).row(), 0);
    QCOMPARE(s.grid()->value(0, 1).toInt(), 5);
    // The count still reads 3,000, although the work table holds only part of the list.
    QCOMPARE(s.find<TextField>("txt登録数")->text(), QStringLiteral("3,000"));
    QCOMPARE(s.listed(), numbers);
    QCOMPARE(s.presenter.unexpected(), 0);
}

QTEST_MAIN(TestWindowHistory)
#include "tst_window_history.moc"
