/*
 * Drives the quotation window through its real widgets to test storing, recalling, stepping
 * between numbers and deleting, checking both the dialogs raised and the rows left in the data
 * database. Each test builds a Window fixture, optionally seeding the data database through the
 * prepare callback before the window starts. It queues one answer per expected dialog on the
 * scripted presenter before clicking, and at the end checks unexpected() to confirm no dialog went
 * unplanned. Workspace lines are edited with SQL in dbWork and the grid model refreshed so the
 * window sees them. An OnShow hook records the busy panel's message each time it appears, so tests
 * can tell which phases ran under it.
 */
#include "platform/ui/TypeAhead.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/PictureButton.h"
#include "platform/widgets/SheetGrid.h"
#include "platform/widgets/TextField.h"
#include "platform/widgets/WorkTableModel.h"
#include "tests/support/OvreltaFixture.h"
#include "workspace/OvreltaSheet.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>

namespace {

// Converts whole units into the form the database stores, so expected column values can be
// compared with what the window writes.
QVariant yen(qint64 units)
{
    return Money::fromUnits(units).toDb();
}

// A stored quotation of `lines` named lines.
void storeQuotation(const Database& db, int number, const QString& customer, int lines)
{
    // The subject is derived from the number, for example 件名5 for quotation 5, so a test can tell
    // which quotation a recall brought back.
    exec(db, QStringLiteral("insert into 見積書ヘッダ (伝票番号, 日付, 顧客名, 件名, 消費税, 税抜計, 合計, 調整額) "
                            "values (?, '2024-05-01', ?, ?, 0, 0, 0, 0)"),
         {number, customer, QStringLiteral("件名%1").arg(number)});
    // Lines are numbered from 0 and named 品N-k; storeQuotation(db, 5, ..., 2) writes 品5-0 and
    // 品5-1.
    for (int k = 0; k < lines; ++k)
        exec(db, QStringLiteral("insert into 見積書 (伝票番号, 顧客名, 日付, 行番号, 伝票区分, 名称, 非課税, 小計) "
                                "values (?, ?, '2024-05-01', ?, 1, ?, 0, 0)"),
             {number, customer, k, QStringLiteral("品%1-%2").arg(number).arg(k)});
}

// The table and condition are spliced into the SQL text and only values are bound; a condition of
// "1" counts every row.
int count(const QString& table, const QString& where, const QVariantList& values = {})
{
    return scalarOf(dbData, QStringLiteral("select count(*) from %1 where %2").arg(table, where), values).toInt();
}

// Gives the titles of the dialogs shown so far, in the order they appeared.
QStringList titles(const ScriptedPresenter& presenter)
{
    QStringList out;
    for (const MessageBoxRequest& r : presenter.shown())
        out << r.title;
    return out;
}

// Starts the application on the prepared data and waits for the main window to become active,
// because recalls on focus-out and Enter navigation need real focus changes; if it never becomes
// active the run stops with qFatal.
struct Window : StartedOvrelta
{
    explicit Window(const std::function<void(const Database&)>& prepare = {})
        : StartedOvrelta(prepare), busy(find<QWidget>("CnEntryMsg"), [this] {
              busyTexts << find<QLabel>("EntryMsg")->text();
          })
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qFatal("the main window did not become active");
    }

    TextField* txtNo() const { return find<TextField>("txtNo"); }
    EditableCombo* customer() const { return find<EditableCombo>("cmb顧客名"); }
    TextField* subject() const { return find<TextField>("txt件名"); }

    // Types into txtNo as a user does, replacing its text, and leaves the field.
    void typeNumber(const QString& text)
    {
        // selectAll makes the typed text replace what is there, rather than being added to it.
        txtNo()->setFocus();
        txtNo()->selectAll();
        // keyClicks with an empty string types nothing, so Delete is what empties the selected
        // text.
        if (text.isEmpty())
            QTest::keyClick(txtNo(), Qt::Key_Delete);
        QTest::keyClicks(txtNo(), text);
        // Moving focus to the subject is how the test leaves txtNo, which is when the window acts
        // on the number.
        subject()->setFocus();
    }

    // A real mouse click, so a disabled or covered button does not respond, unlike a call to
    // click().
    void click(const char* button) { QTest::mouseClick(find<QAbstractButton>(button), Qt::LeftButton); }

