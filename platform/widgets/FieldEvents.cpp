#include "platform/widgets/FieldEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace {

// Tab and Back-Tab without Ctrl or Alt move the focus before the control sees them.
bool movesFocus(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    return event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
}

} // namespace

FieldEvents::FieldEvents(QWidget* field) : QObject(field), m_fieldClass(field->metaObject())
{
    field->installEventFilter(this);
}

bool FieldEvents::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent())
        return false;
    // A field being destroyed is no longer of its class: Qt takes its focus
    // away on the way, and no handler may hear of that.
    if (!watched->metaObject()->inherits(m_fieldClass))
        return false;
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The control handles the event first; the report follows.
        watched->event(event);
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            Q_EMIT focusLost();
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        if (movesFocus(press))
            return false;
        int key = press->key();
        Q_EMIT keyDown(&key, press->modifiers());
        if (key == 0 && press->key() != 0) {
            press->accept();
            return true;
        }
    }
    return false;
}
