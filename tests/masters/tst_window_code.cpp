/*
 * Qt Test cases for the code-table window, object name Frmコード, which opens from the main window's
 * cmdコード表 button. Each test builds a CodeWindow, then uses the window's buttons and grid, and
 * checks the grid, the boxes the presenter recorded and the コードマスタ rows. Queue an answer with
 * presenter.expect() before each click that shows a box. Take a storedList snapshot before an
 * action and compare it afterwards to prove that a failed or refused store or delete left the
 * table as it was.
 */
#include "core/Hint.h"
#include "masters/MasterWindows.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "tests/support/HeldLock.h"
#include "tests/support/OpenedWindow.h"
#include "tests/support/OvreltaFixture.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Returns one "code=sname" string per コードマスタ row of the given kcode, in code order. A null sname
// shows as "<null>", so an empty name ("04=") can be told apart from a missing one.
QStringList storedList(const QString& kind)
{
    return columnValues(dbData, QStringLiteral("select code || '=' || coalesce(sname, '<null>') from コードマスタ "
                                               "where kcode = ? order by code"),
                        {kind});
}

struct CodeWindow : OpenedWindow
{
    // Opens with no seeding function ({}), by clicking cmdコード表, and expects a window named Frmコード.
    CodeWindow() : OpenedWindow({}, "cmdコード表", QStringLiteral("Frmコード")) {}
    SheetGrid* grid() const { return find<SheetGrid>("Gridコードマスタ"); }
    // Focuses the grid first so the typed keys reach it, then puts the cursor on the given row in
    // column 3, the column the window starts on.
    void typeInto(int row, const QString& text) const
    {
        grid()->setFocus();
        grid()->setCurrentRow(row);
        grid()->setCurrentColumn(3);
        type(text);
    }
};

} // namespace

class TestWindowCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test slot.
    void initTestCase();
    void opensOnceAndLoadsAfreshAfterClosing();
    void storeCommitsTheTypedEntryAndPacks();
    void failingStoreIsReported();
    void kindListTakesNoTyping();
    void lineDeleteAfterClearWarnsAndStoresNothing();
    void lineDeleteWhoseMarksCannotBeReadIsTold();
};

void TestWindowCode::initTestCase()
{
    // Keeps the application running when the code window closes, since
    // opensOnceAndLoadsAfreshAfterClosing closes it and then opens it again.
    QApplication::setQuitOnLastWindowClosed(false);
    registerMasterWindows();
}

void TestWindowCode::opensOnceAndLoadsAfreshAfterClosing()
{
    CodeWindow w;
    QCOMPARE(w.window->windowTitle(), QStringLiteral("コード表"));
    QCOMPARE(w.find<ChoiceCombo>("cmb区分")->text(), QStringLiteral("単位"));
    QCOMPARE(w.find<ChoiceCombo>("cmb区分")->count(), 10);
    QCOMPARE(w.grid()->rowCount(), 99);
    QCOMPARE(w.grid()->currentColumn(), 3);
    QCOMPARE(w.find<QPushButton>("cmd行削除")->toolTip(), QStringLiteral("明細らんでマークされたコード情報を削除します"));
    w.find<ChoiceCombo>("cmb区分")->setText(QStringLiteral("敬称"));

    // A second click while the window is open leaves one window, and the kind edited to 敬称 is
    // kept. The window is reused, not rebuilt.
    QTest::mouseClick(w.s.find<QPushButton>("cmdコード表"), Qt::LeftButton);
    QCOMPARE(shownWindows(QStringLiteral("Frmコード")).size(), 1);
    QCOMPARE(w.find<ChoiceCombo>("cmb区分")->text(), QStringLiteral("敬称"));

    w.click("cmdHint");
    QCOMPARE(QStringList({HintFormName, HintCtlName, HintFormTitle}), (QStringList{"Frmコード", "cmdHint", "コード表"}));

    // The QPointer becomes null once the widget is deleted. QTRY_VERIFY keeps the event loop
    // running until that deletion has happened.
    const QPointer<QWidget> closed = w.window;
    w.click("cmd閉じる");
    QTRY_VERIFY(!closed);
    QTest::mouseClick(w.s.find<QPushButton>("cmdコード表"), Qt::LeftButton);
    // value(0) gives nullptr when no window is shown, so the next QVERIFY catches a window that
    // failed to reopen.
    QWidget* again = shownWindows(QStringLiteral("Frmコード")).value(0);
    QVERIFY(again);
    QCOMPARE(control<ChoiceCombo>(again, QStringLiteral("cmb区分"))->text(), QStringLiteral("単位"));
}