    QStringList busyTexts;
    OnShow busy;
};

} // namespace

class TestWindowStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storeThenRecallThroughTheControls();
    void aRowNotYetWrittenIsStored();
    void leavingTheNumberRecallsOnlyAnotherNumber();
    void stepping_data();
    void stepping();
    void nothingStoredWithoutConsent_data();
    void nothingStoredWithoutConsent();
    void failedStoreKeepsScreenAndStoredVersion();
    void anEmptyTotalOverAmountsIsRefused();
    void anEmptyTotalOverUnreadLinesIsRefused();
    void aLockedDataFileIsToldUnderTheBusyPanel();
    void aSecondClickDuringAStoreIsIgnored();
    void deleting_data();
    void deleting();
};

void TestWindowStore::storeThenRecallThroughTheControls()
{
    // With the highest number set to 41, the window proposes 42 on start.
    Window s([](const Database& db) { exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 41")); });
    QVERIFY(s.loaded);
    QCOMPARE(s.txtNo()->text(), QStringLiteral("42"));

    // A new number is begun by typing it: nothing stored under it, the screen is cleared.
    s.typeNumber(QStringLiteral("1,234"));
    // Nothing is stored under 1234, so no dialog is raised and the screen is just cleared.
    QCOMPARE(s.presenter.shown().size(), 0);
    // Only the reading phase has run so far, under the panel once.
    QCOMPARE(s.busyTexts, QStringList({QStringLiteral("読込中です･･･")}));

    // The apostrophe here and the double quotes in the subject check that quoting characters are
    // stored and read back unchanged.
    const QString customer = QStringLiteral("O'Brien 商店");
    s.find<DateEdit>("dt日付")->setDate(QDate(2024, 3, 31));
    s.customer()->setText(customer);
    // The CRLF must survive the round trip through storage.
    s.find<MemoField>("txt顧客情報")->setText(QStringLiteral("〒100-0001\r\n東京都千代田区"));
    s.find<EditableCombo>("cmb敬称")->setText(QStringLiteral("御中"));
    s.subject()->setText(QStringLiteral("倉庫棚 \"A\" 改修"));
    s.find<EditableCombo>("cmb有効期限")->setText(QStringLiteral("1ヶ月"));
    s.find<EditableCombo>("cmb受渡場所")->setText(QStringLiteral("貴社倉庫"));
    s.find<MemoField>("txtメモ")->setText(QStringLiteral("午前中"));
    s.find<NumberEdit>("num税抜計")->setValue(Money::fromUnits(3000));
    // The tax is given as a raw amount; the stored row is expected to hold yen(300), so a raw
    // 3000000 equals 300 units.
    s.find<NumberEdit>("num消費税")->setValue(Money::fromRaw(3000000));
    s.find<NumberEdit>("num合計")->setValue(Money::fromUnits(3300));
    s.find<NumberEdit>("num調整額")->setValue(Money::fromUnits(-300));
    s.find<NumberEdit>("num見積金額")->setValue(Money::fromUnits(3000));
    s.find<TextField>("txt印鑑(1)")->setText(QString());
    s.find<TextField>("txt印鑑(2)")->setText(QStringLiteral("部長"));
    // Line 2 is blank and line 3 a subtotal: both are stored in place.
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'ボルト', 数量 = ?, 単価 = ?, 金額 = ? where 行番号 = 1"),
         {yen(3), yen(1000), yen(3000)});
    // The leading space in ' 小 計' is expected to be gone once stored and recalled, giving '小 計';
    // 小計 = 1 marks the subtotal and is read back from grid column 10.
    exec(dbWork, QStringLiteral("update w明細 set 名称 = ' 小 計', 金額 = ?, 小計 = 1 where 行番号 = 3"), {yen(3000)});
    // The model must reread w明細 after the direct SQL, or the window would store the lines it
    // already held.
    refresh(*s.find<WorkTableModel>("wkDat"));

    // One answer for the confirmation and one for the completion notice.
    s.presenter.expect(true);
    s.presenter.expect(true);
    s.click("cmd登録");
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("登録の確認"), QStringLiteral("登録完了")}));
    QCOMPARE(s.presenter.shown()[0].text, QStringLiteral(" O'Brien 商店 を登録します。よろしいですか"));
    QCOMPARE(s.presenter.last().text, QStringLiteral(" O'Brien 商店 を登録しました。"));
    // The store, then the clearing after it, each under the panel.
    QCOMPARE(s.busyTexts.mid(s.busyTexts.size() - 2),
             QStringList({QStringLiteral("登録中です････"), QStringLiteral("読込中です･･･")}));
    // The panel is hidden again once the store and the clearing are done.
    QVERIFY(!s.find<QWidget>("CnEntryMsg")->isVisible());

    // Stored under the parsed number; the workspace is cleared with the next number.
    QCOMPARE(columnValues(dbData, QStringLiteral("select 顧客名 || '|' || 日付 || '|' || 件名 || '|' || 敬称 || '|' || "
                                           "coalesce(支払条件, '<null>') || '|' || 印鑑2 || '|' || 税抜計 || '|' || "
                                           "消費税 || '|' || 合計 || '|' || 調整額 || '|' || 見積金額 "
                                           "from 見積書ヘッダ")),
             QStringList({QStringLiteral("O'Brien 商店|2024-03-31|倉庫棚 \"A\" 改修|御中|<null>||%1|%2|%3|%4|%5")
                              .arg(yen(3000).toString(), yen(300).toString(), yen(3300).toString(),
                                   yen(-300).toString(), yen(3000).toString())}));
    // SQLite's || yields NULL if any part is NULL, so columns that may be NULL are wrapped in
    // coalesce. Workspace rows 1 to 3 are stored as 0 to 2, and the blank row 2 is kept with no
    // name.
    QCOMPARE(columnValues(dbData, QStringLiteral("select 伝票番号 || ':' || 行番号 || ':' || coalesce(名称, '<null>') "
                                           "from 見積書 order by 行番号")),
             QStringList({QStringLiteral("1234:0:ボルト"), QStringLiteral("1234:1:<null>"),
                          QStringLiteral("1234:2:小 計")}));
    // The next number follows the parsed stored number: "1,234" gives 1234, and the screen moves
    // on to 1235, not to 43.
    QCOMPARE(s.txtNo()->text(), QStringLiteral("1235"));
    QCOMPARE(s.customer()->text(), QString());
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(0, 1), QVariant());
    QCOMPARE(s.window->focusWidget(), s.customer());

    // The line-changed flag is raised by hand to show that a recall resets it without asking about
    // unsaved lines.
    s.window->flg明細変更 = true;
    s.typeNumber(QStringLiteral("1234"));
    // Still only the two dialogs from the store: the recall raised none.
    QCOMPARE(s.presenter.shown().size(), 2);
    QVERIFY(!s.window->flg明細変更);
    QCOMPARE(s.find<DateEdit>("dt日付")->date(), std::optional<QDate>(QDate(2024, 3, 31)));
    QCOMPARE(s.customer()->text(), customer);
    QCOMPARE(s.find<MemoField>("txt顧客情報")->text(), QStringLiteral("〒100-0001\r\n東京都千代田区"));
    QCOMPARE(s.find<EditableCombo>("cmb敬称")->text(), QStringLiteral("御中"));
    QCOMPARE(s.subject()->text(), QStringLiteral("倉庫棚 \"A\" 改修"));
    QCOMPARE(s.find<EditableCombo>("cmb有効期限")->text(), QStringLiteral("1ヶ月"));
    QCOMPARE(s.find<EditableCombo>("cmb支払条件")->text(), QString());
    QCOMPARE(s.find<EditableCombo>("cmb受渡場所")->text(), QStringLiteral("貴社倉庫"));
    QCOMPARE(s.find<MemoField>("txtメモ")->text(), QStringLiteral("午前中"));
    QCOMPARE(s.find<NumberEdit>("num調整額")->value(), std::optional<Money>(Money::fromUnits(-300)));
    QCOMPARE(s.find<NumberEdit>("num見積金額")->value(), std::optional<Money>(Money::fromUnits(3000)));
    QCOMPARE(s.find<TextField>("txt印鑑(1)")->text(), QString());
    QCOMPARE(s.find<TextField>("txt印鑑(2)")->text(), QStringLiteral("部長"));
    // Grid rows are 0-based; row 3 is empty because only three lines were stored.
    auto* grid = s.find<SheetGrid>("Grid明細");
    QCOMPARE(grid->value(0, 1).toString(), QStringLiteral("ボルト"));
    QCOMPARE(grid->value(1, 1), QVariant());
    QCOMPARE(grid->value(2, 1).toString(), QStringLiteral("小 計"));
    QVERIFY(grid->value(2, 10).toBool());
    QCOMPARE(grid->value(3, 1), QVariant());
    QCOMPARE(s.busyTexts.last(), QStringLiteral("読込中です･･･"));
    // Every dialog shown matched a queued answer.
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowStore::aRowNotYetWrittenIsStored()
{
    Window s;
    s.customer()->setText(QStringLiteral("甲社"));
    // As the product window hands a product back: into the current row, by code, still pending.
    auto* grid = s.find<SheetGrid>("Grid明細");
    // As a product pick would leave it: row 1 is current, and columns 1 (name) and 11 (remark) are
    // set without the row being committed.
    QVERIFY(grid->setCurrentRow(1));
    QVERIFY(grid->setCellValue(1, QStringLiteral("ナット")));
    QVERIFY(grid->setCellValue(11, QStringLiteral("至急")));
    // Read before storing, because a successful store moves txtNo on to the next number.
    const QString number = s.txtNo()->text();

    s.presenter.expect(true);
    s.presenter.expect(true);
    s.click("cmd登録");
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("登録の確認"), QStringLiteral("登録完了")}));
    // Row 0 was never filled but is stored with NULLs, because a later row holds data.
    QCOMPARE(columnValues(dbData,
                    QStringLiteral("select 行番号 || ':' || coalesce(名称, '<null>') || ':' || coalesce(備考, '<null>') "
                                   "from 見積書 where 伝票番号 = ? order by 行番号"),
                    {number.toInt()}),
             QStringList({QStringLiteral("0:<null>:<null>"), QStringLiteral("1:ナット:至急")}));
}

