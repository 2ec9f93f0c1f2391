#include "platform/widgets/MemoField.h"

#include <QFocusEvent>
#include <QKeyEvent>

MemoField::MemoField(QWidget* parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString MemoField::text() const
{
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return text;
}

void MemoField::setText(const QString& text)
{
    QString plain = text;
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setPlainText(plain);
}

void MemoField::focusOutEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT focusLost();
}

void MemoField::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0 && event->key() != 0) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
