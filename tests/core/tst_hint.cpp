/*
 * Drives the Hint window through its buttons against a real test database and checks both the
 * window and the ClHint rows. ShowHint opens the window for a form, a control and a title. The
 * helpers find the window in WindowRegistry, click named buttons and type through input-method
 * events. Each box the window shows is answered by a ScriptedPresenter; tests script those answers
 * just before the click, and cleanup counts boxes that came without one. init points the global
 * dbData at each test's fresh database, and cleanup unloads every window before the database goes.
 */
#include "core/Globals.h"
#include "core/Hint.h"
#include "platform/report/WinColor.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"

#include <QInputMethodEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

Hint* hintWindow()
{
    // Returns the first registered Hint or null, so tests use it both to find the window and to
    // see that it has gone.
    for (QWidget* w : WindowRegistry::windows())
        if (auto* hint = dynamic_cast<Hint*>(w))
            return hint;
    return nullptr;
}

void click(QWidget* window, const char* name)
{
    // Buttons are found by object name; on a missing one the failure is recorded and only this
    // helper returns, while the calling test goes on.
    auto* button = control<QPushButton>(window, QString::fromUtf8(name));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
}

QPlainTextEdit* contents(QWidget* window)
{
    return control<QPlainTextEdit>(window, QStringLiteral("txtContents"));
}

// Japanese text arrives from the input method, not as key presses.
void type(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    // The commit string replaces any selection, which storeTwiceLeavesOneRow relies on to
    // overwrite the whole text after selectAll.
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

QColor face(QWidget* window, const char* name)
{
    // The button must exist; its palette's Button role is the face colour the edit-mode checks
    // compare.
    return control<QPushButton>(window, QString::fromUtf8(name))->palette().color(QPalette::Button);
}

// Faces expected on the edit and store buttons outside edit mode, and on the edit button while
// editing, both built through WinColor::toColor.
const QColor kNormal = WinColor::toColor(0x4E9675);
const QColor kEditing = WinColor::toColor(0x8080FF);

} // namespace

class TestHint : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensForItsButton();
    void storeTwiceLeavesOneRow();
    void storeAnsweredNoOrFailedKeepsTheRow();
    void deleteAndClear();
    void reopeningTakesTheNewContext();
    void editToggle();

private:
    int rows(const QString& form, const QString& ctl) const
    {
        // Counts rows for one FormName and CtlName pair; storing the same pair again must keep
        // this at one.
        return scalarOf(m_db->data, QStringLiteral("select count(*) from ClHint where FormName = ? and CtlName = ?"),
                                 {form, ctl}).toInt();
    }
    QString stored(const QString& form, const QString& ctl) const
    {
        return scalarOf(m_db->data, QStringLiteral("select Contents from ClHint where FormName = ? and CtlName = ?"),
                                 {form, ctl}).toString();
    }
    // The window's removal may come after the click returns, so its absence is polled until
    // QTRY_VERIFY gives up.
    void closeHint()
    {
        click(hintWindow(), "cmd閉じる");
        QTRY_VERIFY(!hintWindow());
    }

    // Made anew in init and dropped in cleanup, so no test sees another test's rows or scripted
    // answers.
    std::unique_ptr<TestDatabases> m_db;
    std::unique_ptr<ScriptedPresenter> m_presenter;
};

void TestHint::init()
{
    m_db = std::make_unique<TestDatabases>();
    QVERIFY(m_db->isOpen());
    // The window's code is checked against rows in m_db, so the global dbData must point at this
    // database before any window opens.
    dbData = m_db->data;
    m_presenter = std::make_unique<ScriptedPresenter>();
    // The main window stands first in the registry: a closed Hint is deleted
    // by it, the main window only by the program's end.
    WindowRegistry::add(new QWidget);
}

void TestHint::cleanup()
{
    // A box shown with no scripted answer counts as unexpected; the count is checked before
    // anything is torn down.
    QCOMPARE(m_presenter->unexpected(), 0);
    // Windows are unloaded first, while the presenter and database still exist; the database is
    // dropped last.
    WindowRegistry::unloadAllExcept(nullptr);
    m_presenter.reset();
    dbData = Database();
    m_db.reset();
}