void TestWindowCode::storeCommitsTheTypedEntryAndPacks()
{
    CodeWindow w;
    // Rows 0, 2 and 4 are filled, leaving gaps. The last text is still in the editor, so the store
    // has to take the open edit as well.
    w.typeInto(0, QStringLiteral("box"));
    w.typeInto(2, QStringLiteral("pc"));
    w.typeInto(4, QStringLiteral("set"));
    QVERIFY(w.grid()->isEditing());

    // Each expect queues one answer: the first for the confirmation, the second for the completion
    // box. unexpected() counts boxes shown with no answer queued.
    w.s.presenter.expect(true);
    w.s.presenter.expect(true);
    w.click("cmd登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 2);
    QCOMPARE(w.s.presenter.shown().at(0).text, QStringLiteral("単位 を登録します。よろしいですか"));
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("登録完了"));
    const QStringList stored = storedList(QStringLiteral("単位"));
    // One stored row per grid row (99). The filled rows are packed into codes 01 to 03 in grid
    // order, and code 04 is stored as empty text.
    QCOMPARE(stored.size(), 99);
    QCOMPARE(stored.mid(0, 4), (QStringList{"01=box", "02=pc", "03=set", "04="}));
    // The list keeps the gaps the user left until it is read again.
    QCOMPARE(w.grid()->value(2, 3).toString(), QStringLiteral("pc"));
    w.click("cmd読込");
    QCOMPARE(w.grid()->value(1, 3).toString(), QStringLiteral("pc"));
}

void TestWindowCode::failingStoreIsReported()
{
    CodeWindow w;
    // The trigger aborts only the insert of code '99', the last of the 99 codes, so the failure
    // comes after the earlier rows. An unchanged list then shows that none of them stayed.
    exec(dbData, QStringLiteral("create trigger refuse before insert on コードマスタ when new.code = '99' "
                                "begin select raise(abort, 'refused'); end"));
    const QStringList before = storedList(QStringLiteral("単位"));
    w.typeInto(0, QStringLiteral("box"));

    w.s.presenter.expect(true);
    w.s.presenter.expect(true);
    w.click("cmd登録");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 2);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY(w.s.presenter.last().text.contains(QStringLiteral("refused")));
    QCOMPARE(storedList(QStringLiteral("単位")), before);
    QCOMPARE(w.grid()->value(0, 3).toString(), QStringLiteral("box"));
}

void TestWindowCode::kindListTakesNoTyping()
{
    CodeWindow w;
    auto* kind = w.find<ChoiceCombo>("cmb区分");
    kind->setFocus();
    // Typing into the kind list leaves its text at 単位.
    type(QStringLiteral("規"));
    QCOMPARE(kind->text(), QStringLiteral("単位"));
}

void TestWindowCode::lineDeleteAfterClearWarnsAndStoresNothing()
{
    CodeWindow w;
    const QStringList before = storedList(QStringLiteral("単位"));
    w.click("cmdクリア");
    QCOMPARE(w.find<ChoiceCombo>("cmb区分")->text(), QString());
    w.click("cmd登録"); // no kind: nothing stored, nothing shown
    w.click("cmd行削除"); // nothing marked: only the focus moves
    QCOMPARE(w.s.presenter.shown().size(), 0);
    QVERIFY(hasFocusIn(w.find<ChoiceCombo>("cmb区分")));

    w.grid()->setCurrentRow(3);
    w.grid()->setCurrentColumn(1);
    // Marks row 3 in the check column 1 while no kind is selected.
    QVERIFY(w.grid()->setCellValue(1, true));
    w.s.presenter.expect(true);
    w.s.presenter.expect(true);
    w.click("cmd行削除");
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().at(0).text, QStringLiteral("指定されたデータ を削除します。よろしいですか"));
    // The confirmation is answered, and only then does the missing kind stop the delete. The mark
    // on row 3 is cleared (0) and the grid keeps all 99 rows.
    QCOMPARE(w.s.presenter.last().text, QStringLiteral("区分が指定されていません。区分を指定してください"));
    QCOMPARE(storedList(QStringLiteral("単位")), before);
    QCOMPARE(w.grid()->rowCount(), 99);
    QCOMPARE(w.grid()->value(0, 2).toString(), QStringLiteral("01"));
    QVERIFY(w.grid()->value(3, 1).toInt() == 0);
}

void TestWindowCode::lineDeleteWhoseMarksCannotBeReadIsTold()
{
    CodeWindow w;
    const QStringList before = storedList(QStringLiteral("単位"));
    w.grid()->setCurrentRow(0);
    w.grid()->setCurrentColumn(1);
    QVERIFY(w.grid()->setCellValue(1, true));
    QVERIFY(w.grid()->commitRow());
    // Only one answer is queued: the delete shows the error alone, with no confirmation before it.
    w.s.presenter.expect(true);
    // The click runs while whileLocked holds the lock on workDbPath. The error text must start
    // with the fixed message, and the mark on row 0 stays set.
    QVERIFY(whileLocked(workDbPath, dbWork, [&] { w.click("cmd行削除"); }));
    QCOMPARE(w.s.presenter.unexpected(), 0);
    QCOMPARE(w.s.presenter.shown().size(), 1);
    QCOMPARE(w.s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY2(w.s.presenter.last().text.startsWith(QStringLiteral("指定されたデータを削除できませんでした。")),
             qPrintable(w.s.presenter.last().text));
    QCOMPARE(storedList(QStringLiteral("単位")), before);
    QCOMPARE(w.grid()->value(0, 1).toInt(), 1);
}

// QTEST_MAIN builds the application and runs every slot. Because the class with Q_OBJECT lives in
// this .cpp, the moc output has to be included here.
QTEST_MAIN(TestWindowCode)
#include "tst_window_code.moc"
