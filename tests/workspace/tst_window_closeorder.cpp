#include "core/Globals.h"
#include "cover/CoverWindows.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/MasterWindows.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/TableSweep.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "settings/SettingsWindows.h"
#include "tests/support/CloseRequests.h"
#include "tests/support/HeldLock.h"
#include "tests/support/LockedWindows.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/PostalFixture.h"
#include "tests/support/ScriptedPrinterDialog.h"

#include <QDialog>
#include <QHash>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Every action of a window that reads, stores or hands something on. 参照
// has no linked file set: it tells so in a box.
enum class Act {
    顧客読込,
    顧客登録,
    顧客削除,
    顧客選択,
    顧客参照,
    商品読込,
    商品登録,
    商品削除,
    商品選択,
    商品参照,
    コード読込,
    コード登録,
    設定登録,
    表紙読込,
    表紙削除,
    見積登録,
    見積削除,
    見積印刷,
    // The search components' dialogs: a close waits while they are open.
    見積商品検索,
    商品検索,
    顧客検索,
    郵便番号,
};

// The acts that write the data file, which a shut-down's signal must not cut short.
bool writes(Act act)
{
    switch (act) {
    case Act::顧客登録:
    case Act::顧客削除:
    case Act::商品登録:
    case Act::商品削除:
    case Act::コード登録:
    case Act::設定登録:
    case Act::表紙削除:
    case Act::見積登録:
    case Act::見積削除:
        return true;
    default:
        return false;
    }
}

bool opensComponent(Act act)
{
    return act >= Act::見積商品検索;
}

QDialog* openComponentDialog()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && (w->objectName() == u"FrmSyohinOvrelta" || w->objectName() == u"FrmKokyakuBrenn"
                               || w->objectName() == u"PostalLookupDialog"))
            return qobject_cast<QDialog*>(w);
    return nullptr;
}

struct ActStep
{
    const char* name;
    const char* window; // the window whose button starts it
    const char* button;
};

ActStep stepOf(Act act)
{
    switch (act) {
    case Act::顧客読込: return {"顧客 読込", "Frm顧客情報", "cmd読込"};
    case Act::顧客登録: return {"顧客 詳細登録", "Frm顧客情報", "cmd詳細登録"};
    case Act::顧客削除: return {"顧客 削除", "Frm顧客情報", "cmd削除"};
    case Act::顧客選択: return {"顧客 選択", "Frm顧客情報", "cmd選択"};
    case Act::顧客参照: return {"顧客 参照", "Frm顧客情報", "cmdリンク参照"};
    case Act::商品読込: return {"商品 読込", "Frm商品情報", "cmd読込"};
    case Act::商品登録: return {"商品 登録", "Frm商品情報", "cmd登録"};
    case Act::商品削除: return {"商品 削除", "Frm商品情報", "cmd削除"};
    case Act::商品選択: return {"商品 選択", "Frm商品情報", "cmd選択"};
    case Act::商品参照: return {"商品 参照", "Frm商品情報", "cmdリンク参照"};
    case Act::コード読込: return {"コード 読込", "Frmコード", "cmd読込"};
    case Act::コード登録: return {"コード 登録", "Frmコード", "cmd登録"};
    case Act::設定登録: return {"設定 登録", "Frm設定", "cmd登録"};
    case Act::表紙読込: return {"表紙 読込", "Frm表紙", "cmd読込"};
    case Act::表紙削除: return {"表紙 削除", "Frm表紙", "cmd削除"};
    case Act::見積登録: return {"見積書 登録", "Ovrelta", "cmd登録"};
    case Act::見積削除: return {"見積書 削除", "Ovrelta", "cmd削除"};
    case Act::見積印刷: return {"見積書 印刷", "Ovrelta", "cmd印刷実行"};
    case Act::見積商品検索: return {"見積書 商品検索", "Ovrelta", "cmd商品検索"};
    case Act::商品検索: return {"商品 商品検索", "Frm商品情報", "cmd商品検索"};
    case Act::顧客検索: return {"顧客 顧客検索", "Frm顧客情報", "cmd顧客"};
    case Act::郵便番号: return {"顧客 郵便番号", "Frm顧客情報", "cmd郵便"};
    }
    return {};
}

