/*
 * Drives each action that writes the data file, or that reads before it writes, while a HeldLock
 * holds the data or work file, and checks that the program waits for the lock once, tells it in
 * one エラー box naming the held file, and leaves stored rows as they were when the wait runs out.
 * Each row starts a prepared folder, then uses a ready overload to open windows and stage the
 * change before any lock is taken, since opening under the lock would be a read of its own. It
 * then queues Yes answers on the scripted presenter and clicks or runs the action inside the scope
 * that holds the lock. The totalLockWaitMs counter, read before and after, bounds the wait between
 * one budget and two, and BusyPanelsShown records which busy panel came up and after how many
 * boxes.
 */
#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "cover/CoverWindows.h"
#include "masters/MasterWindows.h"
#include "platform/db/LockWait.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "settings/SettingsWindows.h"
#include "tests/support/HeldLock.h"
#include "tests/support/LockedWindows.h"
#include "workspace/Ovrelta.h"
#include "workspace/SheetEntry.h"

#include <QDir>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <memory>
#include <optional>

namespace {

// Every action that writes the data file, each tried while another program
// holds it.
enum class Write {
    設定登録,
    コード登録,
    コード行削除,
    商品登録,
    商品削除,
    商品詳細登録,
    顧客登録,
    顧客削除,
    表紙登録,
    表紙削除,
    履歴削除,
    見積書登録,
    見積書削除,
    // Stands for the settings window's cmd初期化 button, which ready opens and returns unchanged.
    初期化,
};

// The other program lets go within the action's wait, or holds on past it.
enum class Release { Within, Past };

// A stored quotation besides the rows every locked test has, for the deletes.
void prepareWithQuotation(const Database& db)
{
    prepare(db);
    // Quotation 1 is the row that 履歴削除 checks in the history list and that 見積書削除 types into txtNo,
    // so both deletes have a stored row to remove.
    exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 消費税, 税抜計, 合計, 調整額) "
                            "values (1, '2024-05-01', '甲社', 0, 0, 0, 0)"));
}

// What the action asks before it writes (answered Yes) and the boxes it shows after a store.
struct Asked
{
    // Each counted question is answered Yes before the click, so the action goes on to write.
    int questions = 1;
    // Used only when the lock is let go within the wait; a held lock replaces these boxes with the
    // one error box.
    int afterwards = 0;
};

