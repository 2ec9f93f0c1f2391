/*
 * Drives the cover-sheet editor Frm表紙 the way a user would, with clicks, typing, drags and
 * dialogs, then checks its widgets, the shared block array arr表紙文字 and the rows of the 表紙情報 table
 * in dbData. CoverWindow starts the program through StartedOvrelta, takes an optional callback
 * that seeds rows or triggers into the database, presses the main window's cover button once, and
 * clears the editor's opener link when it is destroyed. Message boxes and the font dialog are
 * answered from queues: each presenter.expect or fonts.expect call must come before the click that
 * shows its box. One test sets the font-dialog presenter to null so the program's own FontDialog
 * opens instead of the script.
 */
#include "core/Hint.h"
#include "core/WindowLinks.h"
#include "cover/CoverWindows.h"
#include "cover/Frm表紙.h"
#include "cover/LayoutBox.h"
#include "printing/CoverTemplates.h"
#include "platform/text/Twips.h"
#include "platform/ui/FontDialog.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/Panel3D.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/ScriptedFontDialog.h"
#include "tests/support/ScriptedPrinterDialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The message shown when the layout is stored with no template row to write into; it appears both
// before any load and after the loaded row has been deleted.
const QString kNoTemplate = QStringLiteral(
    "表紙情報が登録されていません。先にそちらを登録するか、作成済みのものを読み込んでください");

// The font string of a block of the default design.
QString defaultFont()
{
    // Every block left untouched stores this string, which is the default font lines plus 中央 as
    // the alignment line, so the store checks can compare each 文字情報 column against it.
    return CoverSheet::fontString(CoverSheet::defaultFontLines(), QStringLiteral("中央"));
}

// A template row as the data file holds it; `fonts` and `tops` hold Null where invalid.
void addTemplate(const Database& db, const QString& name, const QVariantList& texts, const QVariantList& fonts,
                 const QVariantList& tops)
{
    // Columns and values are built side by side so that each "?" binds to the matching column.
    // Block numbers in the column names are 1-based while k is 0-based, so k = 0 yields
    // textFields()[0], 文字情報1 and 文字位置1top.
    QStringList columns{QStringLiteral("テンプレート名")};
    QVariantList values{name};
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        columns << CoverTemplates::textFields()[k] << QStringLiteral("文字情報%1").arg(k + 1)
                << QStringLiteral("文字位置%1top").arg(k + 1);
        // QVariantList::value returns a null QVariant past the end of the list, so short lists
        // leave the remaining columns null. For example, tops {1200} sets only 文字位置1top.
        values << texts.value(k) << fonts.value(k) << tops.value(k);
    }
    // The values, including the template name, are bound rather than pasted into the SQL, so names
    // containing quotes, such as L'1, need no escaping.
    exec(db,
         QStringLiteral("insert into 表紙情報 (%1) values (%2)")
             .arg(columns.join(u','), QStringList(columns.size(), QStringLiteral("?")).join(u',')),
         values);
}

// The main window started, its cover button pressed once.
struct CoverWindow
{
    // The prepare callback is handed to StartedOvrelta; the tests use it to add template rows or
    // failing triggers.
    explicit CoverWindow(const std::function<void(const Database&)>& prepare = {}) : s(prepare)
    {
        registerCoverWindows();
        click("cmd表紙編集", s.window);
        // The editor instance opened by the click. opensOnceWithTheDefaultDesign checks that a
        // second click does not add another.
        window = &WindowRegistry::instance<Frm表紙>();
        // Focus moves, and their focus-loss events, happen in the active window only.
        active = QTest::qWaitForWindowActive(window);
    }
    // Resets the editor's opener link so that a link set during this fixture does not carry over
    // into the next test's window.
    ~CoverWindow() { WindowLinks::setOpener(LinkedWindow::Frm表紙, {}); }

