/*
 * Filters every event the application delivers for as long as an InputBlock lives. It swallows
 * those that could start something in the watched window, or in any window when none is given.
 * isStartingInput classifies the event type, inputWindow finds where the event lands, and
 * TypeAhead is offered each swallowed event first so that typed keys can be kept.
 */
#include "platform/widgets/InputBlock.h"

#include "platform/ui/TypeAhead.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

// Only press-like types are listed, so mouse and key releases and moves fall to the default case
// and pass.
bool isStartingInput(QEvent::Type type)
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

// A receiver that is not a widget is judged by its nearest widget ancestor; with none, it reaches
// no window.
const QWidget* inputWindow(const QObject* receiver)
{
    for (const QObject* o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<const QWidget*>(o)->window();
    return nullptr;
}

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
    if (!isStartingInput(event->type()))
        return false;
    // When a window is given, events bound for another window, or for none, pass.
    if (m_window && inputWindow(watched) != m_window)
        return false;
    // Typed keys are kept for after the action, taken where they reach the
    // focus widget.
    const QEvent::Type type = event->type();
    // Keys also reach objects that are not widgets on their way to the focus widget; they pass
    // there so that TypeAhead sees each key only at a widget.
    if ((type == QEvent::KeyPress || type == QEvent::InputMethod) && !watched->isWidgetType())
        return false;
    if (TypeAhead::take(watched, event))
        return true;
    // An accepted override keeps the key from being tried as a shortcut.
    event->accept();
    // Every blocked event that TypeAhead does not take ends here, accepted and dropped.
    return true;
}