void TestWindowStore::leavingTheNumberRecallsOnlyAnotherNumber()
{
    Window s([](const Database& db) { storeQuotation(db, 5, QStringLiteral("甲社"), 2); });
    // Passing through the proposed number keeps the quotation being written.
    s.subject()->setText(QStringLiteral("draft"));
    // Entering and leaving the proposed number without changing it must not clear the draft.
    s.txtNo()->setFocus();
    s.subject()->setFocus();
    QCOMPARE(s.subject()->text(), QStringLiteral("draft"));

    s.typeNumber(QStringLiteral("5"));
    QCOMPARE(s.customer()->text(), QStringLiteral("甲社"));
    QCOMPARE(s.subject()->text(), QStringLiteral("件名5"));

    // Unsaved edits survive leaving the field with the number on screen, however it is written.
    s.subject()->setText(QStringLiteral("edited"));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '追加' where 行番号 = 3"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    s.txtNo()->setFocus();
    s.subject()->setFocus();
    // "005" parses to 5, the number already on screen, so nothing is recalled and the edits stay.
    s.typeNumber(QStringLiteral("005"));
    QCOMPARE(s.subject()->text(), QStringLiteral("edited"));
    QCOMPARE(s.presenter.shown().size(), 0);

    // Not a number: refused, the field emptied and focused again, the screen kept.
    s.presenter.expect(true);
    s.typeNumber(QStringLiteral("abc"));
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.last().title, QStringLiteral("入力注意"));
    QCOMPARE(s.presenter.last().text, QStringLiteral("伝票番号には数字以外使用できません"));
    // The field is emptied and focused again, but the screen keeps the draft.
    QCOMPARE(s.txtNo()->text(), QString());
    QCOMPARE(s.window->focusWidget(), s.txtNo());
    QCOMPARE(s.subject()->text(), QStringLiteral("edited"));
    // The screen still belongs to 5.
    s.typeNumber(QStringLiteral("5"));
    QCOMPARE(s.subject()->text(), QStringLiteral("edited"));
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(2, 1).toString(), QStringLiteral("追加"));

    // Leaving it empty does nothing.
    s.typeNumber(QString());
    QCOMPARE(s.subject()->text(), QStringLiteral("edited"));

    // Another number recalls: not stored, the workspace is cleared under it.
    s.typeNumber(QStringLiteral("6"));
    QCOMPARE(s.subject()->text(), QString());
    QCOMPARE(s.customer()->text(), QString());
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(0, 1), QVariant());
    QCOMPARE(s.txtNo()->text(), QStringLiteral("6"));

    // Enter moves on to the customer, recalling on the way.
    s.txtNo()->setFocus();
    s.txtNo()->selectAll();
    QTest::keyClicks(s.txtNo(), QStringLiteral("5"));
    // Return both recalls 5 and moves on to the customer. Quotation 5 has two lines, so grid row 1
    // is 品5-1 and row 2 is empty.
    QTest::keyClick(s.txtNo(), Qt::Key_Return);
    QCOMPARE(s.window->focusWidget(), s.customer());
    QCOMPARE(s.subject()->text(), QStringLiteral("件名5"));
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(1, 1).toString(), QStringLiteral("品5-1"));
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(2, 1), QVariant());
    // The only dialog in the whole test is the earlier warning.
    QCOMPARE(s.presenter.shown().size(), 1);
    QCOMPARE(s.presenter.unexpected(), 0);
}

