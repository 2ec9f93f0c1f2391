#include "platform/ui/TypeAhead.h"

#include "platform/ui/BusyScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>

#include <deque>
#include <memory>

namespace TypeAhead {

namespace {

// Longer than the gap between keys typed in one go.
constexpr qint64 kPauseMs = 500;

// A key and the window it was typed into.
struct Kept
{
    std::unique_ptr<QEvent> event;
    QPointer<QWidget> window;
};

struct Keys
{
    std::deque<Kept> kept;
    QElapsedTimer lastDropped;
    ulong lastDroppedTyped = 0; // the window system's time of the last key dropped, when it gives one
    bool dropping = false;
    bool delivering = false;
};

Keys& keys()
{
    static Keys k;
    return k;
}

bool isModifierOnly(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// The window system's time at which `event` was typed, or 0.
ulong typedAt(const QEvent* event)
{
    return event && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        ? static_cast<const QKeyEvent*>(event)->timestamp()
        : 0;
}

void noteDropped(const QEvent* event)
{
    Keys& k = keys();
    k.lastDropped.start();
    if (const ulong at = typedAt(event))
        k.lastDroppedTyped = at;
}

void dropRun(const QEvent* event)
{
    Keys& k = keys();
    k.kept.clear();
    if (!k.dropping)
        QApplication::beep();
    k.dropping = true;
    k.lastDroppedTyped = 0;
    noteDropped(event);
}

// True while the run being dropped goes on: a key typed within the pause
// joins it. Keys that waited for an action arrive together, so the time they
// were typed decides where the window system tells it.
bool stillDropping(const QEvent* event)
{
    Keys& k = keys();
    const ulong at = typedAt(event);
    const bool paused = k.lastDropped.elapsed() >= kPauseMs
        || (at && k.lastDroppedTyped && at - k.lastDroppedTyped >= ulong(kPauseMs));
    if (k.dropping && !paused) {
        noteDropped(event);
        return true;
    }
    k.dropping = false;
    return false;
}

// Typed text and keys: what a run is made of.
bool isTyped(const QObject* receiver, const QEvent* event)
{
    const QEvent::Type type = event->type();
    return receiver->isWidgetType()
        && (type == QEvent::KeyPress || type == QEvent::ShortcutOverride || type == QEvent::InputMethod);
}

void keep(QObject* receiver, QEvent* event)
{
    // An override is accepted, so that the key is not tried as a shortcut;
    // the press that follows is the key kept.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return;
    }
    if (stillDropping(event))
        return;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (isModifierOnly(key->key()))
            return;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            dropRun(event);
            return;
        }
    }
    keys().kept.push_back({std::unique_ptr<QEvent>(event->clone()), static_cast<QWidget*>(receiver)->window()});
}

} // namespace

bool take(QObject* receiver, QEvent* event)
{
    if (!isTyped(receiver, event))
        return false;
    keep(receiver, event);
    return true;
}

bool holdBehind(QObject* receiver, QEvent* event)
{
    Keys& k = keys();
    if (k.delivering || !isTyped(receiver, event))
        return false;
    if (!k.kept.empty()) {
        keep(receiver, event);
        return true;
    }
    if (!k.dropping || !stillDropping(event))
        return false;
    event->accept();
    return true;
}

bool pending()
{
    return !keys().kept.empty();
}

void deliver()
{
    Keys& k = keys();
    while (!k.kept.empty() && !BusyScope::running()) {
        const Kept key = std::move(k.kept.front());
        k.kept.pop_front();
        // Before the window system has activated a window again (a box
        // just closed), the focus is still where it was in the key's window.
        QWidget* focus = QApplication::focusWidget();
        if (!focus && key.window)
            focus = key.window->focusWidget();
        if (!focus) {
            dropRun(nullptr);
            return;
        }
        const QScopedValueRollback delivering(k.delivering, true);
        const QPointer<QWidget> window = focus->window();
        key.event->setAccepted(true);
        QCoreApplication::sendEvent(focus, key.event.get());
        if (key.event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<const QKeyEvent*>(key.event.get());
            QKeyEvent release(QEvent::KeyRelease, press->key(), press->modifiers(), press->text());
            QWidget* now = QApplication::focusWidget();
            if (!now && window)
                now = window->focusWidget();
            if (now)
                QCoreApplication::sendEvent(now, &release);
        }
    }
}

} // namespace TypeAhead