// The main window's buttons that open the other windows.
const char* openerOf(const QString& window)
{
    if (window == u"Frm顧客情報")
        return "cmd顧客";
    if (window == u"Frm商品情報")
        return "cmd商品";
    if (window == u"Frmコード")
        return "cmdコード表";
    if (window == u"Frm設定")
        return "cmd設定";
    return "cmd表紙編集";
}

void click(QWidget* window, const char* name)
{
    QTest::mouseClick(control<QWidget>(window, QString::fromUtf8(name)), Qt::LeftButton);
}

// Marks the first row of a list for deletion, as the user does with Space.
void markFirstRow(QWidget* window, const char* grid)
{
    auto* list = control<SheetGrid>(window, QString::fromUtf8(grid));
    list->setFocus();
    if (!list->setCurrentColumn(0) || !list->setCurrentRow(0))
        qWarning() << "no first row in" << grid;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
}

struct Program : StartedOvrelta
{
    Program()
        : StartedOvrelta([](const Database& db) {
              exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('山田商店', 'やまだ'), ('川上商事', 'かわかみ')"));
              exec(db, QStringLiteral("insert into 商品マスタ (名称, 単価) values ('A製品', 10000), ('B製品', 20000)"));
              exec(db, QStringLiteral("insert into 表紙情報 (テンプレート名, タイトル1) values ('見本', '御見積書')"));
              exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名, 消費税, 税抜計, 合計, 調整額) "
                                      "values (12, '2024-05-01', '甲社', '件名', 0, 0, 0, 0)"));
              exec(db, QStringLiteral("insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 非課税, 小計) "
                                      "values (12, '甲社', '2024-05-01', 0, 1, '品', 0, 0)"));
              exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 12"));
          })
    {
        printers.pdfPath = pdfFolder.filePath(QStringLiteral("printed.pdf"));
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the main window did not become active");
        for (int i = 0; i < 8; ++i)
            presenter.expect(true);
    }

    // Opens the action's window and brings it to where its button starts the
    // action; the window.
    QWidget* prepare(Act act)
    {
        const ActStep step = stepOf(act);
        QWidget* w = window;
        if (QString::fromUtf8(step.window) != window->objectName()) {
            click(window, openerOf(QString::fromUtf8(step.window)));
            w = shownWindow(QString::fromUtf8(step.window));
            if (!w)
                return nullptr;
            QApplication::setActiveWindow(w);
        }
        switch (act) {
        case Act::顧客登録:
            click(w, "cmd詳細");
            type(control<QWidget>(w, QStringLiteral("txt顧客名")), QStringLiteral("新規商店"));
            break;
        case Act::顧客削除:
            markFirstRow(w, "Grid顧客マスタ");
            break;
        case Act::商品削除:
            markFirstRow(w, "Grid商品マスタ");
            break;
        case Act::表紙削除:
            click(w, "cmd読込");
            control<SheetGrid>(w, QStringLiteral("Grid印プレート名"))->setCurrentRow(0);
            click(w, "cmdテンプレート選択");
            break;
        case Act::見積登録:
            find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("乙社"));
            break;
        case Act::見積削除: {
            auto* number = find<TextField>("txtNo");
            number->setFocus();
            number->selectAll();
            QTest::keyClicks(number, QStringLiteral("12"));
            find<QWidget>("txt件名")->setFocus();
            break;
        }
        case Act::見積印刷:
            click(window, "cmd印刷");
            break;
        case Act::郵便番号:
            if (!writeDictionary(zipDbPath, fixtureEntries()))
                return nullptr;
            click(w, "cmd詳細");
            break;
        default:
            break;
        }
        return w;
    }

    QTemporaryDir pdfFolder;
    ScriptedPrinterDialog printers;
};

