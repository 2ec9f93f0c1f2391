#include "platform/widgets/InputBlock.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

bool startsSomething(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::InputMethod:
        return true;
    default:
        return false;
    }
}

} // namespace

InputBlock::InputBlock(const QWidget* window) : m_window(window)
{
    qApp->installEventFilter(this);
}

InputBlock::~InputBlock()
{
    qApp->removeEventFilter(this);
}

bool InputBlock::eventFilter(QObject* watched, QEvent* event)
{
    if (!startsSomething(event->type()))
        return false;
    if (m_window) {
        const auto* widget = qobject_cast<const QWidget*>(watched);
        for (const QObject* o = watched; !widget && o; o = o->parent())
            widget = qobject_cast<const QWidget*>(o);
        if (!widget || widget->window() != m_window)
            return false;
    }
    // An accepted override keeps the key from being tried as a shortcut.
    event->accept();
    return true;
}
