#include "core/Globals.h"
#include "cover/CoverWindows.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/MasterWindows.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "settings/SettingsWindows.h"
#include "tests/support/HeldLock.h"
#include "tests/support/LockedWindows.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/WindowSteps.h"
#include "workspace/Ovrelta.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <sqlite3.h>

namespace {

// Every window or list that reads when it opens or switches, each tried while
// another program holds the data file locked.
enum class Read {
    Open設定,
    Openコード,
    Switch区分,
    Open商品,
    Read商品,
    Open顧客,
    Read顧客,
    List表紙,
    Read表紙,
    Search商品,
    Search顧客,
    Read履歴,
    Clear見積書,
    StartUp,
};

// What the window offers once the lock has ended: closed (or never a window
// of its own), open without 登録, open with a list as read before that 登録
// stores again, or open with nothing read on screen.
enum class After { Closed, NoStore, Store, Stays };

// The main window's button that opens the window a read is about, and the window.
std::pair<const char*, QString> windowOf(Read read)
{
    switch (read) {
    case Read::Open設定:
        return {"cmd設定", QStringLiteral("Frm設定")};
    case Read::Openコード:
    case Read::Switch区分:
        return {"cmdコード表", QStringLiteral("Frmコード")};
    case Read::Open商品:
    case Read::Read商品:
        return {"cmd商品", QStringLiteral("Frm商品情報")};
    case Read::Open顧客:
    case Read::Read顧客:
    case Read::Search顧客:
        return {"cmd顧客", QStringLiteral("Frm顧客情報")};
    case Read::List表紙:
    case Read::Read表紙:
        return {"cmd表紙編集", QStringLiteral("Frm表紙")};
    case Read::Search商品:
    case Read::Read履歴:
    case Read::Clear見積書:
    case Read::StartUp:
        break;
    }
    return {nullptr, {}};
}

} // namespace

class TestWindowLockedReads : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aReadUnderALockIsToldAndNothingIsStored_data();
    void aReadUnderALockIsToldAndNothingIsStored();
    void settingsStoredUnderALockWaitUnderTheBusyPanel();
    void aColumnListThatCannotBeReadIsToldAndReadAgain_data();
    void aColumnListThatCannotBeReadIsToldAndReadAgain();
};

void TestWindowLockedReads::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    setLockWaitMs(kTriedLockWaitMs);
    registerMasterWindows();
    registerSettingsWindows();
    registerCoverWindows();
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
}

void TestWindowLockedReads::aReadUnderALockIsToldAndNothingIsStored_data()
{
    QTest::addColumn<Read>("read");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<After>("after");
    QTest::newRow("設定") << Read::Open設定 << QString() << After::Closed;
    QTest::newRow("コード") << Read::Openコード << QString() << After::Closed;
    for (const char* kind : {"顧客区分", "品種", "敬称", "規格", "備考", "有効期限", "支払条件", "受渡場所", "納期"})
        QTest::newRow(qPrintable(QStringLiteral("コード %1 に切替").arg(QString::fromUtf8(kind))))
            << Read::Switch区分 << QString::fromUtf8(kind) << After::NoStore;
    QTest::newRow("商品") << Read::Open商品 << QString() << After::Closed;
    QTest::newRow("商品 読込") << Read::Read商品 << QString() << After::Store;
    QTest::newRow("顧客") << Read::Open顧客 << QString() << After::Closed;
    QTest::newRow("顧客 読込") << Read::Read顧客 << QString() << After::Store;
    QTest::newRow("表紙 一覧") << Read::List表紙 << QString() << After::Stays;
    QTest::newRow("表紙 テンプレート") << Read::Read表紙 << QString() << After::NoStore;
    QTest::newRow("商品検索") << Read::Search商品 << QString() << After::Closed;
    QTest::newRow("顧客検索") << Read::Search顧客 << QString() << After::Closed;
    QTest::newRow("履歴") << Read::Read履歴 << QString() << After::Closed;
    QTest::newRow("見積書 クリア") << Read::Clear見積書 << QString() << After::Closed;
    QTest::newRow("起動") << Read::StartUp << QString() << After::Closed;
}