// The data file after the action has run to its end with nothing else asked for.
QStringList actionDone(Act act)
{
    static QHash<Act, QStringList> done;
    if (!done.contains(act)) {
        Program p;
        QWidget* w = p.prepare(act);
        // A search component writes nothing.
        if (!opensComponent(act))
            click(w, stepOf(act).button);
        QTest::qWait(0);
        done.insert(act, dataFileRows(p.folder.dataPath()));
        p.presenter.clear();
    }
    return done.value(act);
}

// Types `text` into the first row of a master window's list at `column`, as a user does.
[[nodiscard]] bool typeInFirstRow(SheetGrid* rows, int column, const QString& text)
{
    rows->setFocus();
    if (!rows->setCurrentRow(0) || !rows->setCurrentColumn(column))
        return false;
    type(text);
    return true;
}

} // namespace

// A close of any kind, or a click queued behind 閉じる, never runs a handler
// on a deleted window: an action runs to its end and is kept whole, the close
// is carried out afterwards, and a closed window starts nothing.
class TestWindowCloseOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void anActionEndsBeforeItsWindowGoes_data();
    void anActionEndsBeforeItsWindowGoes();
    void aPreviewGoesWithTheProgram();
    void anAnswerByKeyIsKeptThroughAClose_data();
    void anAnswerByKeyIsKeptThroughAClose();
    void aFailureIsToldBeforeTheProgramCloses();
    void aWindowOpenedAgainKeepsItsList_data();
    void aWindowOpenedAgainKeepsItsList();
    void aClearedListIsNeverStored_data();
    void aClearedListIsNeverStored();
};

void TestWindowCloseOrder::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    registerMasterWindows();
    registerSettingsWindows();
    registerCoverWindows();
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
}

// A session's end that an earlier row carried out quit the application
// outside its loop, which leaves every later loop (a dialog's) returning at
// once: the application's own loop runs once to clear that.
void TestWindowCloseOrder::init()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

void TestWindowCloseOrder::cleanup()
{
    ComponentLoader::unloadAll();
}

void TestWindowCloseOrder::anActionEndsBeforeItsWindowGoes_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<CloseWay>("way");
    for (int a = int(Act::顧客読込); a <= int(Act::郵便番号); ++a)
        for (CloseWay way : {CloseWay::Own, CloseWay::Main, CloseWay::Session, CloseWay::ClickAfter, CloseWay::Term,
                             CloseWay::Hup})
            if (writes(Act(a)) || (way != CloseWay::Term && way != CloseWay::Hup))
                QTest::addRow("%s, %s", stepOf(Act(a)).name, closeWayName(way)) << Act(a) << way;
}

void TestWindowCloseOrder::anActionEndsBeforeItsWindowGoes()
{
    QFETCH(Act, act);
    QFETCH(CloseWay, way);
    const QStringList done = actionDone(act);
    Program p;
    const QPointer<QWidget> w = p.prepare(act);
    QVERIFY(w);
    const QStringList before = dataFileRows(p.folder.dataPath());
    const qsizetype boxesBefore = p.presenter.shown().size();
    QWidget* button = control<QWidget>(w, QString::fromUtf8(stepOf(act).button));
    QVERIFY(button);

    const ClickReached reached(button);
    if (way == CloseWay::ClickAfter) {
        queueClick(button);
        click(w, "cmd閉じる");
    } else {
        // A component's dialog left open by a close of its window alone: the
        // window stays while the dialog runs, and goes once it is closed.
        bool heldWhileOpen = false;
        QTimer poll;
        if (opensComponent(act) && way == CloseWay::Own && w != p.window) {
            QObject::connect(&poll, &QTimer::timeout, [&poll, &heldWhileOpen, w] {
                QDialog* dialog = openComponentDialog();
                if (!dialog)
                    return;
                poll.stop();
                QTest::qWait(50);
                heldWhileOpen = w && w->isVisible() && dialog->isVisible();
                dialog->reject();
            });
            poll.start(10);
        }
        postClose(way, w, p.window);
        QTest::mouseClick(button, Qt::LeftButton);
        if (opensComponent(act) && way == CloseWay::Own && w != p.window)
            QVERIFY(heldWhileOpen);
    }

    // The program ends when the main window was asked to close; otherwise the window alone goes.
    const bool programEnds = endsProgram(way) || w == p.window;
    if (programEnds) {
        QTRY_VERIFY(!p.window->isVisible());
        QTRY_COMPARE(WindowRegistry::windows().size(), std::size_t(1));
    } else {
        QTRY_VERIFY(!w);
        QVERIFY(p.window->isVisible());
    }
    if (way == CloseWay::ClickAfter) {
        QVERIFY(!reached.reached);
        QCOMPARE(p.presenter.shown().size(), boxesBefore);
        QCOMPARE(dataFileRows(p.folder.dataPath()), before);
    } else {
        QCOMPARE(dataFileRows(p.folder.dataPath()), done);
    }
    p.presenter.clear();
}

