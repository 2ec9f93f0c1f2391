#include "platform/widgets/ComboBase.h"

#include <QFocusEvent>
#include <QKeyEvent>

QStringList ComboBase::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void ComboBase::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        Q_EMIT focusLost();
}

void ComboBase::keyPressEvent(QKeyEvent* event)
{
    int key = event->key();
    Q_EMIT keyDown(&key, event->modifiers());
    if (key == 0 && event->key() != 0) {
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}