    template <class T>
    T* find(const QString& name) const
    {
        // Looks a child up by object name inside the editor; find<QWidget> accepts any widget
        // type.
        return control<T>(window, name);
    }
    void click(const char* button, QWidget* in = nullptr) const
    {
        // Presses a button in the editor by default. Passing `in` presses a button in another
        // window, as the constructor does with the main window's cmd表紙編集.
        QTest::mouseClick(control<QPushButton>(in ? in : window, QString::fromUtf8(button)), Qt::LeftButton);
    }
    QStringList fontList(int block) const
    {
        QStringList items;
        // The block index is 0-based, so fontList(1) reads cmb文字情報1, and that block is stored in
        // the 文字情報2 column.
        const auto* combo = find<QComboBox>(QStringLiteral("cmb文字情報%1").arg(block));
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }
    QString current() const { return find<QLabel>(QStringLiteral("lblテンプレート名"))->text(); }
    QVariant field(const QString& column, const QString& name) const
    {
        // Reads straight from the data file instead of through the window. The column name is
        // spliced into the SQL, so it must be a real column name; the template name is bound as a
        // parameter.
        return scalarOf(dbData, QStringLiteral("select %1 from 表紙情報 where テンプレート名 = ?").arg(column), {name});
    }
    void load(const QString& name)
    {
        // Opens the read panel, selects the row whose column 1 holds the name, and confirms. A
        // QVERIFY failure here returns from load only, so the caller goes on running.
        click("cmd読込");
        auto* grid = find<SheetGrid>(QStringLiteral("Grid印プレート名"));
        // Only the first 100 grid rows are searched; the tests hold at most two templates.
        for (int row = 0; row < 100; ++row) {
            if (grid->value(row, 1).toString() == name) {
                QVERIFY(grid->setCurrentRow(row));
                break;
            }
        }
        click("cmdテンプレート選択");
    }
    // Drags a layout box with the left button by `dy` pixels down (and `dx` sideways).
    void drag(LayoutBox* box, int dx, int dy, Qt::MouseButton button = Qt::LeftButton) const
    {
        // The press lands 20,5 pixels inside the box, and the release lands at the same offset
        // after the move. Only the move between them shifts the box.
        const QPoint from(20, 5);
        QTest::mousePress(box, button, {}, from);
        QTest::mouseMove(box, from + QPoint(dx, dy));
        QTest::mouseRelease(box, button, {}, from + QPoint(dx, dy));
    }

    // The running program: its main window, the message presenter with its queued answers, and the
    // loaded flag.
    StartedOvrelta s;
    // Answers the editor's font buttons from the queue filled by expect and expectCancel, and
    // records every preset it was opened with.
    ScriptedFontDialog fonts;
    Frm表紙* window = nullptr;
    // Whether the editor became the active window. Tests that depend on focus moves or focus-loss
    // events verify this first.
    bool active = false;
};

} // namespace

// The cover-sheet editor driven as a user drives it, the data file checked afterwards.
class TestWindowCover : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnceWithTheDefaultDesign();
    void storesAndReloadsByAnyName();
    void refusedAndFailedStores();
    void loadKeepsWhatNullAndShortFieldsDoNotSet();
    void dragMovesBoxesVertically();
    void layoutStoresIntoTheCurrentTemplateOnly();
    void deleteReportsItsFailure();
    void fontDialogAnswersAndCancels();
    void realFontDialogKeepsAnUntouchedFont_data();
    void tabLeavesTheListsTypingDoesNot_data();
    void tabLeavesTheListsTypingDoesNot();
    void realFontDialogKeepsAnUntouchedFont();
    void previewPrintsTheTextsOnScreen();
};