void TestWindowStore::stepping_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("shown");
    // Columns: the button clicked, the number in txtNo before the click, and the number expected
    // after it.
    QTest::addColumn<QString>("number");
    // The customer afterwards: "前" when nothing was recalled.
    QTest::addColumn<QString>("customer");
    // The customer once txtNo is entered and left again.
    QTest::addColumn<QString>("afterLeaving");

    QTest::newRow("previous of 2 recalls 1") << "cmdBef" << "2" << "1" << "乙社" << "乙社";
    QTest::newRow("previous of 1 stays") << "cmdBef" << "1" << "1" << "前" << "前";
    // A number below 1 steps back to 1, which recalls 乙社.
    QTest::newRow("previous of a negative recalls 1") << "cmdBef" << "-3" << "1" << "乙社" << "乙社";
    QTest::newRow("next of 1 recalls 2") << "cmdNext" << "1" << "2" << "丙社" << "丙社";
    // 3 is not stored, so the screen is cleared under it.
    QTest::newRow("next of 2 clears under 3") << "cmdNext" << "2" << "3" << "" << "";
    // 1.5 plus one gives 2.5; this row expects 丙社 on screen both after the step and after leaving
    // the field.
    QTest::newRow("next keeps a fraction") << "cmdNext" << "1.5" << "2.5" << "丙社" << "丙社";
    // With no number, the step does nothing: the field stays empty and the customer stays 前.
    QTest::newRow("empty does nothing") << "cmdNext" << "" << "" << "前" << "前";
}