// A read that fails under another program's lock is told at once in one box
// naming the file; once the lock has ended the window stores nothing it did
// not read, and the data file holds every row as before.
void TestWindowLockedReads::aReadUnderALockIsToldAndNothingIsStored()
{
    QFETCH(Read, read);
    QFETCH(QString, kind);
    QFETCH(After, after);

    if (read == Read::StartUp) {
        const PreparedFolder prepared(prepare);
        const QString path = prepared.folder.dataPath();
        const QStringList before = dataFileRows(path);
        qputenv("OVRELTA_DATA_DIR", prepared.folder.path().toUtf8());
        ScriptedPresenter presenter;
        presenter.expect(true);
        {
            HeldLock lock(path);
            QVERIFY(lock.isHeld());
            QVERIFY(!WindowRegistry::instance<Ovrelta>().Form_Load());
        }
        WindowRegistry::unloadAllExcept(nullptr);
        QCOMPARE(presenter.shown().size(), 1);
        QVERIFY(presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
        QVERIFY(presenter.last().text.contains(QDir::toNativeSeparators(path)));
        QCOMPARE(dataFileRows(path), before);
        return;
    }

    StartedOvrelta s(prepare);
    QVERIFY(s.loaded);
    const QString path = s.folder.dataPath();
    const QStringList before = dataFileRows(path);

    // The window the row is about, opened before the lock is taken unless opening it is the read.
    const auto [button, windowName] = windowOf(read);
    const bool opening = read == Read::Open設定 || read == Read::Openコード || read == Read::Open商品
        || read == Read::Open顧客;
    QWidget* window = button && !opening ? openFromMain(s, button, windowName) : nullptr;
    if (read == Read::Read表紙) {
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd読込")), Qt::LeftButton);
        control<SheetGrid>(window, QStringLiteral("Grid印プレート名"))->setCurrentRow(0);
    }
    QCOMPARE(s.presenter.shown().size(), 0);

    s.presenter.expect(true);
    {
        HeldLock lock(path);
        QVERIFY(lock.isHeld());
        switch (read) {
        case Read::Open設定:
        case Read::Openコード:
        case Read::Open商品:
        case Read::Open顧客:
            window = openFromMain(s, button, windowName);
            break;
        case Read::Switch区分: {
            auto* kinds = control<ChoiceCombo>(window, QStringLiteral("cmb区分"));
            kinds->setCurrentIndex(kinds->findText(kind) - 1);
            kinds->setFocus();
            QTest::keyClick(kinds, Qt::Key_Down);
            QCOMPARE(kinds->currentText(), kind);
            break;
        }
        case Read::Read商品:
        case Read::Read顧客:
        case Read::List表紙:
            QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd読込")), Qt::LeftButton);
            break;
        case Read::Read表紙:
            QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmdテンプレート選択")), Qt::LeftButton);
            break;
        case Read::Search商品:
            QTest::mouseClick(s.find<QPushButton>("cmd商品検索"), Qt::LeftButton);
            break;
        case Read::Search顧客:
            QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd顧客")), Qt::LeftButton);
            break;
        case Read::Read履歴:
            QTest::mouseClick(s.find<QPushButton>("cmd読込"), Qt::LeftButton);
            break;
        case Read::Clear見積書:
            QTest::mouseClick(s.find<QPushButton>("cmdクリア"), Qt::LeftButton);
            break;
        case Read::StartUp:
            break;
        }
    }

    // A search component tells it in the program's own box, under its own title.
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.last().title, read == Read::Search商品   ? QStringLiteral("商品検索")
                                       : read == Read::Search顧客 ? QStringLiteral("顧客検索")
                                                                  : QStringLiteral("エラー"));
    QVERIFY2(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")),
             qPrintable(s.presenter.last().text));
    QVERIFY(s.presenter.last().text.contains(QDir::toNativeSeparators(path)));

    switch (after) {
    case After::Closed:
        if (read != Read::Search商品 && read != Read::Search顧客 && read != Read::Read履歴
            && read != Read::Clear見積書)
            QVERIFY(!window);
        break;
    case After::NoStore:
        QVERIFY(!control<QPushButton>(window, QStringLiteral("cmd登録"))->isEnabled());
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd登録")), Qt::LeftButton);
        break;
    case After::Store:
        s.presenter.expect(true);
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd登録")), Qt::LeftButton);
        break;
    case After::Stays:
        QVERIFY(window->isVisible());
        break;
    }
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.pending(), 0);
    QCOMPARE(dataFileRows(path), before);
}

