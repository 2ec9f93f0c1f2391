/*
 * Loads the built postal-code plugin through ComponentLoader from the plugin folder named at build
 * time. It runs one whole-code look-up through the YubinLookup interface, and checks that an empty
 * plugin folder yields no component, only a warning. cleanup() unloads every loaded component
 * after each test, so a plugin loaded by one test is not carried into the next.
 */
#include "lookup/api/ComponentLoader.h"
#include "lookup/api/YubinLookup.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/PostalFixture.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The postal-code look-up as the program reaches it: the built plugin, found
// by its interface identifier in a plugin folder and loaded for real.
class TestPostalPlugin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void pluginRunsOneLookUp();
    void missingPluginCreatesNothing();
};

void TestPostalPlugin::cleanup()
{
    ComponentLoader::unloadAll();
}

void TestPostalPlugin::pluginRunsOneLookUp()
{
    QTemporaryDir dir;
    const QString dictionary = dir.filePath(QStringLiteral("yubin2000.mdb"));
    QVERIFY(writeDictionary(dictionary, fixtureEntries()).ok);
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));

    // create() returns an owning pointer, which is empty when no plugin in the folder offers the
    // interface.
    std::unique_ptr<YubinLookup> lookUp = ComponentLoader::create<YubinLookup>();
    QVERIFY(lookUp);
    lookUp->dataFilePath = dir.filePath(QStringLiteral("OvreltaData2K.mdb"));
    lookUp->dictionaryPath = dictionary;
    // Fires inside the dialog's modal loop once search() opens it. The single entry for 1234567
    // should close the dialog by itself; the reject only keeps a stuck dialog from blocking, and
    // the checks after search() then fail.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->objectName(), QStringLiteral("PostalLookupDialog"));
        auto* zip = control<QLineEdit>(dialog, "txtZipCode");
        zip->setText(QStringLiteral("1234567"));
        QTest::keyClick(zip, Qt::Key_Return);
        if (dialog->isVisible())
            static_cast<QDialog*>(dialog)->reject();
    });
    QVERIFY(lookUp->search().ok);
    lookUp->takeResult();
    // The result is the fixture's single entry for that code, read through the interface's own
    // fields.
    QCOMPARE(lookUp->postalCode, QStringLiteral("1234567"));
    QCOMPARE(lookUp->address, QStringLiteral("A"));
}

void TestPostalPlugin::missingPluginCreatesNothing()
{
    QTemporaryDir empty;
    ComponentLoader::setPluginFolder(empty.path());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("component jp\\.ovrelta\\.YubinLookup/1\\.0 not found in .*")));
    QVERIFY(!ComponentLoader::create<YubinLookup>());
}

QTEST_MAIN(TestPostalPlugin)
#include "tst_postalplugin.moc"