void TestHint::opensForItsButton()
{
    // The text has a line break and an apostrophe and is bound as a parameter, so both must come
    // back unchanged.
    QVERIFY(m_db->data.exec(QStringLiteral("insert into ClHint values ('Frm表紙', 'cmdHint', '表紙', ?)"),
                            {QStringLiteral("改行\nを含む O'Brien の説明")}).ok);
    // No row exists for this pair, so the window shows its design text.
    ShowHint(QStringLiteral("Ovrelta"), QStringLiteral("cmdHint2"), QStringLiteral("履歴"));
    Hint* w = hintWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("ヒント        "));
    QCOMPARE(w->size(), QSize(503, 451));
    QCOMPARE(control<QPushButton>(w, QStringLiteral("cmdクリア"))->text(), QStringLiteral("クリア"));
    QCOMPARE(control<QLabel>(w, QStringLiteral("lblFormTitle"))->text(), QStringLiteral("履歴"));
    // The form name label is hidden, while the form title and control name are shown.
    QVERIFY(control<QLabel>(w, QStringLiteral("lblFormName"))->isHidden());
    QCOMPARE(control<QLabel>(w, QStringLiteral("lblCtlName"))->text(), QStringLiteral("cmdHint2"));
    // No stored text: the design text shows, and 登録 would store it.
    QCOMPARE(contents(w)->toPlainText(), QStringLiteral("Contents"));
    // Outside edit mode the text cannot be changed.
    QVERIFY(contents(w)->isReadOnly());
    closeHint();

    // Reopening for the stored pair shows the stored text itself.
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    QCOMPARE(contents(hintWindow())->toPlainText(), QStringLiteral("改行\nを含む O'Brien の説明"));
}

void TestHint::storeTwiceLeavesOneRow()
{
    ShowHint(QStringLiteral("Ovrelta"), QStringLiteral("cmdHint2"), QStringLiteral("履歴"));
    Hint* w = hintWindow();
    click(w, "cmd編集");
    // The second text has a line break, typed as a Return key between its two lines.
    for (const QString& text : {QStringLiteral("最初の説明"), QStringLiteral("書き直した説明\n二行目")}) {
        // Selecting all first makes each new text replace the old one instead of adding to it.
        contents(w)->selectAll();
        type(contents(w), text.section(u'\n', 0, 0));
        if (text.contains(u'\n')) {
            QTest::keyClick(contents(w), Qt::Key_Return);
            type(contents(w), text.section(u'\n', 1));
        }
        // Two answers per store: yes to the confirmation, and one for the completion box.
        m_presenter->expect(true);
        m_presenter->expect(true);
        click(w, "cmd登録");
        // After each store exactly one row holds the pair, so the second store replaces the first
        // row instead of adding one.
        QCOMPARE(rows(QStringLiteral("Ovrelta"), QStringLiteral("cmdHint2")), 1);
        QCOMPARE(stored(QStringLiteral("Ovrelta"), QStringLiteral("cmdHint2")), text);
    }
    // FormTitle is the title that ShowHint was given.
    QCOMPARE(scalarOf(m_db->data, QStringLiteral("select FormTitle from ClHint")).toString(), QStringLiteral("履歴"));
    const auto& shown = m_presenter->shown();
    // Two boxes per store; only the first store's pair is checked in detail.
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].title, QStringLiteral("登録の確認"));
    QCOMPARE(shown[0].text, QStringLiteral("ヒント を登録します。よろしいですか"));
    QVERIFY(shown[0].defaultYes);
    QCOMPARE(shown[1].title, QStringLiteral("登録完了"));
    QCOMPARE(shown[1].text, QStringLiteral("ヒント を登録しました。"));
}

void TestHint::storeAnsweredNoOrFailedKeepsTheRow()
{
    QVERIFY(m_db->data.exec(QStringLiteral("insert into ClHint values ('Frm表紙', 'cmdHint', '表紙', '元の説明')")).ok);
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    Hint* w = hintWindow();
    contents(w)->setPlainText(QStringLiteral("新しい説明"));

    // Answering no to the confirmation ends the store: one box, and the old row is untouched.
    m_presenter->expect(false);
    click(w, "cmd登録");
    QCOMPARE(m_presenter->shown().size(), 1);
    QCOMPARE(stored(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), QStringLiteral("元の説明"));

    // The add fails after the delete: the old text must survive, and no completion is shown.
    QVERIFY(m_db->data.exec(QStringLiteral("create trigger refuse before insert on ClHint "
                                           "begin select raise(abort, '書き込み禁止'); end")).ok);
    // Earlier boxes are cleared, so the count and last refer only to this store; the two answers
    // go to the confirmation and to the error box.
    m_presenter->clear();
    m_presenter->expect(true);
    m_presenter->expect(true);
    click(w, "cmd登録");
    QCOMPARE(m_presenter->shown().size(), 2);
    // The error box takes the place of the completion box and carries the trigger's message.
    QCOMPARE(m_presenter->last().title, QStringLiteral("エラー"));
    QVERIFY(m_presenter->last().text.startsWith(QStringLiteral("ヒントを登録できませんでした。")));
    QVERIFY(m_presenter->last().text.contains(QStringLiteral("書き込み禁止")));
    m_presenter->clear();
    QCOMPARE(stored(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), QStringLiteral("元の説明"));
    // The edit keeps the text that could not be stored.
    QCOMPARE(contents(w)->toPlainText(), QStringLiteral("新しい説明"));
}