void TestWindowStore::stepping()
{
    QFETCH(QString, button);
    QFETCH(QString, shown);
    QFETCH(QString, number);
    QFETCH(QString, customer);
    QFETCH(QString, afterLeaving);
    Window s([](const Database& db) {
        storeQuotation(db, 1, QStringLiteral("乙社"), 1);
        storeQuotation(db, 2, QStringLiteral("丙社"), 1);
    });
    s.customer()->setText(QStringLiteral("前"));
    // setText without focus, so the number is placed without the window acting on it before the
    // click.
    s.txtNo()->setText(shown);
    s.click(button.toUtf8().constData());

    QCOMPARE(s.txtNo()->text(), number);
    QCOMPARE(s.customer()->text(), customer);
    QCOMPARE(s.presenter.shown().size(), 0);
    // Focus only moves to the customer when there was a number to step from.
    if (!shown.isEmpty())
        QCOMPARE(s.window->focusWidget(), s.customer());

    // Leaving txtNo once after the step must leave the screen as the step left it.
    s.txtNo()->setFocus();
    s.subject()->setFocus();
    QCOMPARE(s.customer()->text(), afterLeaving);
}

void TestWindowStore::nothingStoredWithoutConsent_data()
{
    QTest::addColumn<QString>("emptied");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("focus");

    const QStringList check = {QStringLiteral("入力項目のチェック")};
    // Each row empties one required item, and focus is expected back on that same widget.
    QTest::newRow("no number") << "txtNo" << check << "txtNo";
    QTest::newRow("no date") << "dt日付" << check << "dt日付";
    QTest::newRow("no customer") << "cmb顧客名" << check << "cmb顧客名";
    // Nothing is emptied; the confirmation is answered No.
    QTest::newRow("answered No") << "" << QStringList({QStringLiteral("登録の確認")}) << "";
}