void TestWindowCover::opensOnceWithTheDefaultDesign()
{
    CoverWindow c;
    QVERIFY(c.s.loaded);
    // A second press on the main window's cover button must reuse the open editor; the loop counts
    // Frm表紙 instances across all registered windows.
    c.click("cmd表紙編集", c.s.window);
    int instances = 0;
    for (QWidget* w : WindowRegistry::windows())
        instances += dynamic_cast<Frm表紙*>(w) ? 1 : 0;
    QCOMPARE(instances, 1);
    QVERIFY(c.window->isVisible());
    QCOMPARE(c.window->windowTitle(), QStringLiteral("見積書　表紙"));
    // Sizes and positions are given in twips and converted to pixels, so the expected layout
    // follows the stored design units.
    QCOMPARE(c.window->size(), QSize(twips(13590), twips(7350)));
    QCOMPARE(c.find<MemoField>(QStringLiteral("txt自社情報2"))->geometry(), twipsRect(1320, 5700, 6915, 1275));
    QCOMPARE(c.find<QPushButton>(QStringLiteral("cmdFont7"))->geometry(), twipsRect(11040, 5760, 435, 375));
    for (const char* panel : {"Cn登録", "Cn読込", "Cn表紙レイアウト"})
        QVERIFY(!c.find<Panel3D>(QString::fromUtf8(panel))->isVisible());
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        QCOMPARE(c.fontList(k), CoverSheet::defaultFontLines());
        QCOMPARE(c.find<QComboBox>(QStringLiteral("cmb位置%1").arg(k))->currentText(), QStringLiteral("中央"));
        // Each block's page top is derived from its default top. For example, a top of 660 gives a
        // 印字top of 1470 (see dragMovesBoxesVertically).
        QCOMPARE(arr表紙文字[k].印字top, CoverSheet::印字topOf(CoverSheet::kDefaultTops[k]));
    }
    QCOMPARE(c.current(), QString());

    // The hint button records the form name, control name and title in the Hint globals, and it
    // loads the Hint window.
    QTest::mouseClick(c.find<QWidget>(QStringLiteral("cmdHint")), Qt::LeftButton);
    QCOMPARE(HintFormName, QStringLiteral("Frm表紙"));
    QCOMPARE(HintCtlName, QStringLiteral("cmdHint"));
    QCOMPARE(HintFormTitle, QStringLiteral("見積書　表紙"));
    QVERIFY(WindowRegistry::isLoaded<Hint>());
}

void TestWindowCover::storesAndReloadsByAnyName()
{
    CoverWindow c;
    // The apostrophe and the non-ASCII text check that the name survives the insert and the lookup
    // by bound parameter.
    const QString name = QStringLiteral("O'Brien 様");
    type(c.find<TextField>(QStringLiteral("txtタイトル1")), QStringLiteral("御見積書"));
    type(c.find<MemoField>(QStringLiteral("txt自社情報1")), QStringLiteral("東京都"));

    c.click("cmd登録");
    auto* saveName = c.find<TextField>(QStringLiteral("txtテンプレート名"));
    QVERIFY(c.find<Panel3D>(QStringLiteral("Cn登録"))->isVisible());
    QCOMPARE(saveName->text(), QString());
    type(saveName, name);
    // Queues a yes for the confirmation that the next click shows; without the queued answer the
    // store would not go ahead.
    c.s.presenter.expect(true);
    c.click("cmd登録実行");
    QCOMPARE(c.s.presenter.last().text, QStringLiteral(" O'Brien 様 を登録します。よろしいですか"));
    QCOMPARE(c.field(QStringLiteral("タイトル1"), name).toString(), QStringLiteral("御見積書"));
    QCOMPARE(c.field(QStringLiteral("タイトル2"), name).toString(), QString());
    QCOMPARE(c.field(QStringLiteral("自社情報1"), name).toString(), QStringLiteral("東京都"));
    for (int k = 1; k <= CoverSheet::kBlocks; ++k)
        QCOMPARE(c.field(QStringLiteral("文字情報%1").arg(k), name).toString(), defaultFont());
    // Storing through the save panel leaves the layout top columns null. Only the layout panel's
    // store writes them.
    QVERIFY(c.field(QStringLiteral("文字位置1top"), name).isNull());
    QCOMPARE(c.current(), name);
    QVERIFY(!c.find<Panel3D>(QStringLiteral("Cn登録"))->isVisible());
    QVERIFY(hasFocusIn(c.find<TextField>(QStringLiteral("txtタイトル1"))));

    // The save panel offers the current name again.
    c.click("cmd登録");
    // Reopening the save panel fills in the current template name, so storing again overwrites the
    // same row by default.
    QCOMPARE(saveName->text(), name);
    c.click("cmd表紙名閉じる");

    // Clearing empties the fields and the current name but leaves the stored row, which the load
    // then brings back.
    c.click("cmdクリア");
    QCOMPARE(c.current(), QString());
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル1"))->text(), QString());
    c.load(name);
    QVERIFY(!c.find<Panel3D>(QStringLiteral("Cn読込"))->isVisible());
    QCOMPARE(c.current(), name);
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル1"))->text(), QStringLiteral("御見積書"));
    QCOMPARE(c.find<MemoField>(QStringLiteral("txt自社情報1"))->text(), QStringLiteral("東京都"));
}