// Opens what the action needs and readies a change, before any lock is taken;
// returns the button that starts it and the boxes it shows.
std::pair<QAbstractButton*, Asked> ready(Write write, const StartedOvrelta& s)
{
    // A window that fails to open makes the row meaningless, so qFatal ends the whole run here
    // instead of letting a null widget reach a later click.
    const auto window = [&s](const char* button, const char* name) {
        QWidget* shown = openFromMain(s, button, QString::fromUtf8(name));
        if (!shown)
            qFatal("%s did not open", name);
        return shown;
    };
    const auto button = [](QWidget* in, const char* name) { return control<QAbstractButton>(in, QString::fromUtf8(name)); };
    switch (write) {
    case Write::設定登録: {
        QWidget* w = window("cmd設定", "Frm設定");
        control<TextField>(w, QStringLiteral("txt自社名"))->setText(QStringLiteral("新ロック商事"));
        return {button(w, "cmd登録"), {1, 1}};
    }
    case Write::コード登録: {
        QWidget* w = window("cmdコード表", "Frmコード");
        // Work-file tables are changed directly, so the store has a difference to carry over to
        // the data file without typing into the grid.
        exec(dbWork, QStringLiteral("update wコードマスタ set sname = '缶' where code = '04'"));
        return {button(w, "cmd登録"), {1, 1}};
    }
    case Write::コード行削除: {
        QWidget* w = window("cmdコード表", "Frmコード");
        // Marks one code row as checked, which is what cmd行削除 deletes.
        exec(dbWork, QStringLiteral("update wコードマスタ set チェック = 1 where code = '02'"));
        return {button(w, "cmd行削除"), {1, 0}};
    }
    case Write::商品登録: {
        QWidget* w = window("cmd商品", "Frm商品情報");
        exec(dbWork, QStringLiteral("update w商品マスタ set 単価 = 150"));
        return {button(w, "cmd登録"), {1, 0}};
    }
    case Write::商品削除: {
        QWidget* w = window("cmd商品", "Frm商品情報");
        exec(dbWork, QStringLiteral("update w商品マスタ set チェック = 1"));
        return {button(w, "cmd削除"), {1, 0}};
    }
    case Write::商品詳細登録: {
        QWidget* w = window("cmd商品", "Frm商品情報");
        // cmd詳細 opens the detail part of the card, where txt名称 lives and cmd詳細登録 stores it.
        QTest::mouseClick(button(w, "cmd詳細"), Qt::LeftButton);
        control<TextField>(w, QStringLiteral("txt名称"))->setText(QStringLiteral("ナット"));
        return {button(w, "cmd詳細登録"), {1, 0}};
    }
    case Write::顧客登録: {
        QWidget* w = window("cmd顧客", "Frm顧客情報");
        exec(dbWork, QStringLiteral("update w顧客マスタ set 顧客情報 = '大阪府'"));
        return {button(w, "cmd登録"), {1, 0}};
    }
    case Write::顧客削除: {
        QWidget* w = window("cmd顧客", "Frm顧客情報");
        exec(dbWork, QStringLiteral("update w顧客マスタ set チェック = 1"));
        return {button(w, "cmd削除"), {1, 0}};
    }
    case Write::表紙登録: {
        QWidget* w = window("cmd表紙編集", "Frm表紙");
        // The first cmd登録 only brings up the name entry; cmd登録実行 is the click that writes.
        QTest::mouseClick(button(w, "cmd登録"), Qt::LeftButton);
        control<TextField>(w, QStringLiteral("txtテンプレート名"))->setText(QStringLiteral("新表紙"));
        return {button(w, "cmd登録実行"), {1, 0}};
    }
    case Write::表紙削除: {
        QWidget* w = window("cmd表紙編集", "Frm表紙");
        // The template list is read, its first row chosen and loaded, so cmd削除 has a template to
        // delete.
        QTest::mouseClick(button(w, "cmd読込"), Qt::LeftButton);
        control<SheetGrid>(w, QStringLiteral("Grid印プレート名"))->setCurrentRow(0);
        QTest::mouseClick(button(w, "cmdテンプレート選択"), Qt::LeftButton);
        return {button(w, "cmd削除"), {1, 0}};
    }
    case Write::履歴削除:
        // Fills the main window's history list first; only then does the work-file check on
        // quotation 1 mark a row that cmd履歴削除 acts on.
        QTest::mouseClick(s.find<QPushButton>("cmd読込"), Qt::LeftButton);
        exec(dbWork, QStringLiteral("update w履歴リスト set チェック = 1 where 伝票番号 = 1"));
        return {s.find<QPushButton>("cmd履歴削除"), {1, 0}};
    case Write::見積書登録:
        s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("乙社"));
        return {s.find<QPushButton>("cmd登録"), {1, 1}};
    case Write::見積書削除:
        s.find<TextField>("txtNo")->setText(QStringLiteral("1"));
        return {s.find<QPushButton>("cmd削除"), {1, 0}};
    case Write::初期化:
        // 初期化 needs no staged change: the open settings window's button is returned as it is.
        return {button(window("cmd設定", "Frm設定"), "cmd初期化"), {1, 1}};
    }
    // Reached only for a value outside the enum; the caller's QVERIFY(start) then fails on the
    // null button.
    return {};
}

// An action of the main window or the product card that reads before it
// writes, or writes the work file.
enum class Act {
    次の見積書,
    前の見積書,
    番号をTab,
    番号をEnter,
    履歴の見積書,
    明細の品種,
    商品詳細の品種,
    支払条件,
    クリア,
    見積書登録,
};