void TestHint::deleteAndClear()
{
    QVERIFY(m_db->data.exec(QStringLiteral("insert into ClHint values ('Frm表紙', 'cmdHint', '表紙', '説明')")).ok);
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    Hint* w = hintWindow();

    // Clearing empties only the edit; the row stays.
    click(w, "cmdクリア");
    QCOMPARE(contents(w)->toPlainText(), QString());
    QCOMPARE(rows(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), 1);
    contents(w)->setPlainText(QStringLiteral("説明"));

    // The delete confirmation defaults to no; answering no keeps both the row and the edit's text.
    m_presenter->expect(false);
    click(w, "cmd削除");
    QCOMPARE(m_presenter->last().text, QStringLiteral("すべてのデータを削除します。よろしいですか"));
    QVERIFY(!m_presenter->last().defaultYes);
    QCOMPARE(rows(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), 1);
    QCOMPARE(contents(w)->toPlainText(), QStringLiteral("説明"));

    // Yes to the confirmation, plus an answer for the completion box; the row goes and the edit is
    // emptied.
    m_presenter->expect(true);
    m_presenter->expect(true);
    click(w, "cmd削除");
    QCOMPARE(m_presenter->last().text, QStringLiteral("データ ヒント を削除しました。"));
    QCOMPARE(rows(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), 0);
    QCOMPARE(contents(w)->toPlainText(), QString());

    // With the row gone, reopening falls back to the design text.
    closeHint();
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    QCOMPARE(contents(hintWindow())->toPlainText(), QStringLiteral("Contents"));
}

void TestHint::reopeningTakesTheNewContext()
{
    QVERIFY(m_db->data.exec(QStringLiteral("insert into ClHint values ('Frmコード', 'cmdHint', 'コード', 'コードの説明')")).ok);
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    Hint* w = hintWindow();

    // Another window's button while it is open: still the first button's text and pair.
    ShowHint(QStringLiteral("Frmコード"), QStringLiteral("cmdHint"), QStringLiteral("コード"));
    // The open window is reused and keeps the first pair's design text.
    QCOMPARE(hintWindow(), w);
    QCOMPARE(contents(w)->toPlainText(), QStringLiteral("Contents"));
    m_presenter->expect(true);
    m_presenter->expect(true);
    click(w, "cmd登録");
    // The store goes to the first pair, leaving the Frmコード row as it was.
    QCOMPARE(stored(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint")), QStringLiteral("Contents"));
    QCOMPARE(stored(QStringLiteral("Frmコード"), QStringLiteral("cmdHint")), QStringLiteral("コードの説明"));

    // Only after closing does ShowHint take the new pair's form name, title and stored text.
    closeHint();
    ShowHint(QStringLiteral("Frmコード"), QStringLiteral("cmdHint"), QStringLiteral("コード"));
    QCOMPARE(control<QLabel>(hintWindow(), QStringLiteral("lblFormName"))->text(), QStringLiteral("Frmコード"));
    QCOMPARE(control<QLabel>(hintWindow(), QStringLiteral("lblFormTitle"))->text(), QStringLiteral("コード"));
    QCOMPARE(contents(hintWindow())->toPlainText(), QStringLiteral("コードの説明"));
}

void TestHint::editToggle()
{
    ShowHint(QStringLiteral("Frm表紙"), QStringLiteral("cmdHint"), QStringLiteral("表紙"));
    Hint* w = hintWindow();
    QCOMPARE(face(w, "cmd編集"), kNormal);
    QCOMPARE(face(w, "cmd登録"), kNormal);
    // While the text is read-only, a typed key changes nothing.
    QTest::keyClicks(contents(w), QStringLiteral("x"));
    QCOMPARE(contents(w)->toPlainText(), QStringLiteral("Contents"));

    // The edit button toggles: the first click turns its face to kEditing and makes the text
    // editable, and the second turns both back.
    click(w, "cmd編集");
    QCOMPARE(face(w, "cmd編集"), kEditing);
    QVERIFY(!contents(w)->isReadOnly());
    QTest::keyClicks(contents(w), QStringLiteral("x"));
    QVERIFY(contents(w)->toPlainText().contains(u'x'));

    click(w, "cmd編集");
    QCOMPARE(face(w, "cmd編集"), kNormal);
    QVERIFY(contents(w)->isReadOnly());
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"
