/*
 * Qt Test cases for the single-value input widgets (number, date, text, memo, both combos) and the
 * tab control, each data-driven slot fetching the columns its _data table adds. Form puts a field
 * in an active window beside a QLineEdit so a test can move the focus away and trigger the field's
 * focus loss. Hooks and watch record every focusLost and keyDown a field reports, swallowing Key_5
 * by setting the offered key to 0. Money values are compared raw, in ten-thousandths of a unit:
 * 1,234 is stored as 12340000.
 */
#include "platform/widgets/CalendarPopup.h"
#include "platform/widgets/ChoiceCombo.h"
#include "platform/widgets/DateEdit.h"
#include "platform/widgets/EditableCombo.h"
#include "platform/widgets/MemoField.h"
#include "platform/widgets/NumberEdit.h"
#include "platform/widgets/TabControl.h"
#include "platform/widgets/TextField.h"
#include "tests/support/ModelTesters.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// A field shown in a window with a second control to move the focus to.
struct Form
{
    Form()
    {
        // The second control sits at y 150, below the field's 24-pixel row set in show.
        window.resize(400, 200);
        other = new QLineEdit(&window);
        other->setGeometry(0, 150, 100, 20);
    }
    void show(QWidget* field)
    {
        field->setGeometry(0, 0, 300, 24);
        window.show();
        window.activateWindow();
        // On failure QVERIFY returns from show only; the calling test goes on with the failure
        // recorded.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
    }
    // What the user types replaces the field's text; then the focus leaves.
    void typeAndLeave(QLineEdit* field, const QString& text)
    {
        // Selecting all and deleting empties the field first, so the typed text replaces the old
        // one rather than adding to it.
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
        // Moving the focus is what makes the field take its typed text and emit focusLost.
        other->setFocus();
    }
    QWidget window;
    QLineEdit* other = nullptr;
};

// What a field reported: its focus losses and the keys it was offered. Key 5
// is swallowed.
struct Hooks
{
    int lost = 0;
    // The keys in the order they were offered, a swallowed one included.
    QList<int> keys;
};

// Any field type with focusLost and keyDown(int*, modifiers) signals; the key travels by pointer
// so a handler can change it before the field acts on it.
template <class Field>
void watch(Field* field, Hooks& hooks)
{
    // The field is the context object, so both connections end when the field is deleted.
    QObject::connect(field, &Field::focusLost, field, [&hooks] { ++hooks.lost; });
    QObject::connect(field, &Field::keyDown, field, [&hooks](int* key, Qt::KeyboardModifiers) {
        hooks.keys << *key;
        if (*key == Qt::Key_5)
            *key = 0;
    });
}

} // namespace

class TestFields : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberShowsItsFormat_data();
    void numberShowsItsFormat();
    void numberTyping_data();
    void numberTyping();
    void clickIntoZeroThenType_data();
    void clickIntoZeroThenType();
    void dateFormats_data();
    void dateFormats();
    void dateTyping_data();
    void dateTyping();
    void combosKeepTheirText();
    void memoKeepsWindowsLineBreaks();
    void tabPagesSpanTheControl();
    void everyFieldReportsFocusLossAndKeys_data();
    void everyFieldReportsFocusLossAndKeys();

private:
    EveryModelTested m_models;
};

void TestFields::numberShowsItsFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QVariant>("raw");
    QTest::addColumn<QString>("shown");

    // A format made only of # hides zero; one ending in 0 shows it.
    const QString totals = QStringLiteral("##,###,###,###");
    const QString headline = QStringLiteral("￥ ###,###,###,##0");
    QTest::newRow("Null shows nothing") << headline << QVariant() << "";
    // Zero shown as "" is still a value, not Null, as the has_value check below requires.
    QTest::newRow("totals hide zero") << totals << QVariant(0LL) << "";
    QTest::newRow("headline shows zero") << headline << QVariant(0LL) << "￥ 0";
    // 12345678 × 10000 raw is 12,345,678 units.
    QTest::newRow("grouped") << totals << QVariant(12345678LL * 10000) << "12,345,678";
    QTest::newRow("headline grouped") << headline << QVariant(9999999999LL * 10000) << "￥ 9,999,999,999";
    QTest::newRow("negative adjustment") << totals << QVariant(-50LL * 10000) << "-50";
}