// Six stored quotations of four lines each; the third is on screen before the lock.
void prepareQuotations(const Database& db)
{
    prepare(db);
    // Each header carries four lines of 250000, so 4 × 250000 = 1000000 untaxed, 100000 tax and
    // 1100000 total, matching the header's own figures.
    for (int number = 1; number <= 6; ++number) {
        exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 消費税, 税抜計, 合計, 調整額, 見積金額) "
                                "values (?, '2024-05-01', ?, 100000, 1000000, 1100000, 0, 1100000)"),
             {number, QStringLiteral("客%1").arg(number)});
        for (int line = 0; line < 4; ++line)
            exec(db, QStringLiteral("insert into 見積書 (伝票番号, 伝票区分, 行番号, 名称, 数量, 単価, 金額) "
                                    "values (?, 1, ?, ?, 1, 250000, 250000)"),
                 {number, line, QStringLiteral("品%1-%2").arg(number).arg(line + 1)});
    }
}

// A stored quotation's customer, total and lines as one text.
QString storedQuotation(int number)
{
    // The result reads like 客1/1100000/ followed by the four line names joined by commas; a number
    // with no header gives an empty text.
    return columnValues(dbData,
                        QStringLiteral("select 顧客名 || '/' || 合計 || '/' || (select group_concat(名称) from 見積書 "
                                       "where 伝票番号 = ?) from 見積書ヘッダ where 伝票番号 = ?"),
                        {number, number})
        .join(QLatin1Char(';'));
}

// Readies `act` before any lock is taken; returns what runs it.
std::function<void()> ready(Act act, StartedOvrelta& s)
{
    // Key clicks from QTest go to the active window, so the main window is made active before any
    // field is typed into.
    QApplication::setActiveWindow(s.window);
    auto* no = s.find<TextField>("txtNo");
    // Builds a runner instead of typing now, so the number 4 is typed and the field left only once
    // the lock is held.
    const auto typeNumber = [no](Qt::Key leave) {
        return [no, leave] {
            no->setFocus();
            no->selectAll();
            QTest::keyClicks(no, QStringLiteral("4"));
            QTest::keyClick(no, leave);
        };
    };
    switch (act) {
    case Act::次の見積書:
        return [&s] { QTest::mouseClick(s.find<QAbstractButton>("cmdNext"), Qt::LeftButton); };
    case Act::前の見積書:
        return [&s] { QTest::mouseClick(s.find<QAbstractButton>("cmdBef"), Qt::LeftButton); };
    case Act::番号をTab:
        return typeNumber(Qt::Key_Tab);
    case Act::番号をEnter:
        return typeNumber(Qt::Key_Return);
    case Act::履歴の見積書: {
        // The history list sits on the second tab; the row whose second column holds 4 is
        // selected, the last such row winning if several match.
        s.find<TabControl>("Tab1")->setCurrentIndex(1);
        QTest::mouseClick(s.find<QPushButton>("cmd読込"), Qt::LeftButton);
        auto* list = s.find<SheetGrid>("Grid履歴リスト");
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->value(row, 1).toInt() == 4)
                list->setCurrentRow(row);
        return [&s] { QTest::mouseClick(s.find<QPushButton>("cmd見積書"), Qt::LeftButton); };
    }
    case Act::明細の品種:
        return [&s] {
            auto* grid = s.find<SheetGrid>("Grid明細");
            grid->setFocus();
            // Both setters must succeed before typing, so a grid that refuses row 5 or the 品種
            // column types nothing rather than into the wrong cell.
            if (grid->setCurrentRow(5) && grid->setCurrentColumn(SheetColumn::品種)) {
                type(QStringLiteral("新品種"));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            }
        };
    case Act::商品詳細の品種: {
        QWidget* w = openFromMain(s, "cmd商品", QStringLiteral("Frm商品情報"));
        if (!w)
            qFatal("Frm商品情報 did not open");
        QTest::mouseClick(control<QAbstractButton>(w, QStringLiteral("cmd詳細")), Qt::LeftButton);
        auto* kind = control<EditableCombo>(w, QStringLiteral("cmb品種"));
        kind->setFocus();
        kind->setText(QStringLiteral("新品種"));
        // Return goes to whichever widget has focus at run time, falling back to the combo itself
        // when none has.
        return [kind] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : kind, Qt::Key_Return); };
    }
    case Act::支払条件: {
        auto* term = s.find<EditableCombo>("cmb支払条件");
        term->setFocus();
        term->setText(QStringLiteral("新条件"));
        return [term] { QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : term, Qt::Key_Return); };
    }
    case Act::クリア:
        // A customer added by another tool, whose reading key is not written yet.
        exec(dbData, QStringLiteral("insert into 顧客マスタ (顧客名, ふりがな) values ('丙社', 'へいしゃ')"));
        // The update clears かなキー after the insert, so the new customer lacks the key whatever the
        // insert filled in, and クリア has one to write.
        exec(dbData, QStringLiteral("update 顧客マスタ set かなキー = null where 顧客名 = '丙社'"));
        return [&s] { QTest::mouseClick(s.find<QPushButton>("cmdクリア"), Qt::LeftButton); };
    case Act::見積書登録:
        s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("乙社"));
        return [&s] {
            // This Yes answers the store's question; the test body has already queued one for the
            // error box.
            s.presenter.expect(true);
            QTest::mouseClick(s.find<QPushButton>("cmd登録"), Qt::LeftButton);
        };
    }
    // Reached only for a value outside the enum; calling the empty function would throw.
    return {};
}

