/*
 * Drives the postal-code look-up through its modal dialog the way a caller would. Each test points
 * a PostalLookupComponent at a dictionary written once into a temporary folder. It then registers
 * steps that type into the dialog's fields and click or press keys, lets search() run the dialog,
 * and reads postalCode and address after takeResult(). The free helpers find the dialog's widgets
 * by object name, so they depend on those names staying as they are. lookUp() also checks the
 * dialog's title and that no connection named PrjYubinLookup is left once the look-up has ended.
 */
#include "postal/PostalLookupComponent.h"
#include "postal/PostalLookupDialog.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/PostalFixture.h"
#include "tests/support/WindowSteps.h"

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


// Sets the address before the code and gives the code field focus, so the Return pressed there
// starts the search with both texts already in place; an empty address means a search by code
// alone.
void typeAndSearch(PostalLookupDialog* dialog, const QString& code, const QString& address)
{
    control<QLineEdit>(dialog, "txtAddress")->setText(address);
    auto* zip = control<QLineEdit>(dialog, "txtZipCode");
    zip->setFocus();
    zip->setText(code);
    QTest::keyClick(zip, Qt::Key_Return);
}

QTableView* grid(PostalLookupDialog* dialog)
{
    return control<QTableView>(dialog, "gridAddresses");
}

QString status(PostalLookupDialog* dialog)
{
    return control<QLabel>(dialog, "lblStatus")->text();
}

// Selects a row of the list as a hand does: one click.
void clickRow(PostalLookupDialog* dialog, int row)
{
    QTableView* view = grid(dialog);
    // Aims at the centre of the row's cell in column 1, in the viewport's coordinates, which is
    // where mouse events for a table view must be sent.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(row, 1)).center());
}

} // namespace

// The postal-code look-up as its caller drives it: search() runs the modal
// dialog while the steps act on it, takeResult() hands back the choice.
class TestPostalLookup : public QObject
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
    EveryModelTested m_models;
    // Runs one look-up; a dialog the steps leave open is closed, and the test fails.
    void lookUp(PostalLookupComponent& component, const std::function<void(PostalLookupDialog*)>& steps);

    QTemporaryDir m_dir;
    QString m_dictionary;
};

// Writes the fixture dictionary once; every test reads the same file, and a failed write here
// stops the run before any look-up.
void TestPostalLookup::initTestCase()
{
    m_dictionary = m_dir.filePath(QStringLiteral("yubin2000.mdb"));
    QVERIFY(writeDictionary(m_dictionary, fixtureEntries()).ok);
}

void TestPostalLookup::lookUp(PostalLookupComponent& component,
                             const std::function<void(PostalLookupDialog*)>& steps)
{
    // The data file path names a file in the temporary folder that no test writes; only the
    // dictionary exists there.
    component.dataFilePath = m_dir.filePath(QStringLiteral("OvreltaData2K.mdb"));
    component.dictionaryPath = m_dictionary;
    // The steps are registered before search() is called, because search() does not return while
    // the modal dialog is open.
    onNextDialog<PostalLookupDialog>([&steps](PostalLookupDialog* dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("郵便番号検索"));
        steps(dialog);
    });
    // search() reports success even when the dialog is closed without a choice; the choice itself
    // is read separately by takeResult().
    QVERIFY(component.search().ok);
    component.takeResult();
    // Whichever way the dialog ended, the look-up must leave no dictionary connection registered.
    QVERIFY(QSqlDatabase::connectionNames().filter(QStringLiteral("PrjYubinLookup")).isEmpty());
}

void TestPostalLookup::wholeCodeWithOneTownIsChosenAtOnce()
{
    PostalLookupComponent component;
    // The steps only search and never select or close, so a seven-digit code with a single entry
    // must close the dialog by itself.
    lookUp(component, [](PostalLookupDialog* dialog) { typeAndSearch(dialog, "1234567", ""); });
    QCOMPARE(component.postalCode, QStringLiteral("1234567"));
    QCOMPARE(component.address, QStringLiteral("A"));
}

void TestPostalLookup::severalTownsOfferAChoice_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("double-click") << "double-click";
    QTest::newRow("Enter in the list") << "Enter";
    QTest::newRow("選択") << "選択";
}

