#include "core/WindowLinks.h"
#include "tests/support/OvreltaFixture.h"

#include <QPushButton>
#include <QTest>

namespace {

const QList<LinkedWindow> kButtonWindows = {LinkedWindow::Frm顧客情報, LinkedWindow::Frm商品情報,
                                            LinkedWindow::Frmコード, LinkedWindow::Frm設定, LinkedWindow::Frm表紙};

} // namespace

// The main window opens the other subsystems' windows only through the links
// they register, and is the receiver of hand-backs while it is loaded.
class TestWindowLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsOpenRegisteredWindows()
    {
        QList<LinkedWindow> opened;
        for (LinkedWindow window : kButtonWindows)
            WindowLinks::setOpener(window, [&opened, window] {
                opened << window;
                return true;
            });

        {
            StartedOvrelta s;
            QVERIFY(s.loaded);
            QCOMPARE(WindowLinks::receiver(), static_cast<QuotationReceiver*>(s.window));
            for (const char* button : {"cmd顧客", "cmd商品", "cmdコード表", "cmd設定", "cmd表紙編集"})
                QTest::mouseClick(s.find<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(opened, kButtonWindows);

            // A window no subsystem registered is warned of and leaves its button without effect.
            WindowLinks::setOpener(LinkedWindow::Frm設定, {});
            QTest::ignoreMessage(QtWarningMsg, "window Frm設定 not opened: no subsystem registered it");
            QVERIFY(!WindowLinks::open(LinkedWindow::Frm設定));
            QTest::ignoreMessage(QtWarningMsg, "window Frm設定 not opened: no subsystem registered it");
            QTest::mouseClick(s.find<QPushButton>("cmd設定"), Qt::LeftButton);
            QCOMPARE(opened.size(), kButtonWindows.size());
        }
        QCOMPARE(WindowLinks::receiver(), nullptr);
        for (LinkedWindow window : kButtonWindows)
            WindowLinks::setOpener(window, {});
    }

    // An opener that cannot show its window is reported, and no focus is moved.
    void failingOpenerIsReported()
    {
        int calls = 0;
        WindowLinks::setOpener(LinkedWindow::Frm顧客情報, [&calls] { return ++calls < 0; });
        QTest::ignoreMessage(QtWarningMsg, "window Frm顧客情報 not opened: it could not be shown");
        QVERIFY(!WindowLinks::open(LinkedWindow::Frm顧客情報));
        QTest::ignoreMessage(QtWarningMsg, "window Frm顧客情報 not opened: it could not be shown");
        QVERIFY(!WindowLinks::open(LinkedWindow::Frm顧客情報, QStringLiteral("txt顧客名")));
        QCOMPARE(calls, 2);
        WindowLinks::setOpener(LinkedWindow::Frm顧客情報, {});
    }

    // The focus goes to the named control of the window that was opened, by its class name.
    void focusGoesToTheNamedControl()
    {
        QWidget window;
        window.setObjectName(WindowLinks::windowName(LinkedWindow::Frm設定));
        auto* other = new QPushButton(&window);
        auto* target = new QPushButton(&window);
        target->setObjectName(QStringLiteral("txt自社情報"));
        WindowLinks::setOpener(LinkedWindow::Frm設定, [&window] {
            window.show();
            window.activateWindow();
            return window.isVisible();
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        other->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), other);
        QVERIFY(WindowLinks::open(LinkedWindow::Frm設定, QStringLiteral("txt自社情報")));
        QTRY_COMPARE(QApplication::focusWidget(), target);
        WindowLinks::setOpener(LinkedWindow::Frm設定, {});
    }
};

QTEST_MAIN(TestWindowLinks)
#include "tst_windowlinks.moc"