int errorBoxes(const ScriptedPresenter& presenter)
{
    // Counts only boxes titled エラー, so questions and 登録完了 boxes shown on the way do not count as
    // failures.
    int errors = 0;
    for (const MessageBoxRequest& box : presenter.shown())
        errors += box.title == u"エラー" ? 1 : 0;
    return errors;
}

} // namespace

class TestWindowLockedWrites : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void aWriteWaitsForTheLockOnce_data();
    void aWriteWaitsForTheLockOnce();
    void aLockDuringTheCompletionBoxIsWaitedForOnce_data();
    void aLockDuringTheCompletionBoxIsWaitedForOnce();
    void informationUnderALockIsWaitedForOnce();
    void aReadBeforeAWriteWaitsOnceAndNothingUnreadIsStored_data();
    void aReadBeforeAWriteWaitsOnceAndNothingUnreadIsStored();
};

void TestWindowLockedWrites::initTestCase()
{
    // Windows may close during a row without ending the application, and the short tried wait
    // keeps each held-lock row quick.
    QApplication::setQuitOnLastWindowClosed(false);
    setLockWaitMs(kTriedLockWaitMs);
    registerMasterWindows();
    registerSettingsWindows();
    registerCoverWindows();
}

void TestWindowLockedWrites::aWriteWaitsForTheLockOnce_data()
{
    QTest::addColumn<Write>("write");
    QTest::addColumn<LockKind>("kind");
    QTest::addColumn<Release>("release");
    // Fourteen writes, each with two lock kinds and two releases, give 56 rows.
    const std::pair<Write, const char*> writes[] = {
        {Write::設定登録, "設定 登録"},       {Write::コード登録, "コード 登録"},
        {Write::コード行削除, "コード 行削除"}, {Write::商品登録, "商品 登録"},
        {Write::商品削除, "商品 削除"},       {Write::商品詳細登録, "商品 詳細登録"},
        {Write::顧客登録, "顧客 登録"},       {Write::顧客削除, "顧客 削除"},
        {Write::表紙登録, "表紙 登録"},       {Write::表紙削除, "表紙 削除"},
        {Write::履歴削除, "履歴 削除"},       {Write::見積書登録, "見積書 登録"},
        {Write::見積書削除, "見積書 削除"},   {Write::初期化, "設定 初期化"},
    };
    for (const auto& [write, name] : writes) {
        for (const auto& [kind, how] : {std::pair(LockKind::Immediate, "immediate"),
                                        std::pair(LockKind::Exclusive, "exclusive")}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 lock let go").arg(QString::fromUtf8(name), how)))
                << write << kind << Release::Within;
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 lock held").arg(QString::fromUtf8(name), how)))
                << write << kind << Release::Past;
        }
    }
}