// A preview opened while no window is active belongs to the main window, so
// that closing the main window ends the program.
void TestWindowCloseOrder::aPreviewGoesWithTheProgram()
{
    Program p;
    QWidget* cover = p.prepare(Act::表紙削除);
    QVERIFY(cover);
    QApplication::setActiveWindow(nullptr);
    QVERIFY(!QApplication::activeWindow());
    click(cover, "cmdプレビュー");
    QTRY_VERIFY(openPreview());
    const QPointer<QPrintPreviewDialog> preview = openPreview();
    QVERIFY(preview->parentWidget());
    QCOMPARE(preview->parentWidget()->window(), p.window);

    // The program ends with its last primary window: one left on screen would keep it running.
    click(p.window, "cmd閉じる");
    QTRY_VERIFY(!p.window->isVisible());
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY2(!w->isVisible() || w->parentWidget(), qPrintable(w->objectName()));
    p.presenter.clear();
}

void TestWindowCloseOrder::anAnswerByKeyIsKeptThroughAClose_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    const struct
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } answers[] = {{"Y", Qt::Key_Y, Qt::NoModifier},
                   {"Alt+Y", Qt::Key_Y, Qt::AltModifier},
                   {"Space", Qt::Key_Space, Qt::NoModifier},
                   {"Return", Qt::Key_Return, Qt::NoModifier}};
    for (Act act : {Act::見積登録, Act::見積削除, Act::顧客削除})
        for (const auto& answer : answers)
            QTest::addRow("%s, %s", stepOf(act).name, answer.name)
                << act << int(answer.key) << int(answer.modifiers);
}

// はい given by a key and a close of the program right behind it: the
// confirmed action is carried out, then the program ends.
void TestWindowCloseOrder::anAnswerByKeyIsKeptThroughAClose()
{
    QFETCH(Act, act);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    const QStringList done = actionDone(act);
    Program p;
    QWidget* w = p.prepare(act);
    QVERIFY(w);
    installMessageBoxes();
    setMessagePresenter(nullptr);

    QString asked;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !asked.isEmpty())
            return;
        asked = box->text();
        QWidget* target = box->button(QMessageBox::Yes);
        target->setFocus();
        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        p.window->close();
    });
    poll.start(10);
    click(w, stepOf(act).button);

    QTRY_VERIFY(!p.window->isVisible());
    QTRY_COMPARE(WindowRegistry::windows().size(), std::size_t(1));
    QVERIFY(!asked.isEmpty());
    QCOMPARE(dataFileRows(p.folder.dataPath()), done);
}

// A store that fails while another program holds the data file, followed by
// a close of the program: the failure box stays until it is answered, and
// the program ends after it.
void TestWindowCloseOrder::aFailureIsToldBeforeTheProgramCloses()
{
    Program p;
    QWidget* w = p.prepare(Act::見積登録);
    QVERIFY(w);
    const QStringList before = dataFileRows(p.folder.dataPath());
    installMessageBoxes();
    setMessagePresenter(nullptr);

    HeldLock lock(p.folder.dataPath());
    QVERIFY(lock.isHeld());
    QStringList boxes;
    bool stayedAfterTheClose = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || (!boxes.isEmpty() && boxes.last() == box->text()))
            return;
        boxes << box->text();
        if (box->icon() == QMessageBox::Critical) {
            p.window->close();
            QTest::qWait(100);
            stayedAfterTheClose = box->isVisible();
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            QTest::keyClick(box, Qt::Key_Return);
        }
    });
    poll.start(10);
    click(w, stepOf(Act::見積登録).button);

    QTRY_VERIFY(!p.window->isVisible());
    QTRY_COMPARE(WindowRegistry::windows().size(), std::size_t(1));
    QCOMPARE(boxes.size(), 2);
    QVERIFY2(boxes.last().contains(QStringLiteral("他のプログラムが使っています")), qPrintable(boxes.last()));
    QVERIFY(stayedAfterTheClose);
    lock.release();
    QCOMPARE(dataFileRows(p.folder.dataPath()), before);
}