void TestWindowStore::nothingStoredWithoutConsent()
{
    QFETCH(QString, emptied);
    QFETCH(QStringList, titles);
    QFETCH(QString, focus);
    Window s;
    s.customer()->setText(QStringLiteral("甲社"));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'ボルト' where 行番号 = 1"));
    refresh(*s.find<WorkTableModel>("wkDat"));
    // Empties the widget named by the row; the "answered No" row empties none.
    if (emptied == u"txtNo")
        s.txtNo()->clear();
    else if (emptied == u"dt日付")
        s.find<DateEdit>("dt日付")->clearDate();
    else if (emptied == u"cmb顧客名")
        s.customer()->setText(QString());
    const QString number = s.txtNo()->text();

    // The single queued answer is No: for the missing-item rows it answers the check message, for
    // the last row the confirmation.
    s.presenter.expect(false);
    s.click("cmd登録");
    // The local titles hides the helper of the same name, so the helper is reached through the
    // global scope.
    QCOMPARE(::titles(s.presenter), titles);
    if (emptied.isEmpty())
        QCOMPARE(s.presenter.last().text, QStringLiteral(" 甲社 を登録します。よろしいですか"));
    else
        QCOMPARE(s.presenter.last().text, QStringLiteral("入力必須項目が空白です。"));
    if (!focus.isEmpty())
        QCOMPARE(s.window->focusWidget(), s.find<QWidget>(focus.toUtf8().constData()));
    // Neither the header nor any line may be written.
    QCOMPARE(count(QStringLiteral("見積書ヘッダ"), QStringLiteral("1")), 0);
    QCOMPARE(count(QStringLiteral("見積書"), QStringLiteral("1")), 0);
    QCOMPARE(s.txtNo()->text(), number);
    // The workspace lines are kept for another attempt.
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(0, 1).toString(), QStringLiteral("ボルト"));
}

void TestWindowStore::failedStoreKeepsScreenAndStoredVersion()
{
    Window s([](const Database& db) {
        storeQuotation(db, 7, QStringLiteral("甲社"), 2);
        // The trigger aborts any insert into the lines table, so the store fails partway through.
        exec(db, QStringLiteral("create trigger fail before insert on 見積書 "
                                "begin select raise(abort, 'forced failure'); end"));
    });
    s.typeNumber(QStringLiteral("7"));
    s.customer()->setText(QStringLiteral("乙社"));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = '新品' where 行番号 <= 3"));
    refresh(*s.find<WorkTableModel>("wkDat"));

    s.presenter.expect(true);
    s.presenter.expect(true);
    s.click("cmd登録");
    // The confirmation is answered Yes, then the error takes the second queued answer.
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("登録の確認"), QStringLiteral("エラー")}));
    QVERIFY(s.presenter.last().text.startsWith(QStringLiteral("見積書を登録できませんでした。")));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("forced failure")));
    QVERIFY(!s.find<QWidget>("CnEntryMsg")->isVisible());

    QCOMPARE(s.txtNo()->text(), QStringLiteral("7"));
    QCOMPARE(s.customer()->text(), QStringLiteral("乙社"));
    QCOMPARE(s.find<WorkTableModel>("wkDat")->value(2, 1).toString(), QStringLiteral("新品"));
    // The stored quotation 7 is unchanged: the header still reads 甲社 and the lines are still the
    // two seeded ones.
    QCOMPARE(columnValues(dbData, QStringLiteral("select 顧客名 from 見積書ヘッダ")), QStringList({QStringLiteral("甲社")}));
    QCOMPARE(columnValues(dbData, QStringLiteral("select 名称 from 見積書 order by 行番号")),
             QStringList({QStringLiteral("品7-0"), QStringLiteral("品7-1")}));
    // The new customer 乙社 has no row in 顧客マスタ after the failure.
    QCOMPARE(count(QStringLiteral("顧客マスタ"), QStringLiteral("顧客名 = '乙社'")), 0);
    QCOMPARE(s.presenter.unexpected(), 0);
}

