#include "core/WindowLinks.h"
#include "tests/support/OvreltaFixture.h"

#include <QPushButton>
#include <QTest>

// The main window opens the other subsystems' windows only through the links
// they register, and is the receiver of hand-backs while it is loaded.
class TestWindowLinks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonsOpenRegisteredWindows()
    {
        const QStringList names = {QStringLiteral("Frm顧客情報"), QStringLiteral("Frm商品情報"),
                                   QStringLiteral("Frmコード"), QStringLiteral("Frm設定"), QStringLiteral("Frm表紙")};
        QStringList opened;
        for (const QString& name : names)
            WindowLinks::setOpener(name, [&opened, name] { opened << name; });

        {
            StartedOvrelta s;
            QVERIFY(s.loaded);
            QCOMPARE(WindowLinks::receiver(), static_cast<QuotationReceiver*>(s.window));
            for (const char* button : {"cmd顧客", "cmd商品", "cmdコード表", "cmd設定", "cmd表紙編集"})
                QTest::mouseClick(s.find<QPushButton>(button), Qt::LeftButton);
            QCOMPARE(opened, names);

            // A window no subsystem registered leaves its button without effect.
            WindowLinks::setOpener(names.at(3), {});
            QVERIFY(!WindowLinks::open(names.at(3)));
            QTest::mouseClick(s.find<QPushButton>("cmd設定"), Qt::LeftButton);
            QCOMPARE(opened.size(), names.size());
        }
        QCOMPARE(WindowLinks::receiver(), nullptr);
        for (const QString& name : names)
            WindowLinks::setOpener(name, {});
    }
};

QTEST_MAIN(TestWindowLinks)
#include "tst_windowlinks.moc"