void TestFields::numberShowsItsFormat()
{
    QFETCH(QString, format);
    QFETCH(QVariant, raw);
    QFETCH(QString, shown);
    NumberEdit field;
    field.setDisplayFormat(format);
    field.setValue(Money::fromDb(raw));
    QCOMPARE(field.text(), shown);
    // The field has a value exactly when the raw input is not Null.
    QCOMPARE(field.value().has_value(), !raw.isNull());
}

void TestFields::numberTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QVariant>("raw");

    // "1,234" is 1234 units, raw 1234 × 10000 = 12340000; "－５０" is −50, raw −500000.
    QTest::newRow("grouped digits") << "1,234" << QVariant(12340000LL);
    QTest::newRow("full-width minus and digits") << "－５０" << QVariant(-500000LL);
    QTest::newRow("empty is Null, not 0") << "" << QVariant();
    // 10000000000 lies beyond the ±9999999999 range set below, so the starting 7 stays: raw 70000.
    QTest::newRow("beyond the range keeps the old value") << "10000000000" << QVariant(70000LL);
    QTest::newRow("upper bound") << "9999999999" << QVariant(99999999990000LL);
}

void TestFields::numberTyping()
{
    QFETCH(QString, typed);
    QFETCH(QVariant, raw);
    Form form;
    auto* field = new NumberEdit(&form.window);
    field->setDisplayFormat(QStringLiteral("##,###,###,###"));
    // The range applies to typed text; the upper-bound row shows 9999999999 itself is accepted.
    field->setRange(Money::fromUnits(-9999999999), Money::fromUnits(9999999999));
    field->setValue(Money::fromUnits(7));
    int lost = 0;
    std::optional<Money> valueAtLoss;
    // The value is captured at the moment of the signal, to be compared with the value after it.
    connect(field, &NumberEdit::focusLost, this, [&] {
        ++lost;
        valueAtLoss = field->value();
    });
    form.show(field);
    QCOMPARE(field->text(), QStringLiteral("7"));
    form.typeAndLeave(field, typed);
    QCOMPARE(lost, 1);
    // Whoever handles the focus loss reads the typed value, already taken.
    QCOMPARE(valueAtLoss, field->value());
    QCOMPARE(field->value().has_value(), !raw.isNull());
    if (!raw.isNull())
        QCOMPARE(field->value()->raw(), raw.toLongLong());
}

// The formats of the card price, the margins, the colour and the totals.
void TestFields::clickIntoZeroThenType_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("zero");
    QTest::addColumn<QString>("shown");
    // "#,###" shows zero as nothing, "#,##0.00" as "0.00", and a Null value shows nothing under
    // "0".
    QTest::newRow("price #,### at 0, shown empty") << "#,###" << true << "";
    QTest::newRow("price #,##0.00 at 0") << "#,##0.00" << true << "0.00";
    QTest::newRow("margin ####0 at 0") << "####0" << true << "0";
    QTest::newRow("total ￥ at 0") << "￥ ###,###,###,##0" << true << "￥ 0";
    QTest::newRow("colour 0 empty") << "0" << false << "";
}

void TestFields::clickIntoZeroThenType()
{
    QFETCH(QString, format);
    QFETCH(bool, zero);
    QFETCH(QString, shown);
    Form form;
    auto* field = new NumberEdit(&form.window);
    field->setDisplayFormat(format);
    // zero false gives a Null value rather than Money().
    field->setValue(zero ? std::optional<Money>(Money()) : std::nullopt);
    form.show(field);
    // The focus leaves first so the click below enters the field from outside, as a user's would.
    form.other->setFocus();
    QCOMPARE(field->text(), shown);
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(field->width() / 2, field->height() / 2));
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("100"));
    form.other->setFocus();
    // Whatever the shown zero was ("", "0", "0.00", "￥ 0") and wherever the click landed, typing
    // 100 must give exactly 100 units.
    QCOMPARE(field->value(), std::optional<Money>(Money::fromUnits(100)));
}