// Another program's write in progress (BEGIN IMMEDIATE) or its whole-file
// lock (BEGIN EXCLUSIVE) is waited for once: let go within the wait, the
// action goes through; held past it, the action tells it in one box and the
// data file is as it was.
void TestWindowLockedWrites::aWriteWaitsForTheLockOnce()
{
    QFETCH(Write, write);
    QFETCH(LockKind, kind);
    QFETCH(Release, release);

    StartedOvrelta s(prepareWithQuotation);
    QVERIFY(s.loaded);
    const QString path = s.folder.dataPath();
    const auto [start, asked] = ready(write, s);
    QVERIFY(start);
    QCOMPARE(s.presenter.shown().size(), 0);
    const QStringList before = dataFileRows(path);

    for (int i = 0; i < asked.questions; ++i)
        s.presenter.expect(true);
    // A held lock swaps the boxes after a store for one error box; for 設定登録 that is one question
    // plus one completion box let go, or one question plus one error held.
    const int after = release == Release::Within ? asked.afterwards : 1;
    for (int i = 0; i < after; ++i)
        s.presenter.expect(true);
    // The counter is a running total, so only the difference across the click belongs to this row.
    const qint64 waitedBefore = totalLockWaitMs();
    {
        HeldLock lock(path, kind);
        QVERIFY(lock.isHeld());
        // A quarter of the budget lets go well inside it: with a 400 ms wait the lock ends at 100
        // ms.
        if (release == Release::Within)
            lock.releaseAfter(std::chrono::milliseconds(lockWaitMs() / 4));
        // The click returns before the scope ends, so in Past rows the lock is still held through
        // the whole action.
        QTest::mouseClick(start, Qt::LeftButton);
    }
    const qint64 waited = totalLockWaitMs() - waitedBefore;

    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.pending(), 0);
    // One wait, however many statements met the lock: two would take two budgets.
    QVERIFY2(waited < 2 * lockWaitMs(), qPrintable(QString::number(waited)));
    if (release == Release::Within) {
        QCOMPARE(errorBoxes(s.presenter), 0);
        // Any changed row shows the write went through once the lock was let go.
        QVERIFY(dataFileRows(path) != before);
    } else {
        QCOMPARE(errorBoxes(s.presenter), 1);
        QVERIFY2(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")),
                 qPrintable(s.presenter.last().text));
        QVERIFY(s.presenter.last().text.contains(QDir::toNativeSeparators(path)));
        // The error box names the held file in native separators, and no row of the data file may
        // differ.
        QCOMPARE(dataFileRows(path), before);
    }
}

void TestWindowLockedWrites::aLockDuringTheCompletionBoxIsWaitedForOnce_data()
{
    QTest::addColumn<bool>("settings");
    // Both rows store first; the lock starts at the completion box and meets what runs after it.
    QTest::newRow("見積書 登録, then the clearing") << false;
    QTest::newRow("設定 登録, then the settings read again") << true;
}

