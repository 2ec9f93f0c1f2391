/*
 * Drives the UI helpers through scripted dialogs and real widgets: the open-file wrapper, the
 * input-method switch, the font dialog and the colour dialog. ScriptedFileDialog and
 * ScriptedColorDialog take answers queued by expect() and record each request shown, so the tests
 * check both what a helper asked for and what it made of the answer. Each font dialog test shows
 * the dialog and waits until it is active, so that key and mouse events reach it, then reads
 * choice() to see what the dialog would return.
 */
#include "platform/ui/FontDialog.h"
#include "platform/ui/InputMethod.h"
#include "platform/ui/ShowOpenDialog.h"
#include "tests/support/ScriptedColorDialog.h"
#include "tests/support/ScriptedFileDialog.h"
#include "tests/support/WindowSteps.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

class TestUiHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void openDialogFilters_data();
    void openDialogFilters();
    void openDialogChoiceAndCancel();
    void setIME();
    void fontDialogTabbedThroughChangesNothing();
    void fontDialogTakesWhatTheUserSets();
    void fontDialogTypedSizes_data();
    void fontDialogTypedSizes();
    void fontDialogEnterAfterColourConfirms();
    void colourDialogOpensOnItsPreset();
};

void TestUiHelpers::openDialogFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QStringList>("nameFilters");
    QTest::addColumn<int>("selected");
    // The filter string alternates a label and its patterns, split on '|'; each pair becomes a
    // name filter "label (patterns)", with the ';' between patterns turned into spaces.
    QTest::newRow("exact file name, closing bar adds no piece")
        << QStringLiteral("MDB ファイル(*.mdb)|fendordata.mdb|") << 1
        << QStringList{QStringLiteral("MDB ファイル(*.mdb) (fendordata.mdb)")} << 0;
    QTest::newRow("two filters, second chosen, patterns by semicolon")
        << QStringLiteral("A|*.mdb;*.accdb|B|*.*") << 2
        << QStringList{QStringLiteral("A (*.mdb *.accdb)"), QStringLiteral("B (*.*)")} << 1;
    QTest::newRow("no filter lists every file") << QString() << 1 << QStringList() << 0;
    // FilterIndex counts from 1 while selectedFilter counts from 0, so index 2 selects 1; an index
    // with no filter at that place falls back to 0.
    QTest::newRow("index beyond the filters takes the first") << QStringLiteral("A|a.mdb|") << 5
                                                              << QStringList{QStringLiteral("A (a.mdb)")} << 0;
}

void TestUiHelpers::openDialogFilters()
{
    QFETCH(QString, filter);
    QFETCH(int, filterIndex);
    QFETCH(QStringList, nameFilters);
    QFETCH(int, selected);
    ScriptedFileDialog dialogs;
    // A null answer scripts a cancel; only the request that was recorded is checked here.
    dialogs.expect(QString());
    OpenFileInfo info;
    info.Filter = filter;
    info.FilterIndex = filterIndex;
    info.DialogTitle = QStringLiteral("顧客リンクパスを指定する");
    info.InitDir = QStringLiteral("/data/");
    ShowOpenDialog(nullptr, info);
    QCOMPARE(dialogs.shown().size(), 1);
    const OpenFileRequest& request = dialogs.shown().first();
    QCOMPARE(request.title, QStringLiteral("顧客リンクパスを指定する"));
    QCOMPARE(request.initialFolder, QStringLiteral("/data/"));
    QCOMPARE(request.nameFilters, nameFilters);
    QCOMPARE(request.selectedFilter, selected);
}

void TestUiHelpers::openDialogChoiceAndCancel()
{
    ScriptedFileDialog dialogs;
    dialogs.expect(QStringLiteral("/home/user/リンク先/fendordata.mdb"));
    dialogs.expect(QString());
    OpenFileInfo info;
    // The first scripted answer is taken: the call returns true, FileName holds the full path and
    // FileTitle only its last part.
    QVERIFY(ShowOpenDialog(nullptr, info));
    QCOMPARE(info.FileName, QStringLiteral("/home/user/リンク先/fendordata.mdb"));
    QCOMPARE(info.FileTitle, QStringLiteral("fendordata.mdb"));
    // A cancel returns false and clears both fields left over from the earlier choice.
    QVERIFY(!ShowOpenDialog(nullptr, info));
    QCOMPARE(info.FileName, QString());
    QCOMPARE(info.FileTitle, QString());
    // No dialog was opened beyond the two scripted answers.
    QCOMPARE(dialogs.unexpected(), 0);
}

