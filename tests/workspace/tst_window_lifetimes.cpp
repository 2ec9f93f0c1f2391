#include "cover/CoverWindows.h"
#include "lookup/api/ComponentLoader.h"
#include "masters/MasterWindows.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/FieldEvents.h"
#include "platform/widgets/MemoField.h"
#include "settings/SettingsWindows.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/PostalFixture.h"

#include <QClipboard>
#include <QEventLoop>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

namespace {

// The main window's buttons that open the other windows, and those windows' names.
const QList<QPair<QString, QString>> kWindows = {
    {QStringLiteral("cmd顧客"), QStringLiteral("Frm顧客情報")},
    {QStringLiteral("cmd商品"), QStringLiteral("Frm商品情報")},
    {QStringLiteral("cmdコード表"), QStringLiteral("Frmコード")},
    {QStringLiteral("cmd設定"), QStringLiteral("Frm設定")},
    {QStringLiteral("cmd表紙編集"), QStringLiteral("Frm表紙")},
};

struct Program : StartedOvrelta
{
    Program()
        : StartedOvrelta([](const Database& db) {
              exec(db, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('山田商店', 'やまだ')"));
              exec(db, QStringLiteral("insert into 商品マスタ (名称, 単価) values ('A製品', 10000)"));
          })
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the main window did not become active");
    }

    // The window `name`, opened by its button on the main window and active;
    // "Ovrelta" is the main window itself.
    QWidget* open(const QString& name)
    {
        if (name == window->objectName())
            return window;
        for (const auto& [button, opened] : kWindows)
            if (opened == name)
                QTest::mouseClick(find<QWidget>(button.toUtf8().constData()), Qt::LeftButton);
        QWidget* w = shownWindow(name);
        if (w && !QTest::qWaitForWindowActive(w))
            qWarning() << "window not active:" << name;
        return w;
    }

    // The counts a half-written change would alter.
    QList<int> counts() const
    {
        const QString name = QStringLiteral("counts");
        if (!DbConnection::open(name, folder.dataPath(), folder.workPath(), {}, {}))
            qFatal("cannot open the test files");
        QList<int> n;
        const Database db(name, QStringLiteral("main"));
        for (const char* table : {"見積書ヘッダ", "見積書", "顧客マスタ", "商品マスタ", "コードマスタ", "自社情報"})
            n << db.scalar(QStringLiteral("select count(*) from %1").arg(QString::fromUtf8(table))).toInt();
        DbConnection::close(name);
        return n;
    }
};

void click(QWidget* window, const char* name)
{
    QTest::mouseClick(control<QWidget>(window, QString::fromUtf8(name)), Qt::LeftButton);
}

// The first field of the edit set that a user can type into.
QWidget* firstField(QWidget* window)
{
    for (const FieldEvents* events : window->findChildren<FieldEvents*>()) {
        auto* field = static_cast<QWidget*>(events->parent());
        if (field->isVisible() && field->isEnabled())
            return field;
    }
    return nullptr;
}

} // namespace

// Windows and dialogs that end while a user is still at work in them.
class TestWindowLifetimes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void pastingIntoMultiLineFields_data();
    void pastingIntoMultiLineFields();
    void closingAfterAnEdit_data();
    void closingAfterAnEdit();
    void closingTheProgramFromADialog_data();
    void closingTheProgramFromADialog();
    void closingAfterABox_data();
    void closingAfterABox();
};

void TestWindowLifetimes::initTestCase()
{
    QApplication::setQuitOnLastWindowClosed(false);
    registerMasterWindows();
    registerSettingsWindows();
    registerCoverWindows();
    ComponentLoader::setPluginFolder(QStringLiteral(OVRELTA_PLUGIN_DIR));
}

void TestWindowLifetimes::cleanup()
{
    ComponentLoader::unloadAll();
}

void TestWindowLifetimes::pastingIntoMultiLineFields_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("inserted");

    QTest::newRow("empty") << "empty" << "";
    QTest::newRow("an image only") << "image" << "";
    QTest::newRow("text") << "text" << "貼付\n2行目";
}

void TestWindowLifetimes::pastingIntoMultiLineFields()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, inserted);
    Program p;
    for (const auto& [button, name] : kWindows)
        QVERIFY2(p.open(name), qPrintable(name));
    click(p.window, "cmdHint");
    QWidget* hint = shownWindow(QStringLiteral("Hint"));
    QVERIFY(hint);
    click(hint, "cmd編集");

    int pasted = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        for (MemoField* field : window->findChildren<MemoField*>()) {
            if (field->isReadOnly())
                continue;
            field->setPlainText(QStringLiteral("メモ"));
            field->moveCursor(QTextCursor::End);
            auto* data = new QMimeData;
            if (clipboard == "image")
                data->setImageData(QImage(4, 4, QImage::Format_RGB32));
            else if (clipboard == "text")
                data->setText(inserted);
            QGuiApplication::clipboard()->setMimeData(data);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
            QCOMPARE(field->toPlainText(), QStringLiteral("メモ") + inserted);
            ++pasted;
        }
    }
    // The main window's two, the customer card's, the settings', the hint's and the cover's blocks.
    QVERIFY2(pasted >= 6, qPrintable(QString::number(pasted)));
}