void TestFields::dateFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("titleFormat");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("title");

    // ggg is the era name and ee its two-digit year, so 2024-05-01 shows as 令和06年05月01日.
    QTest::newRow("era") << "gggee年mm月dd日" << "gggee年mm月" << "令和06年05月01日" << "令和06年05月";
    QTest::newRow("era with blank") << "ggg ee年mm月dd日" << "ggg ee年 mm月" << "令和 06年05月01日" << "令和 06年 05月";
    QTest::newRow("western") << "yyyy年mm月dd日" << "yyyy年mm月" << "2024年05月01日" << "2024年05月";
    QTest::newRow("western slashes") << "yyyy/mm/dd" << "yyyy年 mm月" << "2024/05/01" << "2024年 05月";
}

void TestFields::dateFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, titleFormat);
    QFETCH(QString, shown);
    QFETCH(QString, title);
    DateEdit field;
    field.setFormat(format);
    field.setCalendarTitleFormat(titleFormat);
    // setDateText takes yyyymmdd digits and reports whether they made a date.
    QVERIFY(field.setDateText(QStringLiteral("20240501")));
    QCOMPARE(field.text(), shown);
    QCOMPARE(field.date(), std::optional<QDate>(QDate(2024, 5, 1)));
    field.showCalendar();
    QCOMPARE(field.calendarPopup()->titleText(), title);
    field.calendarPopup()->hide();
    // 2024-02-31 is no date: the call fails and the shown text stays.
    QVERIFY(!field.setDateText(QStringLiteral("20240231")));
    QCOMPARE(field.text(), shown);
}

void TestFields::dateTyping_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");

    QTest::newRow("era as shown") << "gggee年mm月dd日" << "平成31年04月30日" << QDate(2019, 4, 30);
    // Plain yyyymmdd digits are taken in a field whose format shows an era.
    QTest::newRow("western digits into an era field") << "gggee年mm月dd日" << "20190501" << QDate(2019, 5, 1);
    // 2024/02/30 is no date, so the 2000-01-02 set below stays.
    QTest::newRow("no date keeps the old one") << "yyyy/mm/dd" << "2024/02/30" << QDate(2000, 1, 2);
    QTest::newRow("empty is Null") << "yyyy/mm/dd" << "" << QDate();
}

void TestFields::dateTyping()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    Form form;
    auto* field = new DateEdit(&form.window);
    field->setFormat(format);
    field->setDate(QDate(2000, 1, 2));
    form.show(field);
    form.typeAndLeave(field, typed);
    // value_or maps a Null date to an invalid QDate, which the "empty is Null" row expects.
    QCOMPARE(field->date().value_or(QDate()), date);
}

void TestFields::combosKeepTheirText()
{
    Form form;
    auto* combo = new EditableCombo(&form.window);
    combo->setText(QStringLiteral("入力済み"));
    // Replacing the items leaves the text already typed in place.
    combo->setItems({QStringLiteral("ABC"), QStringLiteral("")});
    QCOMPARE(combo->text(), QStringLiteral("入力済み"));
    QCOMPARE(combo->items(), QStringList({QStringLiteral("ABC"), QString()}));

    form.show(combo);
    combo->setText(QStringLiteral("abc"));
    // Return does not add the typed text to the list: the count stays 2.
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(combo->text(), QStringLiteral("abc"));
    QCOMPARE(combo->count(), 2);

    ChoiceCombo paper;
    paper.setItems({QStringLiteral("A4白紙"), QStringLiteral("B5白紙"), QStringLiteral("V-220")});
    paper.setText(QStringLiteral("B5白紙"));
    QCOMPARE(paper.text(), QStringLiteral("B5白紙"));
    // A text that is not one of a ChoiceCombo's items leaves it empty.
    paper.setText(QStringLiteral("A3"));
    QCOMPARE(paper.text(), QString());
}

