/*
 * Exercises the main window's postal button against a small dictionary written into each fixture's
 * folder. lookUp schedules the dialog steps on a zero-delay timer before clicking, because the
 * click returns only after the modal look-up dialog has closed. The steps type a code, press
 * Return, and then pick a row, close the dialog or let the single entry be taken, as the row asks.
 * missingDictionaryIsReported starts without a dictionary and expects an information box instead
 * of the dialog.
 */
#include "core/Globals.h"
#include "lookup/api/ComponentLoader.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/PictureButton.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/PostalFixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

// The postal button of the main window over the built look-up plugin and a
// small fixture dictionary.
class TestWindowHeaderPostal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void lookUp_data();
    void lookUp();
    void missingDictionaryIsReported_data();
    void missingDictionaryIsReported();
};

void TestWindowHeaderPostal::initTestCase()
{
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
}

void TestWindowHeaderPostal::cleanup()
{
    // Unloading after every test keeps the look-up component from one test out of the next.
    ComponentLoader::unloadAll();
}

void TestWindowHeaderPostal::lookUp_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("choice"); // row chosen from the list; -1: the one entry is taken at once, -2: closed
    QTest::addColumn<QString>("expected");

    // The code 1234567 has one entry, which is taken without a list and written as the mark, the
    // hyphenated code, CRLF and the address.
    QTest::newRow("code 1234567, address A") << "" << "1234567" << -1 << "〒123-4567\r\nA";
    // The code 0040000 lists two towns, and row 1 is picked.
    QTest::newRow("one code with several towns offers a choice")
        << "" << "0040000" << 1 << "〒004-0000\r\n北海道札幌市清田区";
    // A block that already holds text is not replaced.
    QTest::newRow("a block that already holds text stays") << "東京都" << "1234567" << -1 << "東京都";
    QTest::newRow("closed without a choice") << "" << "0040000" << -2 << "";
}

void TestWindowHeaderPostal::lookUp()
{
    QFETCH(QString, block);
    QFETCH(QString, code);
    QFETCH(int, choice);
    QFETCH(QString, expected);

    StartedOvrelta s;
    // The dictionary is written under the fixture's folder after the start and before the button
    // is clicked.
    QVERIFY(writeDictionary(s.folder.path() + kZipDbName, fixtureEntries()).ok);
    auto* info = s.find<MemoField>("txt顧客情報");
    info->setText(block);

    QTimer::singleShot(0, [&] {
        // The timer fires once the dialog is the active modal widget.
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        auto* zip = control<QLineEdit>(dialog, "txtZipCode");
        zip->setText(code);
        QTest::keyClick(zip, Qt::Key_Return);
        if (choice >= 0) {
            auto* list = control<QTableView>(dialog, "gridAddresses");
            // The code 0040000 must yield exactly two rows before one is clicked.
            QCOMPARE(list->model()->rowCount(), 2);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->model()->index(choice, 1)).center());
            control<QPushButton>(dialog, "cmdSelect")->click();
        } else if (choice == -2) {
            control<QPushButton>(dialog, "cmdClose")->click();
        }
        // A dialog still open is rejected before the failure, so the blocked click returns and the
        // run does not hang.
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL("the dialog stayed open");
        }
    });
    QTest::mouseClick(s.find<PictureButton>("cmd郵便"), Qt::LeftButton);

    QCOMPARE(info->text(), expected);
    QCOMPARE(s.presenter.shown().size(), 0);
}

void TestWindowHeaderPostal::missingDictionaryIsReported_data()
{
    QTest::addColumn<bool>("folderInItsPlace");
    QTest::newRow("no file") << false;
    QTest::newRow("a folder of that name") << true;
}

void TestWindowHeaderPostal::missingDictionaryIsReported()
{
    QFETCH(bool, folderInItsPlace);

    StartedOvrelta s;
    // The fixture starts with nothing at zipDbPath; a folder created under that name must be
    // reported as missing too.
    QVERIFY(!QFileInfo::exists(zipDbPath));
    if (folderInItsPlace)
        QVERIFY(QDir().mkdir(zipDbPath));
    auto* info = s.find<MemoField>("txt顧客情報");

    // One answer is queued for the information box.
    s.presenter.expect(true);
    QTest::mouseClick(s.find<PictureButton>("cmd郵便"), Qt::LeftButton);
    QCOMPARE(s.presenter.shown().size(), 1);
    const MessageBoxRequest& box = s.presenter.last();
    QCOMPARE(box.title, QStringLiteral("ファイルチェック"));
    QCOMPARE(box.text, QStringLiteral("郵便番号辞書がありません。確認してください。"));
    QCOMPARE(box.icon, MessageIcon::Information);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    // No look-up dialog is left open, and the block stays empty.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(info->text(), QString());
}

QTEST_MAIN(TestWindowHeaderPostal)
#include "tst_window_header_postal.moc"