void TestWindowCover::refusedAndFailedStores()
{
    CoverWindow c([](const Database& db) {
        exec(db, QStringLiteral("create trigger refuse before insert on 表紙情報 "
                                "begin select raise(abort, 'forced failure'); end"));
    });
    c.click("cmd登録");
    // The first press has no name, so exactly one message is shown and focus goes to the name
    // field.
    c.s.presenter.expect(false);
    c.click("cmd登録実行");
    QCOMPARE(c.s.presenter.last().text, QStringLiteral("保存名を指定してください"));
    QVERIFY(hasFocusIn(c.find<TextField>(QStringLiteral("txtテンプレート名"))));

    type(c.find<TextField>(QStringLiteral("txtテンプレート名")), QStringLiteral("表紙A"));
    c.s.presenter.expect(true);
    // Two answers are queued: yes for the confirmation, then one for the critical error the
    // aborting trigger causes. The count of 3 includes the earlier missing-name message.
    c.s.presenter.expect(false);
    c.click("cmd登録実行");
    QCOMPARE(c.s.presenter.shown().size(), 3);
    QCOMPARE(c.s.presenter.last().icon, MessageIcon::Critical);
    QVERIFY(c.s.presenter.last().text.contains(QStringLiteral("forced failure")));
    // After the failed insert the save panel stays open, no name becomes current, and the table
    // stays empty.
    QVERIFY(c.find<Panel3D>(QStringLiteral("Cn登録"))->isVisible());
    QCOMPARE(c.current(), QString());
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 表紙情報")).toInt(), 0);
}

