/*
 * Drives the postal-code look-up dialog FrmYubinLookup through YubinLookupComponent, the way a
 * caller does. Each test sets the data and dictionary paths and queues a zero-delay timer whose
 * steps act on the modal dialog once search() opens it. It then reads postalCode and address after
 * takeResult(). The fixture dictionary is written once in initTestCase and shared by all tests,
 * and the helpers find widgets by object name. lookUp() fails any test whose steps leave the
 * dialog open, or whose look-up leaves a PrjYubinLookup connection registered.
 */
#include "postal/FrmYubinLookup.h"
#include "postal/YubinLookupComponent.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/YubinFixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

FrmYubinLookup* openDialog()
{
    // Null when there is no active modal widget or it is of another class; lookUp verifies this
    // before running any step.
    return dynamic_cast<FrmYubinLookup*>(QApplication::activeModalWidget());
}

// Fills the address first and focuses the code field, so the Return sent there searches with both
// texts set; an empty address means a search by code only.
void typeAndSearch(FrmYubinLookup* dialog, const QString& code, const QString& address)
{
    control<QLineEdit>(dialog, "txtAddress")->setText(address);
    auto* zip = control<QLineEdit>(dialog, "txtZipCode");
    zip->setFocus();
    zip->setText(code);
    QTest::keyClick(zip, Qt::Key_Return);
}

QTableView* grid(FrmYubinLookup* dialog)
{
    return control<QTableView>(dialog, "gridAddresses");
}

QString status(FrmYubinLookup* dialog)
{
    return control<QLabel>(dialog, "lblStatus")->text();
}

// Selects a row of the list as a hand does: one click.
void clickRow(FrmYubinLookup* dialog, int row)
{
    QTableView* view = grid(dialog);
    // Clicks the centre of the row's column-1 cell, given in viewport coordinates as the table
    // expects for mouse events.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

} // namespace

// The postal-code look-up as its caller drives it: search() runs the modal
// dialog while the steps act on it, takeResult() hands back the choice.
class TestYubinLookup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void wholeCodeWithOneTownIsChosenAtOnce();
    void severalTownsOfferAChoice_data();
    void severalTownsOfferAChoice();
    void addressSearchListsEvenOneEntry();
    void closingHandsBackNothing_data();
    void closingHandsBackNothing();
    void searchesThatListNothingSaySo_data();
    void searchesThatListNothingSaySo();
    void unopenableDictionaryShowsNoDialog();

private:
    // Runs one look-up; a dialog the steps leave open is closed, and the test fails.
    void lookUp(YubinLookupComponent& component, const std::function<void(FrmYubinLookup*)>& steps);

    QTemporaryDir m_dir;
    QString m_dictionary;
};

void TestYubinLookup::initTestCase()
{
    // The single fixture dictionary is written here, and every test opens this same file through
    // the component.
    m_dictionary = m_dir.filePath(QStringLiteral("yubin2000.mdb"));
    QVERIFY(writeDictionary(m_dictionary, fixtureEntries()).ok);
}

void TestYubinLookup::lookUp(YubinLookupComponent& component,
                             const std::function<void(FrmYubinLookup*)>& steps)
{
    // No test writes the data file at this path; the dictionary is the only file the look-up finds
    // in the folder.
    component.dataFilePath = m_dir.filePath(QStringLiteral("OvreltaData2K.mdb"));
    component.dictionaryPath = m_dictionary;
    // A zero-delay timer set before search() fires only once search() runs an event loop, which
    // here is the modal dialog's, so the dialog is already the active modal widget.
    QTimer::singleShot(0, [&] {
        FrmYubinLookup* dialog = openDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("郵便番号検索"));
        // Waits until the dialog is the active window, so focus changes and key clicks in the
        // steps behave as on a live window.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        steps(dialog);
        // A dialog still visible after the steps is rejected so that search() can return, and the
        // test is marked failed.
        if (dialog->isVisible()) {
            dialog->reject();
            QFAIL("the dialog stayed open");
        }
    });
    // Success here only means the dialog ran; whether a row was chosen shows in the fields after
    // takeResult().
    QVERIFY(component.search().ok);
    component.takeResult();
    // However the dialog ended, no dictionary connection may stay registered.
    QVERIFY(QSqlDatabase::connectionNames().filter(QStringLiteral("PrjYubinLookup")).isEmpty());
}

void TestYubinLookup::wholeCodeWithOneTownIsChosenAtOnce()
{
    YubinLookupComponent component;
    // Nothing in these steps selects or closes anything, so the single entry for 1234567 must
    // close the dialog on its own.
    lookUp(component, [](FrmYubinLookup* dialog) { typeAndSearch(dialog, "1234567", ""); });
    QCOMPARE(component.postalCode, QStringLiteral("1234567"));
    QCOMPARE(component.address, QStringLiteral("A"));
}

void TestYubinLookup::severalTownsOfferAChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Enter in the list") << "Enter";
    QTest::newRow("選択") << "選択";
}