void TestWindowCloseOrder::aWindowOpenedAgainKeepsItsList_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("stored");
    QTest::newRow("顧客") << Act::顧客読込 << "Grid顧客マスタ" << "w顧客マスタ" << 2
                          << "select 顧客情報 from 顧客マスタ where 顧客名 = '川上商事'";
    QTest::newRow("商品") << Act::商品読込 << "Grid商品マスタ" << "w商品マスタ" << 3
                          << "select 規格 from 商品マスタ where 名称 = 'A製品'";
}

// A master window closed and opened again at once, before the closed one is
// deleted: the new window keeps the list it read, and its 登録 stores it.
void TestWindowCloseOrder::aWindowOpenedAgainKeepsItsList()
{
    QFETCH(Act, act);
    QFETCH(QString, grid);
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, stored);
    Program p;
    const QPointer<QWidget> closed = p.prepare(act);
    QVERIFY(closed);
    const QString name = closed->objectName();
    click(closed, "cmd閉じる");
    click(p.window, openerOf(name));
    QVERIFY(closed);
    QTRY_VERIFY(!closed);
    QWidget* w = shownWindow(name);
    QVERIFY(w);
    QCOMPARE(control<SheetGrid>(w, grid)->rowCount(), 2);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from ") + list).toInt(), 2);
    QVERIFY(!TableSweep::pending(dbWork, list));

    QVERIFY(typeInFirstRow(control<SheetGrid>(w, grid), column, QStringLiteral("L判")));
    click(w, "cmd登録");
    QCOMPARE(scalarOf(dbData, stored).toString(), QStringLiteral("L判"));
    p.presenter.clear();
}

void TestWindowCloseOrder::aClearedListIsNeverStored_data()
{
    aWindowOpenedAgainKeepsItsList_data();
}

// クリア empties the list at once; its rows, a typed cell among them, are
// deleted later and never reach the master, not by 登録 straight after nor
// by one after the list is read again.
void TestWindowCloseOrder::aClearedListIsNeverStored()
{
    QFETCH(Act, act);
    QFETCH(QString, grid);
    QFETCH(QString, list);
    QFETCH(int, column);
    QFETCH(QString, stored);
    Program p;
    const QPointer<QWidget> w = p.prepare(act);
    QVERIFY(w);
    const QStringList before = dataFileRows(p.folder.dataPath());
    auto* rows = control<SheetGrid>(w, grid);
    QVERIFY(typeInFirstRow(rows, column, QStringLiteral("L判")));

    click(w, "cmdクリア");
    QCOMPARE(rows->rowCount(), 0);
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from ") + list).toInt(), 0);
    click(w, "cmd登録");
    click(w, "cmd読込");
    QCOMPARE(rows->rowCount(), 2);
    click(w, "cmd登録");
    QCOMPARE(dataFileRows(p.folder.dataPath()), before);
    QTRY_COMPARE(columnValues(dbWork, QStringLiteral("select name from work.sqlite_master where name glob '~*'")),
                 QStringList{});
    QCOMPARE(scalarOf(dbWork, QStringLiteral("select count(*) from ") + list).toInt(), 2);
    QVERIFY(scalarOf(dbData, stored).toString() != QStringLiteral("L判"));
    p.presenter.clear();
}

QTEST_MAIN(TestWindowCloseOrder)
#include "tst_window_closeorder.moc"
