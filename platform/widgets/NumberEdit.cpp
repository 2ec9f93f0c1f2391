/*
 * Keeps an optional Money value apart from the text shown. While the field has focus, showValue
 * writes the value unformatted; otherwise it writes it in the display format. commitTyped parses
 * the text back into the value. Focus in starts typing, and focus out or Enter commits.
 * FieldEvents relays focus loss and keys.
 */
#include "platform/widgets/NumberEdit.h"

#include "platform/widgets/FieldEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>
#include <QRegularExpressionValidator>

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // Digits, sign, grouping and decimal point, half- or full-width as an input method types them.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\s*[-+\\x{FF0D}\\x{FF0B}\\x{2212}]?[0-9\\x{FF10}-\\x{FF19},\\x{FF0C}]*"
                                          "([.\\x{FF0E}][0-9\\x{FF10}-\\x{FF19}]*)?\\s*$")),
        this));
    const auto* events = new FieldEvents(this);
    connect(events, &FieldEvents::focusLost, this, &NumberEdit::focusLost);
    connect(events, &FieldEvents::keyDown, this, &NumberEdit::keyDown);
}

void NumberEdit::setValue(std::optional<Money> value)
{
    m_value = value;
    showValue();
}

void NumberEdit::setDisplayFormat(const QString& format)
{
    m_format = format;
    showValue();
}

void NumberEdit::setRange(Money minimum, Money maximum)
{
    m_min = minimum;
    m_max = maximum;
}

void NumberEdit::showValue()
{
    // An empty format while typing shows the value as a plain number the user can edit.
    if (m_typing)
        setText(m_value ? m_value->format({}) : QString());
    else
        setText(m_value ? m_value->format(m_format) : QString());
}

// Takes the typed text as the new value; false when it was refused.
bool NumberEdit::commitTyped()
{
    // Outside typing the text already is the shown value, so there is nothing to take and nothing
    // refused.
    if (!m_typing)
        return true;
    const QString typed = text();
    std::optional<Money> value;
    bool accepted = true;
    // Blank text is accepted as Null. With a range of 0 to 100, typing 150 parses but is refused,
    // and the old value stays.
    if (!typed.trimmed().isEmpty()) {
        value = Money::parse(typed);
        accepted = value && *value >= m_min && *value <= m_max;
    }
    // valueEdited fires only for an accepted value that differs, so retyping the same number or a
    // refused entry emits nothing.
    const bool changed = accepted && value != m_value;
    if (accepted)
        m_value = value;
    // Rewriting the text either normalises an accepted entry or puts back the old value after a
    // refusal.
    showValue();
    if (changed)
        Q_EMIT valueEdited();
    return accepted;
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // A read-only field never enters typing, so it keeps showing its display format.
    if (!m_typing && !isReadOnly()) {
        m_typing = true;
        showValue();
        selectAll();
        // The click that brought the focus would leave the caret beside the
        // "0" that typing shows for a zero, so that 100 typed became 1000.
        m_selectOnRelease = event->reason() == Qt::MouseFocusReason && m_value && m_value->raw() == 0;
    }
}

void NumberEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // The flag clears on every release; a selection the user dragged is left as it is.
    if (std::exchange(m_selectOnRelease, false) && !hasSelectedText())
        selectAll();
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    // Focus moving into a popup or another window keeps the typing state and the text untouched.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason) {
        commitTyped();
        m_typing = false;
        showValue();
    }
    QLineEdit::focusOutEvent(event);
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    // Enter commits but stays in typing; the key still goes on to the line edit.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        commitTyped();
    QLineEdit::keyPressEvent(event);
}