void TestPostalLookup::severalTownsOfferAChoice()
{
    QFETCH(QString, how);
    PostalLookupComponent component;
    lookUp(component, [&](PostalLookupDialog* dialog) {
        // The hyphenated code matches two towns, so the dialog stays open with both rows listed
        // and the count shown in the status label.
        typeAndSearch(dialog, "004-0000", "");
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid(dialog)->model()->rowCount(), 2);
        // The list shows the code with its hyphen, while the result handed back is the seven
        // digits alone (0040000).
        QCOMPARE(grid(dialog)->model()->index(1, 0).data().toString(), QStringLiteral("004-0000"));
        QCOMPARE(status(dialog), QStringLiteral("2件"));
        // Row 1 is 清田区, the second of the two; each way of choosing below must take the row the
        // click selected.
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

void TestPostalLookup::addressSearchListsEvenOneEntry()
{
    PostalLookupComponent component;
    lookUp(component, [](PostalLookupDialog* dialog) {
        // An address search keeps the list open even for a single match, unlike a whole-code
        // search, and the keypad Enter chooses that row.
        typeAndSearch(dialog, "", "A_B");
        QVERIFY(dialog->isVisible());
        QCOMPARE(grid(dialog)->model()->rowCount(), 1);
        QTest::keyClick(grid(dialog), Qt::Key_Enter);
    });
    QCOMPARE(component.postalCode, QStringLiteral("9990003"));
    QCOMPARE(component.address, QStringLiteral("試験県試験市A_B町"));
}

void TestPostalLookup::closingHandsBackNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("閉じる") << "閉じる";
    QTest::newRow("Esc") << "Esc";
    QTest::newRow("window closed") << "close";
    QTest::newRow("選択 on an empty list, then 閉じる") << "empty";
}

void TestPostalLookup::closingHandsBackNothing()
{
    QFETCH(QString, how);
    PostalLookupComponent component;
    // An earlier choice of the same instance must not come back.
    lookUp(component, [](PostalLookupDialog* dialog) { typeAndSearch(dialog, "1234567", ""); });
    QCOMPARE(component.postalCode, QStringLiteral("1234567"));

    lookUp(component, [&](PostalLookupDialog* dialog) {
        // 0040000 has two towns, so the dialog stays open and each case must end it without
        // choosing a row.
        typeAndSearch(dialog, "0040000", "");
        if (how == "Esc") {
            QTest::keyClick(grid(dialog), Qt::Key_Escape);
        } else if (how == "close") {
            dialog->close();
        } else {
            if (how == "empty") {
                // An unknown code empties the list, and 選択 with no row does nothing, so the dialog
                // must still be open afterwards.
                typeAndSearch(dialog, "2222222", "");
                control<QPushButton>(dialog, "cmdSelect")->click();
                QVERIFY(dialog->isVisible());
            }
            control<QPushButton>(dialog, "cmdClose")->click();
        }
    });
    // Closing without a choice clears both fields, so the 1234567 of the first look-up on this
    // same instance is gone.
    QCOMPARE(component.postalCode, QString());
    QCOMPARE(component.address, QString());
}

void TestPostalLookup::searchesThatListNothingSaySo_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("message");
    // An address of spaces alone counts as nothing typed.
    QTest::newRow("nothing typed") << "" << "  " << "郵便番号か住所を入力してください";
    QTest::newRow("letters in the code") << "12a" << "" << "郵便番号は数字で入力してください";
    QTest::newRow("unknown code") << "2222222" << "" << "該当する住所はありません";
}

void TestPostalLookup::searchesThatListNothingSaySo()
{
    QFETCH(QString, code);
    QFETCH(QString, address);
    QFETCH(QString, message);
    PostalLookupComponent component;
    lookUp(component, [&](PostalLookupDialog* dialog) {
        // A first search on the prefix 100 fills two rows, so the checks below prove that a search
        // listing nothing clears the list instead of keeping the old rows.
        typeAndSearch(dialog, "100", "");
        QCOMPARE(grid(dialog)->model()->rowCount(), 2);
        typeAndSearch(dialog, code, address);
        QVERIFY(dialog->isVisible());
        QCOMPARE(status(dialog), message);
        QCOMPARE(grid(dialog)->model()->rowCount(), 0);
        // With no row left to choose, the steps reject the dialog themselves so that search()
        // returns.
        dialog->reject();
    });
    QCOMPARE(component.postalCode, QString());
}

void TestPostalLookup::unopenableDictionaryShowsNoDialog()
{
    PostalLookupComponent component;
    // Only the dictionary path is set, and it names a file the temporary folder does not contain.
    component.dictionaryPath = m_dir.filePath(QStringLiteral("none.mdb"));
    bool dialogSeen = false;
    // Queued before search(): if search() ran a modal dialog, this timer would fire inside its
    // event loop, note the dialog and close it.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogSeen = true;
            dialog->close();
        }
    });
    // The warning names the path that could not be opened; ignoreMessage makes it an expected
    // output rather than noise.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("postal-code look-up: cannot open .*none\\.mdb.*")));
    const DbResult r = component.search();
    QVERIFY(!r.ok);
    QCOMPARE(r.what, component.dictionaryPath);
    // If search() returned without running an event loop, the timer is still pending; processing
    // events runs it now, and it must find no modal widget.
    QCoreApplication::processEvents();
    QVERIFY(!dialogSeen);
    // takeResult() after a failed search leaves postalCode empty, and no connection may remain
    // registered.
    component.takeResult();
    QCOMPARE(component.postalCode, QString());
    QVERIFY(QSqlDatabase::connectionNames().filter(QStringLiteral("PrjYubinLookup")).isEmpty());
}

QTEST_MAIN(TestPostalLookup)
#include "tst_postallookup.moc"