void TestWindowLifetimes::closingAfterAnEdit_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("leftOpen"); // the main window is closed over it, its field still focused

    for (const QString& window : {QStringLiteral("Ovrelta"), QStringLiteral("Frm顧客情報"), QStringLiteral("Frm商品情報"),
                                 QStringLiteral("Frmコード"), QStringLiteral("Frm設定"), QStringLiteral("Frm表紙")}) {
        for (const char* edit : {"typed", "stored", "cancelled", "box answered"}) {
            QTest::addRow("%s, %s", qPrintable(window), edit) << window << QString::fromUtf8(edit) << false;
            if (window != "Ovrelta")
                QTest::addRow("%s, %s, left open", qPrintable(window), edit) << window << QString::fromUtf8(edit) << true;
        }
    }
    QTest::newRow("Frm商品情報, stored on the card") << "Frm商品情報" << "card" << false;
    QTest::newRow("Frm顧客情報, stored on the card") << "Frm顧客情報" << "card" << false;
}

// The window is closed, then the main window, or the main window alone: no
// handler of a window being destroyed runs, which the sanitizer run checks.
void TestWindowLifetimes::closingAfterAnEdit()
{
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(bool, leftOpen);
    Program p;
    for (int i = 0; i < 20; ++i)
        p.presenter.expect(true);
    QPointer<QWidget> w = p.open(window);
    QVERIFY(w);

    if (edit == "card") {
        click(w, "cmd詳細");
        QWidget* name = control<QWidget>(w, window == "Frm商品情報" ? "txt名称" : "txt顧客名");
        QVERIFY(name);
        type(name, QStringLiteral("新しい名前"));
        click(w, "cmd詳細登録");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (edit == "box answered") {
        click(w, w->findChild<QWidget*>(QStringLiteral("cmd削除")) ? "cmd削除" : "cmd行削除");
    } else {
        QWidget* field = firstField(w);
        QVERIFY(field);
        type(field, QStringLiteral("あいう"));
        if (edit == "stored")
            click(w, "cmd登録");
        else if (edit == "cancelled")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    if (w != p.window && !leftOpen) {
        if (auto* close = w->findChild<QPushButton*>(QStringLiteral("cmd閉じる")))
            QTest::mouseClick(close, Qt::LeftButton);
        else
            w->close();
        QTRY_VERIFY(!w || !w->isVisible());
    }
    click(p.window, "cmd閉じる");
    QVERIFY(!p.window->isVisible());
    QTRY_COMPARE(WindowRegistry::windows().size(), std::size_t(1));
    p.presenter.clear();
}

void TestWindowLifetimes::closingTheProgramFromADialog_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("close"); // the main window's close box, its 閉じる button, or the session's end
    QTest::addColumn<QString>("inner"); // a button of the dialog that opens a second one, where the close arrives

    QTest::newRow("font dialog") << "Frm設定" << "cmdFont(0)" << "×" << "";
    QTest::newRow("colour dialog") << "Frm設定" << "Pic罫線色" << "閉じる" << "";
    QTest::newRow("file dialog") << "Frm設定" << "cmd顧客リンクパス" << "×" << "";
    QTest::newRow("message box") << "Frm設定" << "cmd初期化" << "閉じる" << "";
    QTest::newRow("font dialog, session end") << "Frm設定" << "cmdFont(0)" << "session" << "";
    QTest::newRow("cover font dialog") << "Frm表紙" << "cmdFont0" << "閉じる" << "";
    QTest::newRow("postal look-up") << "Ovrelta" << "cmd郵便" << "×" << "";
    QTest::newRow("product search") << "Frm商品情報" << "cmd商品検索" << "閉じる" << "";
    QTest::newRow("customer search") << "Frm顧客情報" << "cmd顧客" << "session" << "";
    QTest::newRow("colour dialog over the font dialog") << "Frm設定" << "cmdFont(0)" << "×" << "colour";
}

// The close arrives while the dialog's own loop runs: the dialog is cancelled,
// and the program ends once it has returned, with nothing written.
void TestWindowLifetimes::closingTheProgramFromADialog()
{
    QFETCH(QString, window);
    QFETCH(QString, opener);
    QFETCH(QString, close);
    QFETCH(QString, inner);
    Program p;
    QVERIFY(writeDictionary(p.folder.path() + kZipDbName, fixtureEntries()).ok);
    const QList<int> before = p.counts();
    QWidget* w = p.open(window);
    QVERIFY(w);
    if (opener == "cmd顧客リンクパス")
        control<EditableCombo>(w, "cmb顧客リンクアプリ")->setText(QStringLiteral("Ovrelta"));
    // The message box is Qt's own here.
    installMessageBoxes();
    setMessagePresenter(nullptr);

    QPointer<QDialog> ended;
    const auto closeTheProgram = [&](QDialog* dialog) {
        ended = dialog;
        if (close == "×") {
            p.window->close();
        } else if (close == "閉じる") {
            click(p.window, "cmd閉じる");
        } else {
            // How the platform ends the program when the session ends.
            QEvent quit(QEvent::Quit);
            QCoreApplication::sendEvent(qApp, &quit);
        }
        QVERIFY(p.window->isVisible());
    };
    QPointer<QDialog> outer;
    onNextDialog<QDialog>([&](QDialog* dialog) {
        if (inner.isEmpty()) {
            closeTheProgram(dialog);
            return;
        }
        // The second dialog's loop runs inside the first one's; both are cancelled.
        outer = dialog;
        onNextDialog<QDialog>(closeTheProgram);
        QTest::mouseClick(control<QWidget>(dialog, inner), Qt::LeftButton);
        QVERIFY(p.window->isVisible());
    });
    QWidget* control = w->findChild<QWidget*>(opener);
    QVERIFY(control);
    if (opener == "Pic罫線色")
        QTest::mouseDClick(control, Qt::LeftButton);
    else
        QTest::mouseClick(control, Qt::LeftButton);
    setMessagePresenter(&p.presenter);

    QVERIFY(!ended || !ended->isVisible());
    QVERIFY(!outer || !outer->isVisible());
    QTRY_VERIFY(!p.window->isVisible());
    QCOMPARE(WindowRegistry::windows().size(), std::size_t(1));
    QCOMPARE(p.counts(), before);
    QCOMPARE(p.presenter.shown().size(), 0);
}

void TestWindowLifetimes::closingAfterABox_data()
{
    QTest::addColumn<QString>("shown"); // at start-up, before the program's loop runs, or from a handler
    QTest::addColumn<QString>("close"); // the main window's 閉じる button or its close box

    for (const char* shown : {"start-up", "handler"})
        for (const char* close : {"閉じる", "×"})
            QTest::addRow("%s, %s", shown, close) << QString::fromUtf8(shown) << QString::fromUtf8(close);
}

// A box the user has answered, even one shown before the program's event
// loop ran, never keeps the program from closing.
void TestWindowLifetimes::closingAfterABox()
{
    QFETCH(QString, shown);
    QFETCH(QString, close);
    installMessageBoxes();
    PreparedFolder prepared([&shown](const Database& db) {
        // An index of the program's own that cannot be made: the start-up says so and goes on.
        if (shown == "start-up") {
            exec(db, QStringLiteral("drop index 顧客マスタ_かなキー"));
            exec(db, QStringLiteral("create table 顧客マスタ_かなキー (x)"));
        }
    });
    qputenv("OVRELTA_DATA_DIR", prepared.folder.path().toUtf8());
    QStringList boxes;
    const auto answerNextBox = [&boxes] {
        onNextDialog<QMessageBox>([&boxes](QMessageBox* box) {
            boxes << box->text();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
    };

    QPointer<Ovrelta> window = &WindowRegistry::instance<Ovrelta>();
    if (shown == "start-up")
        answerNextBox();
    QVERIFY(window->Form_Load());
    QCOMPARE(boxes.size(), shown == "start-up" ? 1 : 0);

    // The program's own event loop, as Main runs it after the start-up.
    QEventLoop programLoop;
    bool closed = false;
    QTimer::singleShot(0, &programLoop, [&] {
        if (shown == "handler") {
            // Storing without a customer is refused with a box.
            answerNextBox();
            click(window, "cmd登録");
        }
        if (close == "×")
            window->windowHandle()->close();
        else
            click(window, "cmd閉じる");
        closed = QTest::qWaitFor([&] { return !window->isVisible(); });
        programLoop.quit();
    });
    programLoop.exec();
    QVERIFY(closed);
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.value(0).contains(shown == "start-up" ? QStringLiteral("顧客マスタ_かなキー")
                                                         : QStringLiteral("入力必須項目が空白です。")),
             qPrintable(boxes.value(0)));
    QVERIFY(!dbData.isOpen());
    WindowRegistry::unloadAllExcept(nullptr);
    QVERIFY(!window);
}

QTEST_MAIN(TestWindowLifetimes)
#include "tst_window_lifetimes.moc"