void TestWindowCover::loadKeepsWhatNullAndShortFieldsDoNotSet()
{
    // Seven property lines with CRLF endings, followed by the alignment 右 as the last line.
    const QString bold = QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 20\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                                        "取り消し線 False\r\nカラー 255\r\n右");
    CoverWindow c([&bold](const Database& db) {
        // Block 0 gets the full bold string and a top of 1200, block 1 gets the bold string with a
        // null top, block 2 gets a null font, and block 3 gets a two-line font string.
        addTemplate(db, QStringLiteral("B"), {QStringLiteral("題"), QVariant(), QVariant()},
                    {bold, bold, QVariant(), QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9")}, {1200});
        addTemplate(db, QStringLiteral("A"), {}, {}, {});
    });
    // These changes are made before loading. The load must overwrite only what the row sets and
    // keep the rest, such as this second title and the alignment of block 3.
    type(c.find<TextField>(QStringLiteral("txtタイトル2")), QStringLiteral("前の題"));
    auto* alignment3 = c.find<QComboBox>(QStringLiteral("cmb位置3"));
    alignment3->setFocus();
    QTest::keyClick(alignment3, Qt::Key_Down);
    // Typing into the alignment list changes nothing; only the Down key moved it to 左.
    QTest::keyClicks(alignment3, QStringLiteral("x"));
    QCOMPARE(alignment3->currentText(), QStringLiteral("左"));
    QCOMPARE(arr表紙文字[3].位置.toString(), QStringLiteral("左"));

    c.click("cmd読込");
    auto* grid = c.find<SheetGrid>(QStringLiteral("Grid印プレート名"));
    // The grid lists A before B, although B was inserted first.
    QCOMPARE(grid->value(0, 1).toString(), QStringLiteral("A"));
    QCOMPARE(grid->value(1, 1).toString(), QStringLiteral("B"));
    c.click("cmd表紙読込閉じる");
    c.load(QStringLiteral("B"));

    QCOMPARE(c.current(), QStringLiteral("B"));
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル1"))->text(), QStringLiteral("題"));
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル2"))->text(), QStringLiteral("前の題"));
    QCOMPARE(c.find<QComboBox>(QStringLiteral("cmb文字情報0"))->currentText(), QStringLiteral("フォント ＭＳ Ｐ明朝"));
    QCOMPARE(c.find<QComboBox>(QStringLiteral("cmb位置0"))->currentText(), QStringLiteral("右"));
    QCOMPARE(arr表紙文字[0].フォント.toString(), QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(arr表紙文字[0].太字.toString(), QStringLiteral("True"));
    QCOMPARE(arr表紙文字[0].カラー値.toString(), QStringLiteral("255"));
    QCOMPARE(arr表紙文字[0].top, 1200);
    // A top of 1200 read from the row gives a page top of 2673. Block 1, whose top column is null,
    // keeps 1020.
    QCOMPARE(arr表紙文字[0].印字top, 2673);
    QCOMPARE(arr表紙文字[1].top, 1020);
    // A Null and a short font string: the blocks keep their font and alignment.
    for (int k : {2, 3}) {
        // A null font and a font string too short to hold every line are both ignored, so these
        // blocks keep their default font lines and their alignment.
        QCOMPARE(c.fontList(k), CoverSheet::defaultFontLines());
        QCOMPARE(arr表紙文字[k].フォント.toString(), QStringLiteral("ＭＳゴシック"));
    }
    QCOMPARE(alignment3->currentText(), QStringLiteral("左"));
    QCOMPARE(arr表紙文字[3].位置.toString(), QStringLiteral("左"));
}

void TestWindowCover::dragMovesBoxesVertically()
{
    CoverWindow c;
    QVERIFY(c.active);
    c.click("cmdレイアウト");
    QVERIFY(c.find<Panel3D>(QStringLiteral("Cn表紙レイアウト"))->isVisible());
    auto* title = c.find<LayoutBox>(QStringLiteral("txtLocタイトル1"));
    auto* name = c.find<LayoutBox>(QStringLiteral("txtLoc自社名1"));
    QCOMPARE(title->text(), QStringLiteral("タイトル1"));

    // The 30-pixel sideways part has no effect; the box stays at 480 twips across. The 80 pixels
    // down come out as 1200 twips here, so the top goes from 660 to 1860.
    c.drag(title, 30, 80);
    QCOMPARE(title->pos(), QPoint(twips(480), twips(660 + 1200)));
    QCOMPARE(arr表紙文字[0].top, 1860);
    // The page top still holds the value derived from 660 until focus leaves the dragged box.
    QCOMPARE(arr表紙文字[0].印字top, 1470);
    // Leaving the box brings its page top up to date.
    name->setFocus();
    QCOMPARE(arr表紙文字[0].印字top, CoverSheet::印字topOf(1860));

    // No bounds above the mock-up; the right button drags nothing.
    c.drag(name, 0, -(twips(4560) + 8));
    QCOMPARE(arr表紙文字[4].top, -120);
    // A right-button drag leaves the title's top at 1860.
    c.drag(title, 0, 40, Qt::RightButton);
    QCOMPARE(arr表紙文字[0].top, 1860);

    c.click("Cmd閉じる_レイアウト");
    QVERIFY(!c.find<Panel3D>(QStringLiteral("Cn表紙レイアウト"))->isVisible());
    // Closing the panel updates the page tops as well, so the top of -120 becomes -267.
    QCOMPARE(arr表紙文字[4].印字top, -267);
    QVERIFY(hasFocusIn(c.find<TextField>(QStringLiteral("txtタイトル1"))));

    // With no current template the panel opens on the default layout again.
    c.click("cmdレイアウト");
    // With no current template, reopening the layout panel returns the boxes to the default tops
    // instead of keeping the dragged ones.
    QCOMPARE(title->pos(), QPoint(twips(480), twips(660)));
    QCOMPARE(arr表紙文字[0].印字top, 1470);
}

void TestWindowCover::layoutStoresIntoTheCurrentTemplateOnly()
{
    CoverWindow c([](const Database& db) { addTemplate(db, QStringLiteral("L'1"), {}, {}, {}); });
    c.click("cmdレイアウト");
    c.s.presenter.expect(true);
    // The row exists in the table, but it has not been loaded, so there is no current template and
    // the kNoTemplate message appears.
    c.click("Cmd登録_レイアウト");
    QCOMPARE(c.s.presenter.last().text, kNoTemplate);

    c.load(QStringLiteral("L'1"));
    c.click("cmdレイアウト");
    c.drag(c.find<LayoutBox>(QStringLiteral("txtLoc副題2")), 0, 80);
    c.s.presenter.expect(true);
    c.click("Cmd登録_レイアウト");
    QCOMPARE(c.s.presenter.last().text, QStringLiteral("L'1のレイアウト を登録します。よろしいですか"));
    // 副題2 is block 4. Its 80-pixel drag adds 1200 to its top of 4200, and the untouched blocks are
    // written with their own tops and lefts.
    QCOMPARE(c.field(QStringLiteral("文字位置4top"), QStringLiteral("L'1")).toInt(), 4200 + 1200);
    QCOMPARE(c.field(QStringLiteral("文字位置1top"), QStringLiteral("L'1")).toInt(), 660);
    QCOMPARE(c.field(QStringLiteral("文字位置8left"), QStringLiteral("L'1")).toInt(), 480);

    // The row removed meanwhile: the user is told, as with no template.
    exec(dbData, QStringLiteral("delete from 表紙情報"));
    c.s.presenter.expect(true);
    // Two yes answers are queued: one for the confirmation and one for the kNoTemplate message
    // that follows once the row is found missing. The count of 0 shows that no row was inserted in
    // its place.
    c.s.presenter.expect(true);
    c.click("Cmd登録_レイアウト");
    QCOMPARE(c.s.presenter.last().text, kNoTemplate);
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 表紙情報")).toInt(), 0);
}

void TestWindowCover::deleteReportsItsFailure()
{
    CoverWindow c([](const Database& db) {
        addTemplate(db, QStringLiteral("D'1"), {QStringLiteral("題")}, {}, {});
        exec(db, QStringLiteral("create trigger refuse before delete on 表紙情報 "
                                "begin select raise(abort, 'forced failure'); end"));
    });
    c.s.presenter.expect(true);
    c.click("cmd削除");
    // Deleting with nothing loaded shows only this message.
    QCOMPARE(c.s.presenter.last().text, QStringLiteral("データが指定されていません"));

    c.load(QStringLiteral("D'1"));
    c.s.presenter.expect(true);
    c.s.presenter.expect(true);
    c.click("cmd削除");
    // Index 0 is the earlier message, so index 1 is the confirmation. The aborting trigger then
    // causes a critical message, and the window keeps the template and its texts.
    QCOMPARE(c.s.presenter.shown().at(1).text, QStringLiteral("D'1 を削除します。よろしいですか"));
    QCOMPARE(c.s.presenter.last().icon, MessageIcon::Critical);
    QCOMPARE(c.current(), QStringLiteral("D'1"));
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル1"))->text(), QStringLiteral("題"));

    exec(dbData, QStringLiteral("drop trigger refuse"));
    // Answering no to the confirmation keeps the row and the current name.
    c.s.presenter.expect(false);
    c.click("cmd削除");
    QCOMPARE(c.current(), QStringLiteral("D'1"));
    c.s.presenter.expect(true);
    c.click("cmd削除");
    // A successful delete clears the current name and the fields as well as the row.
    QCOMPARE(c.current(), QString());
    QCOMPARE(c.find<TextField>(QStringLiteral("txtタイトル1"))->text(), QString());
    QCOMPARE(scalarOf(dbData, QStringLiteral("select count(*) from 表紙情報")).toInt(), 0);
}

void TestWindowCover::fontDialogAnswersAndCancels()
{
    CoverWindow c;
    // Cancel leaves the list and the block unchanged. The dialog was preset from the block's
    // default font, ＭＳゴシック at 14 points.
    c.fonts.expectCancel();
    c.click("cmdFont1");
    QCOMPARE(c.fonts.shown().size(), 1);
    QCOMPARE(c.fonts.shown().last().preset.name, QStringLiteral("ＭＳゴシック"));
    QCOMPARE(c.fonts.shown().last().preset.pointSize, 14.0);
    QCOMPARE(c.fontList(1), CoverSheet::defaultFontLines());
    QCOMPARE(arr表紙文字[1].サイズ.toString(), QStringLiteral("14"));

    FontChoice choice;
    choice.name = QStringLiteral("ＭＳ Ｐ明朝");
    choice.pointSize = 10.5;
    choice.bold = true;
    choice.underline = true;
    choice.color = Qt::red;
    c.fonts.expect(choice);
    c.click("cmdFont1");
    // The chosen font is written back as seven lines; Qt::red comes out as カラー 255.
    QCOMPARE(c.fontList(1), (QStringList{QStringLiteral("フォント ＭＳ Ｐ明朝"), QStringLiteral("サイズ 10.5"),
                                         QStringLiteral("太字 True"), QStringLiteral("斜体 False"),
                                         QStringLiteral("下線 True"), QStringLiteral("取り消し線 False"),
                                         QStringLiteral("カラー 255")}));
    QCOMPARE(arr表紙文字[1].サイズ.toDouble(), 10.5);
    QCOMPARE(arr表紙文字[1].カラー値.toString(), QStringLiteral("255"));
    QCOMPARE(arr表紙文字[1].太字.toString(), QStringLiteral("True"));

    // The dialog opens at the whole size the page prints.
    c.fonts.expectCancel();
    c.click("cmdFont1");
    // The stored size stays 10.5, but the dialog is preset to 10.0, the whole size.
    QCOMPARE(c.fonts.shown().last().preset.pointSize, 10.0);
    QCOMPARE(c.fonts.shown().last().preset.color, QColor(Qt::red));
    QCOMPARE(c.fontList(1).at(1), QStringLiteral("サイズ 10.5"));

    // A size that cannot be read still opens the dialog, at its own default size.
    arr表紙文字[2].サイズ = QString();
    c.fonts.expectCancel();
    c.click("cmdFont2");
    QCOMPARE(c.fonts.shown().size(), 4);
    QCOMPARE(c.fonts.shown().last().preset.pointSize, 0.0);
    QCOMPARE(c.fonts.unexpected(), 0);

    // The stored string takes the list as the dialog left it.
    type(c.find<TextField>(QStringLiteral("txtタイトル1")), QStringLiteral("題"));
    c.click("cmd登録");
    type(c.find<TextField>(QStringLiteral("txtテンプレート名")), QStringLiteral("F"));
    c.s.presenter.expect(true);
    c.click("cmd登録実行");
    // fontList(1) is block 1, whose column is 文字情報2. The stored string is the list as the dialog
    // left it, plus the alignment 中央.
    QCOMPARE(c.field(QStringLiteral("文字情報2"), QStringLiteral("F")).toString(),
             CoverSheet::fontString(c.fontList(1), QStringLiteral("中央")));
}

void TestWindowCover::realFontDialogKeepsAnUntouchedFont_data()
{
    QTest::addColumn<QString>("font");
    // Each row is a complete stored font string. The rows vary the face, the size, the styles, the
    // colour value and the form of the colour line, and every one must come back unchanged.
    QTest::newRow("Windows face, colour line of a cleared list")
        << QStringLiteral("フォント ＭＳゴシック\r\nサイズ 14\r\n太字 False\r\n斜体 False\r\n下線 False\r\n"
                          "取り消し線 False\r\nカラー値 0\r\n中央");
    QTest::newRow("face not installed")
        << QStringLiteral("フォント 見知らぬ書体 Pro\r\nサイズ 16\r\n太字 False\r\n斜体 False\r\n下線 False\r\n"
                          "取り消し線 False\r\nカラー 0\r\n右");
    QTest::newRow("10.5 points bold")
        << QStringLiteral("フォント ＭＳ Ｐ明朝\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 False\r\n"
                          "取り消し線 False\r\nカラー 0\r\n左");
    QTest::newRow("italic with colour")
        << QStringLiteral("フォント ＭＳ 明朝\r\nサイズ 9\r\n太字 False\r\n斜体 True\r\n下線 True\r\n"
                          "取り消し線 True\r\nカラー 16711680\r\n中央");
}

// The program's own dialog left with OK or Cancel untouched: the stored
// string comes back byte for byte.
void TestWindowCover::realFontDialogKeepsAnUntouchedFont()
{
    QFETCH(QString, font);
    // The font is placed at index 1, so it is stored in 文字情報2 and edited with cmdFont1.
    CoverWindow c([&font](const Database& db) { addTemplate(db, QStringLiteral("T"), {}, {QVariant(), font}, {}); });
    // With a null presenter, the font buttons open the program's FontDialog instead of the
    // scripted one.
    setFontDialogPresenter(nullptr);
    c.load(QStringLiteral("T"));
    for (QDialogButtonBox::StandardButton button : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
        bool shown = false;
        onNextDialog<FontDialog>([&](FontDialog* dialog) {
            shown = true;
            QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("faceName"))->text(),
                     font.section(QStringLiteral("\r\n"), 0, 0).section(u' ', 1));
            QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(button), Qt::LeftButton);
        });
        c.click("cmdFont1");
        QVERIFY(shown);
    }
    c.click("cmd登録");
    c.s.presenter.expect(true);
    c.click("cmd登録実行");
    // After both OK and Cancel, the stored string must be identical to the original, line endings
    // included.
    QCOMPARE(c.field(QStringLiteral("文字情報2"), QStringLiteral("T")).toString(), font);
}