void TestUiHelpers::setIME()
{
    QWidget grid;
    auto* editor = new QLineEdit(&grid);
    grid.show();
    editor->setFocus();
    // Showing a window is asynchronous, so focus is polled until the editor holds it; SetIME is
    // given the grid and must reach the focused editor as well.
    QTRY_COMPARE(QApplication::focusWidget(), editor);

    // Turning the input method off clears the attribute on both the grid and the editor and adds a
    // Latin preference to the editor's hints.
    SetIME(&grid, false);
    QVERIFY(!grid.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(!editor->testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(editor->inputMethodHints() & Qt::ImhPreferLatin);

    // Extra hints passed in are added to the editor's hints.
    SetIME(&grid, false, Qt::ImhDigitsOnly);
    QVERIFY(editor->inputMethodHints() & Qt::ImhDigitsOnly);

    // Turning it back on sets the attribute again and resets the hints to none, dropping both
    // earlier hints.
    SetIME(&grid, true);
    QVERIFY(grid.testAttribute(Qt::WA_InputMethodEnabled));
    QVERIFY(editor->testAttribute(Qt::WA_InputMethodEnabled));
    QCOMPARE(editor->inputMethodHints(), Qt::ImhNone);

    // A null widget must be accepted without a crash.
    SetIME(nullptr, true);
}


namespace {

// A preset the dialog cannot show as a list selection: a face that is not installed, 10.3 points
// (off the half-point steps), bold, and no colour set.
FontChoice unusualFont()
{
    FontChoice font;
    font.name = QStringLiteral("見知らぬ書体 Pro");
    font.pointSize = 10.3;
    font.bold = true;
    return font;
}

} // namespace

// The focus walking over the lists picks nothing: OK gives the preset back,
// a face not installed, a size off the half points and no colour included.
void TestUiHelpers::fontDialogTabbedThroughChangesNothing()
{
    FontDialog dialog({nullptr, QString(), unusualFont(), {}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Comparing the whole FontChoice checks the face, size, style and the absent colour together.
    QCOMPARE(dialog.choice(), unusualFont());
}

void TestUiHelpers::fontDialogTakesWhatTheUserSets()
{
    ScriptedColorDialog colours;
    colours.expect(QColor(0, 0, 255));
    // The fourth field adds a face name to the list, and the test then finds it there.
    FontDialog dialog({nullptr, QString(), unusualFont(), {QStringLiteral("データの書体")}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* faces = dialog.findChild<QListWidget*>(QStringLiteral("faceList"));
    QCOMPARE(faces->item(0)->text(), QStringLiteral("ＭＳ 明朝"));
    QVERIFY(!faces->findItems(QStringLiteral("データの書体"), Qt::MatchExactly).isEmpty());
    // The preset face is not in the list, so nothing is selected at first.
    QVERIFY(faces->selectedItems().isEmpty());
    // Clicking the third entry copies its name into the faceName field.
    QTest::mouseClick(faces->viewport(), Qt::LeftButton, {}, faces->visualItemRect(faces->item(2)).center());
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("faceName"))->text(), QStringLiteral("ＭＳ ゴシック"));
    auto* size = dialog.findChild<QLineEdit*>(QStringLiteral("sizeText"));
    // Full-width digits and a full-width point are read as 10.5.
    type(size, QStringLiteral("１０．５"));
    // Bold was on in the preset, so this click turns it off; the next click turns italic on.
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("bold")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QCheckBox*>(QStringLiteral("italic")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("colour")), Qt::LeftButton);
    // The colour dialog opens on no colour, because the preset had none.
    QCOMPARE(colours.shown().value(0).preset, QColor());

    FontChoice expected;
    expected.name = QStringLiteral("ＭＳ ゴシック");
    expected.pointSize = 10.5;
    expected.italic = true;
    expected.color = QColor(0, 0, 255);
    // The expected choice leaves bold false and takes the face, size, italic and colour set above.
    QCOMPARE(dialog.choice(), expected);

    // A size that is not one cannot be confirmed.
    size->selectAll();
    QTest::keyClicks(size, QStringLiteral("x"));
    // Text that does not parse as a size disables OK at once, before any attempt to confirm.
    QVERIFY(!dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->isEnabled());
}

// A typed size is taken as typed or refused with a note; it is never rounded.
void TestUiHelpers::fontDialogTypedSizes_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qreal>("taken"); // 0: refused
    // The range is 1 to 1638 in steps of 0.5, as the refusal note states; anything else, even
    // 10.4999, is refused rather than rounded.
    QTest::newRow("half point") << "10.5" << 10.5;
    QTest::newRow("full-width digits") << "１２" << 12.0;
    QTest::newRow("between half points") << "10.25" << 0.0;
    QTest::newRow("close to a half point") << "10.4999" << 0.0;
    QTest::newRow("below one point") << "0.5" << 0.0;
    QTest::newRow("above the largest") << "1638.5" << 0.0;
    QTest::newRow("the largest") << "1638" << 1638.0;
    QTest::newRow("empty") << "" << 0.0;
}

void TestUiHelpers::fontDialogTypedSizes()
{
    QFETCH(QString, typed);
    QFETCH(qreal, taken);
    FontChoice preset;
    preset.pointSize = 9;
    FontDialog dialog({nullptr, QString(), preset, {}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* note = dialog.findChild<QLabel*>(QStringLiteral("sizeNote"));
    QVERIFY(note->isHidden());
    type(dialog.findChild<QLineEdit*>(QStringLiteral("sizeText")), typed);
    // Return confirms: an accepted size closes the dialog, and a refused one keeps it open with
    // the note shown.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(dialog.isVisible(), taken == 0);
    QCOMPARE(note->isVisible(), taken == 0);
    // A refused size leaves the preset of 9 points in choice().
    QCOMPARE(dialog.choice().pointSize, taken == 0 ? 9 : taken);
    if (taken == 0)
        QCOMPARE(note->text(), QStringLiteral("サイズは 1 から 1638 までの数を 0.5 刻みで入力してください。"));
}

// Enter after the colour button was used confirms the dialog, not the colour button again.
void TestUiHelpers::fontDialogEnterAfterColourConfirms()
{
    ScriptedColorDialog colours;
    colours.expect(QColor(0, 0, 255));
    FontDialog dialog({nullptr, QString(), unusualFont(), {}});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* colour = dialog.findChild<QPushButton*>(QStringLiteral("colour"));
    QTest::mouseClick(colour, Qt::LeftButton);
    // Focus goes back to the colour button, so Return arrives while the button holds focus.
    colour->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Only one colour dialog was shown, so Return did not press the button again.
    QCOMPARE(colours.shown().size(), 1);
    QCOMPARE(colours.unexpected(), 0);
    // Return accepted the dialog, and the colour picked earlier is kept.
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.choice().color, QColor(0, 0, 255));
}

// The real colour dialog opens on the colour asked for, under its own title.
void TestUiHelpers::colourDialogOpensOnItsPreset()
{
    bool shown = false;
    // The callback runs when the next QColorDialog appears; it checks the dialog and presses
    // Escape to cancel it.
    onNextDialog<QColorDialog>([&](QColorDialog* dialog) {
        shown = true;
        QCOMPARE(dialog->windowTitle(), QStringLiteral("色の設定"));
        QCOMPARE(dialog->currentColor(), QColor(128, 0, 128));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    ColorRequest request;
    request.preset = QColor(128, 0, 128);
    // Cancelling the real dialog yields an empty optional.
    QCOMPARE(colorDialogPresenter().chooseColor(request), std::optional<QColor>());
    // shown proves that the callback ran; without this check, the checks inside the callback could
    // be skipped and the test would still pass.
    QVERIFY(shown);
}

QTEST_MAIN(TestUiHelpers)
#include "tst_uihelpers.moc"