// A lock that begins while 登録完了 stands meets the reads that follow the
// store: they wait once in all, under the busy panel, and the lock is told in
// one box.
void TestWindowLockedWrites::aLockDuringTheCompletionBoxIsWaitedForOnce()
{
    QFETCH(bool, settings);
    StartedOvrelta s(prepare);
    const QString path = s.folder.dataPath();
    QWidget* window = s.window;
    if (settings) {
        window = openFromMain(s, "cmd設定", QStringLiteral("Frm設定"));
        QVERIFY(window);
        control<TextField>(window, QStringLiteral("txt自社名"))->setText(QStringLiteral("新ロック商事"));
    } else {
        s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("乙社"));
    }
    // Declared outside the callback so the lock taken there outlives the box and can be checked
    // and released afterwards.
    std::unique_ptr<HeldLock> lock;
    s.presenter.onShown([&](const MessageBoxRequest& box) {
        if (box.title == u"登録完了")
            lock = std::make_unique<HeldLock>(path);
    });
    // The settings window and the main window raise different busy panels, chosen here by object
    // name.
    const BusyPanelsShown panels(s.presenter, settings ? QStringLiteral("busyPanel") : QStringLiteral("CnEntryMsg"));
    // Three Yes answers: the store's question, the 登録完了 box and the error box from the reads after
    // it.
    s.presenter.expect(true);
    s.presenter.expect(true);
    s.presenter.expect(true);
    const qint64 waitedBefore = totalLockWaitMs();
    QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd登録")), Qt::LeftButton);
    const qint64 waited = totalLockWaitMs() - waitedBefore;
    QVERIFY(lock && lock->isHeld());
    // Releasing before the checks lets the later re-read in the settings branch succeed.
    lock.reset();

    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.shown().size(), 3);
    QCOMPARE(s.presenter.shown().at(1).title, QStringLiteral("登録完了"));
    QCOMPARE(s.presenter.last().title, QStringLiteral("エラー"));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
    // At least one full budget was spent, yet less than two, so the reads after the store shared
    // one wait.
    QVERIFY2(waited >= lockWaitMs() && waited < 2 * lockWaitMs(), qPrintable(QString::number(waited)));
    // The store's panel comes after the question, the read's panel after the question and the
    // completion box.
    QCOMPARE(panels.shown, QStringList({QStringLiteral("登録中です････ after 1 boxes"),
                                        QStringLiteral("読込中です･･･ after 2 boxes")}));
    if (settings) {
        // The stored settings reach the live ones only by a read, which failed.
        QCOMPARE(liveSettings().cfg自社名, QStringLiteral("ロック商事"));
        // The store itself committed before the lock began, so the data file holds the new name.
        QCOMPARE(columnValues(dbData, QStringLiteral("select 自社名 from 自社情報")),
                 QStringList{QStringLiteral("新ロック商事")});
        // The next click in the window, even on 登録 that the failed read
        // left without effect, reads again, the live settings too.
        auto* store = control<QPushButton>(window, QStringLiteral("cmd登録"));
        // The failed read leaves 登録 disabled; the click still reaches the window and starts the
        // read again.
        QVERIFY(!store->isEnabled());
        QTest::mouseClick(store, Qt::LeftButton);
        // QTRY_VERIFY spins the event loop until the re-read enables 登録, then the live name
        // follows the stored one without another box.
        QTRY_VERIFY(store->isEnabled());
        QCOMPARE(liveSettings().cfg自社名, QStringLiteral("新ロック商事"));
        QCOMPARE(s.presenter.shown().size(), 3);
    } else {
        // Only the new quotation is in 見積書ヘッダ: the store stood even though the clearing after it
        // failed.
        QCOMPARE(columnValues(dbData, QStringLiteral("select 顧客名 from 見積書ヘッダ")),
                 QStringList{QStringLiteral("乙社")});
    }
}