// Another program holding the data file: the busy panel stands while the
// store waits, then the lock is told with the file and nothing is written.
void TestWindowStore::aLockedDataFileIsToldUnderTheBusyPanel()
{
    Window s;
    s.customer()->setText(QStringLiteral("乙社"));
    // Drops the panel messages from start-up, so only this store's are counted.
    s.busyTexts.clear();
    {
        // A separately named connection stands for another program, so it does not replace the
        // default connection.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(dataDbPath);
        QVERIFY(other.open());
        // The exclusive transaction holds the lock on the data file until the rollback below.
        QVERIFY(QSqlQuery(QStringLiteral("begin exclusive"), other).isActive());
        s.presenter.expect(true);
        s.presenter.expect(true);
        // Leaving the name looks the customer up without waiting.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("customer 乙社 not read: database is locked"));
        s.click("cmd登録");
        // Releases the lock before the connection is closed.
        QSqlQuery(QStringLiteral("rollback"), other);
        other.close();
    }
    // Removed only after the block ends, once no QSqlDatabase object still refers to the
    // connection.
    QSqlDatabase::removeDatabase(QStringLiteral("other program"));
    // Only the storing phase ran under the panel; nothing was cleared afterwards.
    QCOMPARE(s.busyTexts, QStringList({QStringLiteral("登録中です････")}));
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("登録の確認"), QStringLiteral("エラー")}));
    QVERIFY(s.presenter.last().text.contains(QStringLiteral("他のプログラムが使っています")));
    // The message names the data file with native separators.
    QVERIFY(s.presenter.last().text.contains(QDir::toNativeSeparators(dataDbPath)));
    QCOMPARE(s.customer()->text(), QStringLiteral("乙社"));
    QCOMPARE(count(QStringLiteral("見積書ヘッダ"), QStringLiteral("1 = 1")), 0);
    QCOMPARE(s.presenter.unexpected(), 0);
}

// A total that could not be worked out is not stored as 0.
void TestWindowStore::anEmptyTotalOverAmountsIsRefused()
{
    Window s;
    s.customer()->setText(QStringLiteral("甲社"));
    exec(dbWork, QStringLiteral("update w明細 set 名称 = 'ボルト', 金額 = ? where 行番号 = 1"), {yen(1000)});
    refresh(*s.find<WorkTableModel>("wkDat"));
    // The total has never been worked out, so it holds no value.
    QVERIFY(!s.find<NumberEdit>("num合計")->value());

    // One answer, because the refusal comes before any confirmation is asked.
    s.presenter.expect(true);
    s.click("cmd登録");
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("注意")}));
    QVERIFY(s.presenter.last().text.startsWith(QStringLiteral("合計が空欄のため登録できません。")));
    QCOMPARE(count(QStringLiteral("見積書ヘッダ"), QStringLiteral("1")), 0);
    // Focus goes to the empty total.
    QCOMPARE(s.window->focusWidget(), s.find<QWidget>("num合計"));
}

// Lines that cannot be read do not pass for lines without amounts.
void TestWindowStore::anEmptyTotalOverUnreadLinesIsRefused()
{
    Window s;
    s.customer()->setText(QStringLiteral("甲社"));
    QVERIFY(!s.find<NumberEdit>("num合計")->value());
    // Renaming the workspace table makes its lines unreadable while the store runs.
    exec(dbWork, QStringLiteral("alter table w明細 rename to w明細退避"));

    s.presenter.expect(true);
    s.click("cmd登録");
    // The name is restored right after the click, so the workspace is whole again before any check
    // can end the test.
    exec(dbWork, QStringLiteral("alter table w明細退避 rename to w明細"));
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("エラー")}));
    QVERIFY2(s.presenter.last().text.startsWith(QStringLiteral("見積書の明細を読込できませんでした。")),
             qPrintable(s.presenter.last().text));
    QCOMPARE(count(QStringLiteral("見積書ヘッダ"), QStringLiteral("1")), 0);
}

