#include "core/Globals.h"
#include "platform/text/Money.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/TypeAhead.h"
#include "platform/widgets/SheetGrid.h"
#include "tests/support/HeldLock.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/SheetEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>

using namespace SheetColumn;
using namespace std::chrono_literals;

namespace {

// One key as the table spells it: → and ⏎ for Right and Return, ^x for
// Ctrl+x, any other character typed as itself.
void typeKey(const QString& key)
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    if (key == u"→")
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Right, QString(), Qt::NoModifier);
    else if (key == u"⏎")
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_Return, QStringLiteral("\r"), Qt::NoModifier);
    else if (key.startsWith(u'^'))
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key.at(1).toUpper().unicode()), QString(),
                            Qt::ControlModifier);
    else
        QTest::sendKeyEvent(QTest::Click, focus, Qt::Key(key.at(0).toUpper().unicode()), key, Qt::NoModifier);
}

QString cell(const char* field)
{
    const std::optional<Money> value =
        Money::fromDb(scalarOf(dbWork, QStringLiteral("select %1 from w明細 where 行番号 = 1").arg(QString::fromUtf8(field))));
    return value ? value->format({}) : QStringLiteral("null");
}

void withProduct(const Database& db)
{
    exec(db, QStringLiteral("insert into 商品マスタ (名称, 単位, 単価, 非課税) values ('ボルト', '本', 12500000, 0)"));
}

// The window active and ボルト typed into line 1's 品名; the sheet.
SheetGrid* nameTyped(const StartedOvrelta& s)
{
    s.window->activateWindow();
    if (!s.loaded || !QTest::qWaitForWindowActive(s.window))
        return nullptr;
    auto* grid = s.find<SheetGrid>("Grid明細");
    grid->setFocus();
    if (!grid->setCurrentRow(0) || !grid->setCurrentColumn(名称))
        return nullptr;
    for (const QChar c : QStringLiteral("ボルト"))
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    return grid;
}

// Enter commits 品名, which looks the product up; `typed` is queued behind it.
void typeDuringTheLookUp(const QString& typed)
{
    for (const QString& key : typed.split(u' ', Qt::SkipEmptyParts))
        QMetaObject::invokeMethod(qApp, [key] { typeKey(key); }, Qt::QueuedConnection);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

// The keys wait in the queue while the look-up waits 300 ms for another
// program's lock. False when the lock could not be taken.
bool typedDuringALockedLookUp(const StartedOvrelta& s, const QString& typed)
{
    HeldLock lock(s.folder.dataPath());
    if (!lock.isHeld())
        return false;
    lock.releaseAfter(300ms);
    typeDuringTheLookUp(typed);
    return true;
}

} // namespace

// Keys typed blind while the 品名 look-up waits for another program's lock
// reach the sheet after it, in order, in the cell that has the focus then;
// a run holding a key that cannot be kept is dropped whole, never in part.
class TestWindowKeysInOrder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void keysTypedDuringTheLookUp_data();
    void keysTypedDuringTheLookUp();
    void aKeyTypedBeforeABoxNeverAnswersIt();
    void aDroppedRunEndsAtThePause();
};

// The user's pause between two cases: a run dropped in one ends there.
void TestWindowKeysInOrder::cleanup()
{
    QTest::qWait(600);
}

void TestWindowKeysInOrder::keysTypedDuringTheLookUp_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<int>("column");

    QTest::newRow("nothing typed") << "" << "null" << "1250" << "null" << int(品種);
    QTest::newRow("on to 数量, 456") << "→ → 4 5 6 ⏎" << "456" << "1250" << "570000" << int(単位);
    QTest::newRow("数量 and then 単価 over the looked-up one")
        << "→ → 1 2 ⏎ → 3 0 0 ⏎" << "12" << "300" << "3600" << int(金額);
    QTest::newRow("a shortcut in the run drops all of it") << "→ → 4 ^c 5 6 ⏎" << "null" << "1250" << "null"
                                                            << int(品種);
}

void TestWindowKeysInOrder::keysTypedDuringTheLookUp()
{
    QFETCH(QString, typed);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);
    QFETCH(int, column);
    StartedOvrelta s(withProduct);
    SheetGrid* grid = nameTyped(s);
    QVERIFY(grid);

    QVERIFY(typedDuringALockedLookUp(s, typed));

    QTRY_VERIFY(!TypeAhead::pending());
    QCOMPARE(s.presenter.shown().size(), 0);
    QCOMPARE(cell("数量"), quantity);
    QCOMPARE(cell("単価"), price);
    QCOMPARE(cell("金額"), amount);
    QCOMPARE(grid->currentRow(), 0);
    QCOMPARE(grid->currentColumn(), column);
}

// The look-up fails for the lock held all along: Return typed meanwhile
// does not answer the failure box, which waits for the user; the keys reach
// the sheet after it.
void TestWindowKeysInOrder::aKeyTypedBeforeABoxNeverAnswersIt()
{
    StartedOvrelta s(withProduct);
    SheetGrid* grid = nameTyped(s);
    QVERIFY(grid);
    installMessageBoxes();
    setMessagePresenter(nullptr);

    HeldLock lock(s.folder.dataPath());
    QVERIFY(lock.isHeld());
    QString told;
    bool waited = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        QTest::qWait(100);
        waited = box->isVisible();
        told = box->text();
        lock.release();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    poll.start(10);
    typeDuringTheLookUp(QStringLiteral("→ → 7 ⏎"));

    QTRY_VERIFY(!TypeAhead::pending());
    QVERIFY(waited);
    QVERIFY2(told.contains(QStringLiteral("他のプログラムが使っています")), qPrintable(told));
    QCOMPARE(cell("数量"), QStringLiteral("7"));
    QCOMPARE(cell("単価"), QStringLiteral("null"));
    QCOMPARE(grid->currentColumn(), 単位);
}

// The keys typed right after a dropped run belong to it; after a pause the
// user types anew and is heard.
void TestWindowKeysInOrder::aDroppedRunEndsAtThePause()
{
    StartedOvrelta s(withProduct);
    SheetGrid* grid = nameTyped(s);
    QVERIFY(grid);
    QVERIFY(typedDuringALockedLookUp(s, QStringLiteral("→ → ^c")));
    QTRY_VERIFY(!TypeAhead::pending());
    QCOMPARE(grid->currentColumn(), 品種);

    for (const char* key : {"→", "→", "8", "⏎"})
        typeKey(QString::fromUtf8(key));
    QCOMPARE(cell("数量"), QStringLiteral("null"));
    QCOMPARE(grid->currentColumn(), 品種);

    QTest::qWait(600);
    for (const char* key : {"→", "→", "9", "⏎"})
        typeKey(QString::fromUtf8(key));
    QCOMPARE(cell("数量"), QStringLiteral("9"));
    QCOMPARE(grid->currentColumn(), 単位);
}

QTEST_MAIN(TestWindowKeysInOrder)
#include "tst_window_keysinorder.moc"