// 情報 reads the settings once under the busy panel: a lock is waited for
// once and told in one box, and no live setting changes.
void TestWindowLockedWrites::informationUnderALockIsWaitedForOnce()
{
    StartedOvrelta s(prepare);
    QWidget* window = openFromMain(s, "cmd設定", QStringLiteral("Frm設定"));
    QVERIFY(window);
    // Copied before the lock so the live values can be compared after the failed read.
    const CompanySettings live = liveSettings();
    const BusyPanelsShown panels(s.presenter);
    // The only Yes queued is for the error box, and the panel's 0 boxes shows 情報 asks nothing
    // before reading.
    s.presenter.expect(true);
    const qint64 waitedBefore = totalLockWaitMs();
    {
        HeldLock lock(s.folder.dataPath());
        QVERIFY(lock.isHeld());
        QTest::mouseClick(control<QPushButton>(window, QStringLiteral("cmd情報")), Qt::LeftButton);
    }
    const qint64 waited = totalLockWaitMs() - waitedBefore;
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.shown().size(), 1);
    QVERIFY(s.presenter.last().text.startsWith(QStringLiteral("設定を読込できませんでした。")));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
    QVERIFY2(waited >= lockWaitMs() && waited < 2 * lockWaitMs(), qPrintable(QString::number(waited)));
    QCOMPARE(panels.shown, QStringList{QStringLiteral("読込中です･･･ after 0 boxes")});
    QCOMPARE(liveSettings().flg税計算, live.flg税計算);
    QCOMPARE(liveSettings().cfg自社名, live.cfg自社名);
}

void TestWindowLockedWrites::aReadBeforeAWriteWaitsOnceAndNothingUnreadIsStored_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<LockKind>("kind");
    QTest::addColumn<bool>("workFile");
    QTest::addColumn<QString>("told");
    // Each told text is the start the error box must have; the last two rows lock the work file in
    // place of the data file.
    const QString recall = QStringLiteral("見積書を読込");
    const QString code = QStringLiteral("品種「新品種」をコード表に登録");
    QTest::newRow("→") << Act::次の見積書 << LockKind::Exclusive << false << recall;
    QTest::newRow("←") << Act::前の見積書 << LockKind::Exclusive << false << recall;
    QTest::newRow("number left with Tab") << Act::番号をTab << LockKind::Exclusive << false << recall;
    QTest::newRow("number left with Enter") << Act::番号をEnter << LockKind::Exclusive << false << recall;
    QTest::newRow("履歴 見積書") << Act::履歴の見積書 << LockKind::Exclusive << false << recall;
    // The kind entries are tried under both lock kinds, the other reads under EXCLUSIVE only.
    for (const auto& [kind, how] : {std::pair(LockKind::Immediate, "immediate"), std::pair(LockKind::Exclusive, "exclusive")}) {
        QTest::newRow(qPrintable(QStringLiteral("明細 品種, %1 lock").arg(how)))
            << Act::明細の品種 << kind << false << code;
        QTest::newRow(qPrintable(QStringLiteral("商品詳細 品種, %1 lock").arg(how)))
            << Act::商品詳細の品種 << kind << false << code;
    }
    QTest::newRow("支払条件 left") << Act::支払条件 << LockKind::Exclusive << false
                                << QStringLiteral("支払条件「新条件」をコード表に登録");
    QTest::newRow("クリア with unwritten reading keys") << Act::クリア << LockKind::Immediate << false
                                                 << QStringLiteral("顧客の読みの整理が");
    QTest::newRow("→, the work file locked") << Act::次の見積書 << LockKind::Exclusive << true
                                               << QStringLiteral("明細行を消去");
    QTest::newRow("見積書 登録, the work file locked") << Act::見積書登録 << LockKind::Exclusive << true
                                                   << QStringLiteral("見積書を登録");
}