// The store waits for the lock under a busy panel that comes up after the
// question has been answered, then tells the lock once; the edits stay on
// screen and are stored, with every other setting as read, once the lock ends.
void TestWindowLockedReads::settingsStoredUnderALockWaitUnderTheBusyPanel()
{
    StartedOvrelta s(prepare);
    const QString path = s.folder.dataPath();
    const QStringList before = dataFileRows(path);
    QWidget* window = openFromMain(s, "cmd設定", QStringLiteral("Frm設定"));
    QVERIFY(window);
    auto* name = control<TextField>(window, QStringLiteral("txt自社名"));
    name->setText(QStringLiteral("新ロック商事"));
    {
        const BusyPanelsShown panels(s.presenter);
        HeldLock lock(path);
        QVERIFY(lock.isHeld());
        s.presenter.expect(true);
        s.presenter.expect(true);
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd登録")), Qt::LeftButton);
        QCOMPARE(panels.shown, QStringList({QStringLiteral("登録中です････ after 1 boxes")}));
    }
    QCOMPARE(s.presenter.shown().size(), 2);
    QCOMPARE(s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY(s.presenter.last().text.startsWith(QStringLiteral("設定を登録できませんでした。")));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
    QCOMPARE(name->text(), QStringLiteral("新ロック商事"));
    QCOMPARE(dataFileRows(path), before);

    s.presenter.expect(true);
    s.presenter.expect(true);
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd登録")), Qt::LeftButton);
    QCOMPARE(s.presenter.last().title, QStringLiteral("登録完了"));
    QCOMPARE(columnValues(dbData, QStringLiteral("select 自社名 || '/' || 税端数 || '/' || 税計算 || '/' || TopMargin "
                                                 "|| '/' || 印鑑タイトル1 from 自社情報")),
             QStringList({QStringLiteral("新ロック商事/切り捨て/0/200/承認")}));
    QCOMPARE(s.presenter.unexpected(), 0);
}

namespace {

// Refuses every read of a table's column list on the program's connection.
int refuseColumnLists(void*, int action, const char* name, const char*, const char*, const char*)
{
    return action == SQLITE_PRAGMA && qstrcmp(name, "table_info") == 0 ? SQLITE_DENY : SQLITE_OK;
}

} // namespace

void TestWindowLockedReads::aColumnListThatCannotBeReadIsToldAndReadAgain_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("told");
    QTest::newRow("設定: the settings row") << QStringLiteral("cmd設定") << QStringLiteral("Frm設定")
                                        << QStringLiteral("設定を読込できませんでした。");
    QTest::newRow("表紙: the template list") << QStringLiteral("cmd表紙編集") << QStringLiteral("Frm表紙")
                                          << QStringLiteral("表紙テンプレートの一覧を読込できませんでした。");
}

// A window whose columns cannot be read would show defaults in place of what
// is stored: it tells so in one box and stays closed, storing nothing; once
// the columns can be read it opens as usual.
void TestWindowLockedReads::aColumnListThatCannotBeReadIsToldAndReadAgain()
{
    QFETCH(QString, button);
    QFETCH(QString, window);
    QFETCH(QString, told);
    StartedOvrelta s(prepare);
    const QString path = s.folder.dataPath();
    const QStringList before = dataFileRows(path);
    sqlite3_set_authorizer(dbData.engine(), refuseColumnLists, nullptr);
    s.presenter.expect(true);
    QTest::mouseClick(s.find<QPushButton>(button.toUtf8().constData()), Qt::LeftButton);
    sqlite3_set_authorizer(dbData.engine(), nullptr, nullptr);
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY2(s.presenter.last().text.startsWith(told), qPrintable(s.presenter.last().text));
    QVERIFY(!shownWindow(window));
    QCOMPARE(dataFileRows(path), before);

    // The window closed unseen is gone once the event loop has run, as before the user's next click.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* opened = openFromMain(s, button.toUtf8().constData(), window);
    QVERIFY(opened);
    QCOMPARE(s.presenter.shown().size(), 1);
    if (window == u"Frm設定")
        QCOMPARE(control<TextField>(opened, QStringLiteral("txt自社名"))->text(), QStringLiteral("ロック商事"));
    QVERIFY(control<QPushButton>(opened, QStringLiteral("cmd登録"))->isEnabled());
    QCOMPARE(s.presenter.unexpected(), 0);
}

QTEST_MAIN(TestWindowLockedReads)
#include "tst_window_lockedreads.moc"