void TestWindowStore::aSecondClickDuringAStoreIsIgnored()
{
    Window s;
    s.customer()->setText(QStringLiteral("甲社"));
    auto* store = s.find<QPushButton>("cmd登録");
    bool blocked = false;
    // While the busy panel stands, the user clicks again and types; a script clicks too.
    OnShow during(s.find<QWidget>("CnEntryMsg"), [&] {
        QTest::mouseClick(store, Qt::LeftButton);
        QTest::keyClicks(s.customer(), QStringLiteral("x"));
        store->click();
        // Records whether the panel was still up once those inputs had been delivered.
        blocked = s.find<QWidget>("CnEntryMsg")->isVisible();
    });

    s.presenter.expect(true);
    s.presenter.expect(true);
    s.click("cmd登録");
    QVERIFY(blocked);
    QCOMPARE(titles(s.presenter), QStringList({QStringLiteral("登録の確認"), QStringLiteral("登録完了")}));
    QCOMPARE(s.presenter.unexpected(), 0);
    // Only one header row, so the extra clicks did not start a second store.
    QCOMPARE(columnValues(dbData, QStringLiteral("select 顧客名 from 見積書ヘッダ")), QStringList({QStringLiteral("甲社")}));
    // The key typed under each panel (the store's, the clearing's) reaches
    // the field that has the focus once all is done, the cleared 顧客名.
    QTRY_VERIFY(!TypeAhead::pending());
    QCOMPARE(QApplication::focusWidget(), s.customer());
    // "xx": one key was typed during each panel showing, the store's and the clearing's, and both
    // end up in the emptied customer field.
    QCOMPARE(s.customer()->text(), QStringLiteral("xx"));
}

void TestWindowStore::deleting_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("deleted");

    const QString confirm = QStringLiteral("削除の確認");
    QTest::newRow("answered No") << "12" << false << "" << QStringList({confirm}) << false;
    QTest::newRow("answered Yes") << "12" << true << "" << QStringList({confirm}) << true;
    // "0,012" parses to 12, the same quotation.
    QTest::newRow("typed with a separator") << "0,012" << true << "" << QStringList({confirm}) << true;
    // The trigger aborts any header delete, so the whole delete fails.
    QTest::newRow("the delete fails")
        << "12" << true
        << "create trigger fail before delete on 見積書ヘッダ begin select raise(abort, 'forced failure'); end"
        << QStringList({confirm, QStringLiteral("エラー")}) << false;
}

void TestWindowStore::deleting()
{
    QFETCH(QString, typed);
    QFETCH(bool, answer);
    QFETCH(QString, trigger);
    QFETCH(QStringList, titles);
    QFETCH(bool, deleted);
    // Captured by reference; the callback runs inside the Window constructor, while the row's
    // trigger text is still alive.
    Window s([&](const Database& db) {
        storeQuotation(db, 12, QStringLiteral("甲社"), 3);
        storeQuotation(db, 13, QStringLiteral("乙社"), 2);
        // The highest number becomes 13, so a cleared screen proposes 14.
        exec(db, QStringLiteral("update 自社情報 set 最大見積書番号 = 13"));
        if (!trigger.isEmpty())
            exec(db, trigger);
    });
    s.typeNumber(typed);
    QCOMPARE(s.customer()->text(), QStringLiteral("甲社"));

    s.presenter.expect(answer);
    // Answers the error dialog in the row where the delete fails.
    s.presenter.expect(true);
    s.click("cmd削除");
    QCOMPARE(::titles(s.presenter), titles);
    QCOMPARE(s.presenter.shown()[0].text, QStringLiteral("伝票 12 を削除します。よろしいですか"));
    // The delete confirmation must not default to Yes.
    QVERIFY(!s.presenter.shown()[0].defaultYes);
    QCOMPARE(count(QStringLiteral("見積書ヘッダ"), QStringLiteral("伝票番号 = 12")), deleted ? 0 : 1);
    QCOMPARE(count(QStringLiteral("見積書"), QStringLiteral("伝票番号 = 12")), deleted ? 0 : 3);
    // Quotation 13 keeps its two lines whatever the answer.
    QCOMPARE(count(QStringLiteral("見積書"), QStringLiteral("伝票番号 = 13")), 2);
    QCOMPARE(s.customer()->text(), deleted ? QString() : QStringLiteral("甲社"));
    // After a delete the screen moves to 14, the highest number plus one and not 12 plus one;
    // otherwise the text stays as typed, such as "0,012".
    QCOMPARE(s.txtNo()->text(), deleted ? QStringLiteral("14") : typed);
    if (deleted)
        QCOMPARE(s.window->focusWidget(), s.customer());
    QCOMPARE(s.presenter.unexpected(), 0);
}

QTEST_MAIN(TestWindowStore)
#include "tst_window_store.moc"