// A lock held past the wait by another program, met by an action that reads
// before it writes or that writes the work file: the action waits once under
// the busy panel and tells the lock in one box naming the file held; the
// data file is as it was, and a 登録 once the lock has ended stores nothing
// over a stored quotation that was not read onto the screen.
void TestWindowLockedWrites::aReadBeforeAWriteWaitsOnceAndNothingUnreadIsStored()
{
    QFETCH(Act, act);
    QFETCH(LockKind, kind);
    QFETCH(bool, workFile);
    QFETCH(QString, told);

    StartedOvrelta s(prepareQuotations);
    QVERIFY(s.loaded);
    const QString path = s.folder.dataPath();
    QApplication::setActiveWindow(s.window);
    // Quotation 3 is read onto the screen before the lock, and its customer 客3 confirms the read.
    s.recall(3);
    QCOMPARE(s.find<EditableCombo>("cmb顧客名")->text(), QStringLiteral("客3"));
    const std::function<void()> run = ready(act, s);
    QCOMPARE(s.presenter.shown().size(), 0);
    const QStringList before = dataFileRows(path);

    // This Yes is for the one error box; 見積書登録 queues its own question in its runner.
    s.presenter.expect(true);
    // Kept in an optional so recording ends once its one panel is checked, before the follow-up
    // store.
    std::optional<BusyPanelsShown> panels;
    panels.emplace(s.presenter, act == Act::商品詳細の品種 ? QStringLiteral("CnSyohinMsg") : QStringLiteral("CnEntryMsg"));
    const qint64 waitedBefore = totalLockWaitMs();
    {
        // The lock is taken on whichever file the row names, and the runner is called while it is
        // held.
        HeldLock lock(workFile ? s.folder.workPath() : path, kind);
        QVERIFY(lock.isHeld());
        run();
    }
    const qint64 waited = totalLockWaitMs() - waitedBefore;
    QCOMPARE(dataFileRows(path), before);
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(s.presenter.pending(), 0);
    QCOMPARE(errorBoxes(s.presenter), 1);
    const QString text = s.presenter.last().text;
    QVERIFY2(text.startsWith(told) && text.contains(QStringLiteral("他のプログラムが使っています")), qPrintable(text));
    QVERIFY2(text.contains(QDir::toNativeSeparators(workFile ? s.folder.workPath() : path)), qPrintable(text));
    // The box must name only the file that was locked, never the other one.
    QVERIFY2(!text.contains(QDir::toNativeSeparators(workFile ? path : s.folder.workPath())), qPrintable(text));
    QVERIFY2(waited >= lockWaitMs() && waited < 2 * lockWaitMs(), qPrintable(QString::number(waited)));
    QCOMPARE(panels->shown.size(), 1);
    panels.reset();

    // Once the lock has ended, a quotation typed on what the screen shows:
    // only a quotation read onto the screen may be stored over.
    QApplication::setActiveWindow(s.window);
    // The navigation acts tried to read another quotation and failed, so every stored one, 3
    // included, must stay; the rest leave 3 on screen as read, so 3 may be stored over and is left
    // out.
    const bool threeOnScreen = act != Act::次の見積書 && act != Act::前の見積書 && act != Act::番号をTab
        && act != Act::番号をEnter && act != Act::履歴の見積書;
    QStringList stored;
    for (int number = 1; number <= 6; ++number)
        if (!threeOnScreen || number != 3)
            stored << storedQuotation(number);
    s.find<EditableCombo>("cmb顧客名")->setText(QStringLiteral("乙社"));
    // Clearing drops the boxes from the locked attempt, so errorBoxes counts only what this store
    // shows.
    s.presenter.clear();
    // Two Yes answers: the store's question and the box shown after it.
    s.presenter.expect(true);
    s.presenter.expect(true);
    QTest::mouseClick(s.find<QPushButton>("cmd登録"), Qt::LeftButton);
    QCOMPARE(s.presenter.unexpected(), 0);
    QCOMPARE(errorBoxes(s.presenter), 0);
    QStringList after;
    for (int number = 1; number <= 6; ++number)
        if (!threeOnScreen || number != 3)
            after << storedQuotation(number);
    // Every quotation that was not read onto the screen must hold its customer, total and lines as
    // before.
    QCOMPARE(after, stored);
}

QTEST_MAIN(TestWindowLockedWrites)
#include "tst_window_lockedwrites.moc"