void TestYubinLookup::severalTownsOfferAChoice()
{
    QFETCH(QString, how);
    YubinLookupComponent component;
    lookUp(component, [&](FrmYubinLookup* dialog) {
        // 004-0000 with its hyphen matches two towns, so the list stays open with two rows and 2件
        // in the status label.
        typeAndSearch(dialog, "004-0000", "");
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid(dialog)->model()->rowCount(), 2);
        // The list displays the hyphenated code, while postalCode is handed back as the bare
        // digits 0040000.
        QCOMPARE(grid(dialog)->model()->index(1, 0).data().toString(), QStringLiteral("004-0000"));
        QCOMPARE(status(dialog), QStringLiteral("2件"));
        // Selects 清田区, the second row; double-click, Return in the list and 選択 must each take this
        // selected row.
        clickRow(dialog, 1);
        if (how == "double-click")
            QTest::mouseDClick(grid(dialog)->viewport(), Qt::LeftButton, {},
                               grid(dialog)->visualRect(grid(dialog)->model()->index(1, 1)).center());
        else if (how == "Enter")
            QTest::keyClick(grid(dialog), Qt::Key_Return);
        else
            control<QPushButton>(dialog, "cmdSelect")->click();
    });
    QCOMPARE(component.postalCode, QStringLiteral("0040000"));
    QCOMPARE(component.address, QStringLiteral("北海道札幌市清田区"));
}

void TestYubinLookup::addressSearchListsEvenOneEntry()
{
    YubinLookupComponent component;
    lookUp(component, [](FrmYubinLookup* dialog) {
        // Searching by address shows the list even for one match, and Enter on the keypad picks
        // that row.
        typeAndSearch(dialog, "", "A_B");
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid(dialog)->model()->rowCount(), 1);
        QTest::keyClick(grid(dialog), Qt::Key_Enter);
    });
    QCOMPARE(component.postalCode, QStringLiteral("9990003"));
    QCOMPARE(component.address, QStringLiteral("試験県試験市A_B町"));
}

void TestYubinLookup::closingHandsBackNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("閉じる") << "閉じる";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("window closed") << "close";
    QTest::newRow("選択 on an empty list, then 閉じる") << "empty";
}

void TestYubinLookup::closingHandsBackNothing()
{
    QFETCH(QString, how);
    YubinLookupComponent component;
    // An earlier choice of the same instance must not come back.
    lookUp(component, [](FrmYubinLookup* dialog) { typeAndSearch(dialog, "1234567", ""); });
    // The first look-up leaves 1234567 in the component, so the second one can show that closing
    // clears it.
    QCOMPARE(component.postalCode, QStringLiteral("1234567"));

    lookUp(component, [&](FrmYubinLookup* dialog) {
        // Two towns keep the dialog open, so each case below has to close it without a choice.
        typeAndSearch(dialog, "0040000", "");
        if (how == "Esc") {
            QTest::keyClick(grid(dialog), Qt::Key_Escape);
        } else if (how == "close") {
            dialog->close();
        } else {
            if (how == "empty") {
                // The unknown code empties the list; clicking 選択 with nothing listed must leave
                // the dialog open.
                typeAndSearch(dialog, "2222222", "");
                control<QPushButton>(dialog, "cmdSelect")->click();
                QVERIFY(dialog->isVisible());
            }
            control<QPushButton>(dialog, "cmdClose")->click();
        }
    });
    // Every way of closing without a choice empties both fields.
    QCOMPARE(component.postalCode, QString());
    QCOMPARE(component.address, QString());
}

void TestYubinLookup::searchesThatListNothingSaySo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    // An address of only spaces is treated as no input at all.
    QTest::newRow("nothing typed") << "" << "  " << "郵便番号か住所を入力してください";
    QTest::newRow("letters in the code") << "12a" << "" << "郵便番号は数字で入力してください";
    QTest::newRow("unknown code") << "2222222" << "" << "該当する住所はありません";
}

void TestYubinLookup::searchesThatListNothingSaySo()
{
    QFETCH(QString, code);
    QFETCH(QString, address);
    QFETCH(QString, message);
    YubinLookupComponent component;
    lookUp(component, [&](FrmYubinLookup* dialog) {
        // The prefix 100 lists two rows first, so the checks below prove that a search finding
        // nothing empties the list.
        typeAndSearch(dialog, "100", "");
        QCOMPARE(grid(dialog)->model()->rowCount(), 2);
        typeAndSearch(dialog, code, address);
        QVERIFY(dialog->isVisible());
        QCOMPARE(status(dialog), message);
        QCOMPARE(grid(dialog)->model()->rowCount(), 0);
        // No row remains to choose, so the steps reject the dialog to let search() return.
        dialog->reject();
    });
    QCOMPARE(component.postalCode, QString());
}

void TestYubinLookup::unopenableDictionaryShowsNoDialog()
{
    YubinLookupComponent component;
    // The dictionary path points at a file that is not in the temporary folder; the data file path
    // is left unset.
    component.dictionaryPath = m_dir.filePath(QStringLiteral("none.mdb"));
    bool dialogSeen = false;
    // Would fire inside a modal loop if search() opened a dialog, record that and close the
    // dialog.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogSeen = true;
            dialog->close();
        }
    });
    // The expected warning carries the path that failed to open.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("postal-code look-up: cannot open .*none\\.mdb.*")));
    const DbResult r = component.search();
    QVERIFY(!r.ok);
    QCOMPARE(r.what, component.dictionaryPath);
    // If search() never entered an event loop, the timer is still queued; processing events runs
    // it now, and it must find no dialog.
    QCoreApplication::processEvents();
    QVERIFY(!dialogSeen);
    // After the failed search, takeResult() leaves postalCode empty and no connection registered.
    component.takeResult();
    QCOMPARE(component.postalCode, QString());
    QVERIFY(QSqlDatabase::connectionNames().filter(QStringLiteral("PrjYubinLookup")).isEmpty());
}

QTEST_MAIN(TestYubinLookup)
#include "tst_yubinlookup.moc"
