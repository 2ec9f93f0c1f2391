/*
 * Converts line breaks between the CR LF that callers give and take and the LF that the plain-text
 * editor holds. It relays focus loss and keys from FieldEvents, and limits pastes and drops to
 * plain text.
 */
#include "platform/widgets/MemoField.h"

#include "platform/widgets/FieldEvents.h"

#include <QMimeData>

MemoField::MemoField(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    const auto* events = new FieldEvents(this);
    connect(events, &FieldEvents::focusLost, this, &MemoField::focusLost);
    connect(events, &FieldEvents::keyDown, this, &MemoField::keyDown);
}

QString MemoField::text() const
{
    QString text = toPlainText();
    // Each LF becomes CR LF, so two lines held as a, LF, b read back as a, CR LF, b.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MemoField::setText(const QString& text)
{
    QString plain = text;
    // CR LF is turned into LF first; otherwise the lone-CR pass below would make two breaks of
    // each pair.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

bool MemoField::canInsertFromMimeData(const QMimeData* source) const
{
    return source && source->hasText();
}

void MemoField::insertFromMimeData(const QMimeData* source)
{
    // A read-only field drops the paste or drop, and so does one whose text is empty.
    if (isReadOnly() || !canInsertFromMimeData(source))
        return;
    const QString text = source->text();
    if (text.isEmpty())
        return;
    insertPlainText(text);
    ensureCursorVisible();
}
