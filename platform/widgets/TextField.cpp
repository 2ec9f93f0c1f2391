#include "platform/widgets/TextField.h"

#include <QFocusEvent>
#include <QKeyEvent>

TextField::TextField(QWidget* parent) : QLineEdit(parent)
{
}

void TextField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT focusLost();
}

void TextField::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0 && event->key() != 0) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}