void TestWindowCover::tabLeavesTheListsTypingDoesNot_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("back");
    // Each list is tried with Tab and with Shift+Tab, giving four rows.
    for (const char* list : {"cmb文字情報1", "cmb位置3"}) {
        QTest::addRow("%s Tab", list) << QString::fromUtf8(list) << false;
        QTest::addRow("%s Shift+Tab", list) << QString::fromUtf8(list) << true;
    }
}

void TestWindowCover::tabLeavesTheListsTypingDoesNot()
{
    QFETCH(QString, list);
    QFETCH(bool, back);
    CoverWindow c;
    QVERIFY(c.active);
    auto* combo = c.find<QComboBox>(list);
    const QString before = combo->currentText();
    combo->setFocus();
    // Keys go to the current focus widget, which may be a child of the combo, so that the typed x
    // and the Tab reach what the user would type into.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x\t"));
    // The x must not change the selection, and the Tab must move focus out of the combo.
    QCOMPARE(combo->currentText(), before);
    QVERIFY(!hasFocusIn(combo));
    combo->setFocus();
    QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                    back ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(!hasFocusIn(combo));
    QCOMPARE(combo->currentText(), before);
}

void TestWindowCover::previewPrintsTheTextsOnScreen()
{
    CoverWindow c;
    type(c.find<TextField>(QStringLiteral("txt副題1")), QStringLiteral("副題です"));
    c.click("cmdプレビュー");
    // Opening the preview copies the screen texts into the block array; 副題1 is block 2.
    QCOMPARE(arr表紙文字[2].文字.toString(), QStringLiteral("副題です"));
    const auto shownPreview = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        }
        return static_cast<QPrintPreviewDialog*>(nullptr);
    };
    // The preview may appear only after events are processed, so the test waits for any visible
    // preview among the top-level windows.
    QTRY_VERIFY(shownPreview());
    QPrintPreviewDialog* preview = shownPreview();
    QCOMPARE(preview->printer()->pageLayout().orientation(), QPageLayout::Portrait);
    // The preview is modeless: the editor goes on taking clicks and typing while it is open.
    QVERIFY(!QApplication::activeModalWidget());
    c.window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(c.window));
    c.click("cmd登録");
    QVERIFY(c.find<QWidget>(QStringLiteral("Cn登録"))->isVisible());
    type(c.find<TextField>(QStringLiteral("txtテンプレート名")), QStringLiteral("P"));
    c.s.presenter.expect(true);
    c.click("cmd登録実行");
    QCOMPARE(c.field(QStringLiteral("副題1"), QStringLiteral("P")).toString(), QStringLiteral("副題です"));
    QVERIFY(preview->isVisible());

    // Its print button tells a PDF that cannot be written; the preview stays open to try again.
    QTemporaryDir dir;
    ScriptedPrinterDialog printers;
    // The folder なし is never created inside the temporary folder, so the PDF cannot be written.
    printers.pdfPath = dir.filePath(QStringLiteral("なし/表紙.pdf"));
    c.s.presenter.expect(true);
    QAction* print = previewPrintAction(preview);
    QVERIFY(print);
    print->trigger();
    QCOMPARE(printers.asked, 1);
    QCOMPARE(c.s.presenter.unexpected(), 0);
    // The message must start with the path in native separators; the full text is printed if it
    // does not.
    QVERIFY2(c.s.presenter.last().text.startsWith(QStringLiteral("PDFファイル「%1」を作れませんでした。")
                                                      .arg(QDir::toNativeSeparators(printers.pdfPath))),
             qPrintable(c.s.presenter.last().text));
    // The failure leaves the preview open, so the print can be tried again before it is closed.
    QVERIFY(preview->isVisible());
    preview->close();
}

QTEST_MAIN(TestWindowCover)
#include "tst_window_cover.moc"