void TestFields::memoKeepsWindowsLineBreaks()
{
    MemoField memo;
    memo.setText(QStringLiteral("〒123-4567\r\n東京都\r\n"));
    QCOMPARE(memo.text(), QStringLiteral("〒123-4567\r\n東京都\r\n"));
    // Two line breaks make three blocks, the last one empty after the final CRLF.
    QCOMPARE(memo.document()->blockCount(), 3);
    memo.setText(QStringLiteral("a\nb"));
    // A bare LF comes back as CRLF.
    QCOMPARE(memo.text(), QStringLiteral("a\r\nb"));
}

void TestFields::tabPagesSpanTheControl()
{
    TabControl tabs;
    tabs.resize(400, 300);
    QWidget* first = tabs.addTab(QStringLiteral("見積書"));
    QWidget* second = tabs.addTab(QStringLiteral("履　歴"));
    QCOMPARE(tabs.count(), 2);
    QCOMPARE(tabs.tabText(1), QStringLiteral("履　歴"));
    // Each page covers the whole control's rect.
    QCOMPARE(first->geometry(), tabs.rect());
    QVERIFY(first->isVisibleTo(&tabs) && !second->isVisibleTo(&tabs));
    tabs.setCurrentIndex(1);
    QVERIFY(!first->isVisibleTo(&tabs) && second->isVisibleTo(&tabs));
    // The tab strip has a height even with the pages spanning the control.
    QVERIFY(tabs.tabHeight() > 0);
}

void TestFields::everyFieldReportsFocusLossAndKeys_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");

    QTest::newRow("text field") << "text" << "7";
    QTest::newRow("memo field") << "memo" << "7";
    QTest::newRow("number field") << "number" << "7";
    QTest::newRow("date field") << "date" << "7";
    QTest::newRow("editable combo") << "editable" << "7";
    // A ChoiceCombo takes no typed text, so its text stays empty after 7 and 5.
    QTest::newRow("choice combo") << "choice" << "";
}

// A key is offered before the field acts on it and a swallowed one never
// arrives; Tab moves the focus without being offered; leaving for a popup is
// no focus loss, and neither is the focus a field loses while destroyed.
void TestFields::everyFieldReportsFocusLossAndKeys()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    Form form;
    Hooks hooks;
    QWidget* field = nullptr;
    std::function<QString()> text;
    // Each kind is built on its own; the text lambda reads the fields' text() although not all of
    // them share a base class.
    if (kind == u"text") {
        auto* f = new TextField(&form.window);
        watch(f, hooks);
        text = [f] { return f->text(); };
        field = f;
    } else if (kind == u"memo") {
        auto* f = new MemoField(&form.window);
        watch(f, hooks);
        text = [f] { return f->text(); };
        field = f;
    } else if (kind == u"number") {
        auto* f = new NumberEdit(&form.window);
        watch(f, hooks);
        text = [f] { return f->text(); };
        field = f;
    } else if (kind == u"date") {
        auto* f = new DateEdit(&form.window);
        watch(f, hooks);
        text = [f] { return f->text(); };
        field = f;
    } else {
        // Both combos are ComboBase, whose signals watch connects.
        ComboBase* f = kind == u"editable" ? static_cast<ComboBase*>(new EditableCombo(&form.window))
                                           : new ChoiceCombo(&form.window);
        watch(f, hooks);
        text = [f] { return f->text(); };
        field = f;
    }
    form.show(field);
    QTest::keyClick(field, Qt::Key_7);
    QTest::keyClick(field, Qt::Key_5);
    // Both keys were offered, and 5 was swallowed, so only "7" appears in the text.
    QCOMPARE(hooks.keys, QList<int>({Qt::Key_7, Qt::Key_5}));
    QCOMPARE(text(), typed);
    QCOMPARE(hooks.lost, 0);

    // A focus change for a popup reason must not count as a loss.
    form.other->setFocus(Qt::PopupFocusReason);
    QCOMPARE(hooks.lost, 0);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(hooks.lost, 1);
    // Tab moved the focus away without adding to the two keys offered before it.
    QCOMPARE(hooks.keys.size(), 2);

    field->setFocus();
    QVERIFY(field->hasFocus());
    // Deleting the field while it has the focus must not count as a loss.
    delete field;
    QCOMPARE(hooks.lost, 1);
}

QTEST_MAIN(TestFields)
#include "tst_fields.moc"
