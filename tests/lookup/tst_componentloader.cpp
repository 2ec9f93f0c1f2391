/*
 * Loads the real product and customer search plugins through ComponentLoader from the built plugin
 * folder, and drives one search through each plugin's dialog. Each test sets the plugin folder
 * before create<T>(). cleanup() unloads every plugin, so the next test starts with no loaded
 * component and no connection left open. Dialog steps are registered with whenDialogOpens before
 * show() or FormShow(), because those calls return only after the modal dialog closes. The
 * connection counts show that the product search keeps its named connection until unload, while
 * the customer search drops its connection once its dialog closes.
 */
#include "lookup/api/ClsKokyakuBrenn.h"
#include "lookup/api/ClsSyohinOvrelta.h"
#include "lookup/api/ComponentLoader.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>

// The product search as the program reaches it: the built plugin, found by its
// interface identifier in a plugin folder and loaded for real.
class TestComponentLoader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every slot, including a failed one, so a plugin loaded by one test is never still
    // loaded when the next one starts.
    void cleanup();
    void pluginRunsOneSearch();
    void missingPluginCreatesNothing();
    void customerPluginRunsOneSearch();
};

void TestComponentLoader::cleanup()
{
    ComponentLoader::unloadAll();
}

void TestComponentLoader::pluginRunsOneSearch()
{
    TestDatabases db;
    // Three products go in through db.data before the plugin opens the same file by the path set
    // below.
    QVERIFY(db.data.exec(QStringLiteral("insert into 商品マスタ (名称, 単価, ふりがな) values "
                                        "('赤ペン', 1200000, 'あかぺん'), ('青ペン', 1100000, 'アオペン'),"
                                        " ('黒ペン', 1000000, 'くろぺん')")).ok);
    // The folder must be set before create<T>(), which looks the component up there by its
    // interface identifier.
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));

    std::unique_ptr<ClsSyohinOvrelta> search = ComponentLoader::create<ClsSyohinOvrelta>();
    QVERIFY(search);
    // All properties are set before show(), which opens the dialog with them.
    search->pcFrmStyle = 0;
    search->pc単数選択 = false;
    search->pc小数モード = false;
    search->pcDataFileName = db.folder().dataPath();

    // The steps run while show() waits on the modal dialog; the closing reject() only acts if
    // cmd選択 left the dialog open, so a failed pick still lets show() return instead of blocking.
    whenDialogOpens<QDialog>([](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("FrmSyohinOvrelta"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("商品検索"));
        control<QPushButton>(dialog, "cmd選択モード")->click();
        control<QPushButton>(dialog, "cmd50_0")->click();
        control<QPushButton>(dialog, "cmd選択")->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    QVERIFY(search->show().ok);
    // Ret品名 copies the pick into the properties. pc単数選択 is expected to read true after the
    // selection-mode button, although it was set false. The picked 青ペン, stored with 単価 1100000,
    // must come back as Money::fromUnits(110).
    search->Ret品名();
    QCOMPARE(search->pc単数選択, QVariant(true));
    QCOMPARE(search->pc品名.toString(), QStringLiteral("青ペン"));
    QCOMPARE(search->pc単価, Money::fromUnits(110));
    // The component object is gone after this, but one PrjSyohinOvrelta connection is still
    // counted until unloadAll().
    search.reset();

    const auto own = [] {
        return QSqlDatabase::connectionNames().filter(QStringLiteral("PrjSyohinOvrelta")).size();
    };
    QCOMPARE(own(), 1);
    ComponentLoader::unloadAll();
    QCOMPARE(own(), 0);
}

void TestComponentLoader::missingPluginCreatesNothing()
{
    // An empty folder that is removed when the test ends, so create<T>() finds no plugin.
    QTemporaryDir empty;
    ComponentLoader::setPluginFolder(empty.path());
    // ignoreMessage also requires the warning: if create<T>() does not log this text with the
    // identifier and version, the test fails.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("component jp\\.ovrelta\\.ClsSyohinOvrelta/1\\.0 not found in .*")));
    QVERIFY(!ComponentLoader::create<ClsSyohinOvrelta>());
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("component jp\\.ovrelta\\.ClsKokyakuBrenn/1\\.0 not found in .*")));
    QVERIFY(!ComponentLoader::create<ClsKokyakuBrenn>());
}

// The customer search holds its connection only while its dialog is loaded.
void TestComponentLoader::customerPluginRunsOneSearch()
{
    TestDatabases db;
    QVERIFY(db.data.exec(QStringLiteral("insert into 顧客マスタ (顧客名, 顧客情報, ふりがな) values "
                                        "('山田商店', '東京', 'やまだ'), ('川田工務店', '大阪', 'かわだ')")).ok);
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
    const auto own = [] {
        return QSqlDatabase::connectionNames().filter(QStringLiteral("PrjKokyakuBrenn")).size();
    };

    std::unique_ptr<ClsKokyakuBrenn> search = ComponentLoader::create<ClsKokyakuBrenn>();
    QVERIFY(search);
    search->pcDataFile = db.folder().dataPath();
    search->pcColorSet = qint16(1);
    // Captures own by reference so the count can be checked while the dialog is still loaded.
    whenDialogOpens<QDialog>([&](QDialog* dialog) {
        QCOMPARE(dialog->objectName(), QStringLiteral("FrmKokyakuBrenn"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("顧客参照"));
        QCOMPARE(own(), 1);
        // Only 川田工務店 contains 川, so the search lists one customer and cmd選択 picks it.
        control<QLineEdit>(dialog, "txt顧客名")->setText(QStringLiteral("川"));
        control<QPushButton>(dialog, "cmd検索")->click();
        control<QPushButton>(dialog, "cmd選択")->click();
        if (dialog->isVisible())
            dialog->reject();
    });
    // By the time FormShow() returns the dialog is unloaded, so the customer plugin's connection
    // must already be gone.
    QVERIFY(search->FormShow().ok);
    QCOMPARE(own(), 0);
    // The pick reaches pc顧客名 only through SetRetVal(); FormShow() alone does not set it here.
    search->SetRetVal();
    QCOMPARE(search->pc顧客名.toString(), QStringLiteral("川田工務店"));
}

QTEST_MAIN(TestComponentLoader)
#include "tst_componentloader.moc"
