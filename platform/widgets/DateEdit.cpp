/*
 * Keeps the date apart from the text: m_date is the value, and showDate only rewrites the text
 * from it. commitTyped parses typed text on Enter, on focus loss and before the calendar opens. A
 * calendar pick comes back through takeDate, which emits dateEdited only when the value really
 * changes; setDate and setFormat never emit. A small button laid over the right end of the line
 * edit opens the calendar.
 */
#include "platform/widgets/DateEdit.h"

#include "platform/text/JapaneseDate.h"
#include "platform/widgets/CalendarPopup.h"
#include "platform/widgets/DropArrow.h"
#include "platform/widgets/FieldEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolButton>

namespace {

// A line edit's own trailing button takes some 26 pixels from the text: in the
// quotation date's 1755 twips "2026年12月12日" would lose its year.
constexpr int kDropWidth = 14;
// The line edit keeps 2 pixels of its own beside the text; the button covers them.
constexpr int kLineEditMargin = 2;

} // namespace

DateEdit::DateEdit(QWidget* parent)
    : QLineEdit(parent), m_popup(new CalendarPopup(this)), m_drop(new QToolButton(this))
{
    m_drop->setObjectName(QStringLiteral("calendarButton"));
    m_drop->setIcon(dropArrowIcon(this));
    m_drop->setIconSize(QSize(12, 12));
    m_drop->setAutoRaise(true);
    // A click on the button does not take the focus from the field.
    m_drop->setFocusPolicy(Qt::NoFocus);
    m_drop->setCursor(Qt::ArrowCursor);
    // The right text margin leaves room for the button: 14 − 2 = 12 pixels, since the button also
    // covers the line edit's own 2.
    setTextMargins(0, 0, kDropWidth - kLineEditMargin, 0);
    const auto* events = new FieldEvents(this);
    connect(events, &FieldEvents::focusLost, this, &DateEdit::focusLost);
    connect(events, &FieldEvents::keyDown, this, &DateEdit::keyDown);
    connect(m_drop, &QToolButton::clicked, this, &DateEdit::showCalendar);
    connect(m_popup, &CalendarPopup::picked, this, [this](const QDate& date) {
        takeDate(date);
        setFocus(Qt::PopupFocusReason);
    });
}

void DateEdit::setDate(std::optional<QDate> date)
{
    // An invalid QDate is stored as Null, so m_date is either empty or holds a valid date.
    m_date = date && date->isValid() ? date : std::nullopt;
    showDate();
}

bool DateEdit::setDateText(const QString& yyyymmdd)
{
    // This is Qt's format, where months are a capital MM. Eight digits that name no real day give
    // false and change nothing.
    const QDate date = QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return false;
    setDate(date);
    return true;
}

void DateEdit::setFormat(const QString& format)
{
    m_format = format;
    showDate();
}

void DateEdit::setCalendarTitleFormat(const QString& format)
{
    m_popup->setTitleFormat(format);
}

QString DateEdit::calendarTitleFormat() const
{
    return m_popup->titleFormat();
}

void DateEdit::showCalendar()
{
    if (isReadOnly() || !isEnabled())
        return;
    commitTyped();
    // Committing first makes the calendar open on the date just typed. A Null date passes an
    // invalid QDate, which the popup shows as today.
    m_popup->popup(QRect(mapToGlobal(QPoint(0, 0)), size()), m_date.value_or(QDate()));
}

void DateEdit::showDate()
{
    setText(m_date ? JapaneseDate::format(*m_date, m_format) : QString());
}

void DateEdit::takeDate(std::optional<QDate> date)
{
    // Compared before setDate, so picking the date already held emits nothing.
    const bool changed = date != m_date;
    setDate(date);
    if (changed)
        Q_EMIT dateEdited();
}

// The field's own format first; the plain western forms are always understood.
bool DateEdit::commitTyped()
{
    // Text that has not been edited is never parsed again.
    if (!isModified())
        return true;
    // Cleared first, so a second call, such as the focus-out that follows Enter, does nothing.
    setModified(false);
    const QString typed = text();
    if (typed.trimmed().isEmpty()) {
        takeDate(std::nullopt);
        return true;
    }
    // Tried in order and the first match wins, so a field with an era format still takes a western
    // year typed with slashes.
    for (const QString& pattern : {m_format, QStringLiteral("yyyy/mm/dd"), QStringLiteral("yyyymmdd"),
                                   QStringLiteral("yyyy-mm-dd"), QStringLiteral("yyyy年mm月dd日")}) {
        if (const auto date = JapaneseDate::parse(typed, pattern)) {
            takeDate(date);
            return true;
        }
    }
    // No pattern matched: the text goes back to the date held, and false reports that the typing
    // was refused.
    showDate();
    return false;
}

void DateEdit::focusOutEvent(QFocusEvent* event)
{
    // No commit when the focus only moves to a popup or to another window, so typing is not cut
    // short by these.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        commitTyped();
    QLineEdit::focusOutEvent(event);
}

void DateEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // F4 and Alt+Down open the calendar and are not passed on to the line edit.
    if (key == Qt::Key_F4 || (key == Qt::Key_Down && (event->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    // Enter commits and is then still passed on to the line edit.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        commitTyped();
    QLineEdit::keyPressEvent(event);
}

void DateEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    const int frame = hasFrame() ? style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this) : 0;
    // The button sits inside the frame at the right end. Example: a 100×22 field with a 1-pixel
    // frame gets it at x 85, y 1, 14 wide and 20 high.
    m_drop->setGeometry(width() - frame - kDropWidth, frame, kDropWidth, height() - 2 * frame);
}
