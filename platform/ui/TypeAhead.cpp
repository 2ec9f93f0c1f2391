#include "platform/ui/TypeAhead.h"

#include "platform/ui/BusyScope.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QWidget>

#include <deque>
#include <memory>

namespace TypeAhead {

namespace {

// Longer than the gap between keys typed in one go.
constexpr qint64 kPauseMs = 500;

struct Keys
{
    std::deque<std::unique_ptr<QEvent>> kept;
    QElapsedTimer lastDropped;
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

void dropRun()
{
    Keys& k = keys();
    k.kept.clear();
    if (!k.dropping)
        QApplication::beep();
    k.dropping = true;
    k.lastDropped.start();
}

// True while the run being dropped goes on: a key within the pause joins it.
bool stillDropping()
{
    Keys& k = keys();
    if (k.dropping && k.lastDropped.elapsed() < kPauseMs) {
        k.lastDropped.start();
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

void keep(QEvent* event)
{
    // An override is accepted, so that the key is not tried as a shortcut;
    // the press that follows is the key kept.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return;
    }
    if (stillDropping())
        return;
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (isModifierOnly(key->key()))
            return;
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
            dropRun();
            return;
        }
    }
    keys().kept.emplace_back(event->clone());
}

} // namespace

bool take(QObject* receiver, QEvent* event)
{
    if (!isTyped(receiver, event))
        return false;
    keep(event);
    return true;
}

bool holdBehind(QObject* receiver, QEvent* event)
{
    Keys& k = keys();
    if (k.delivering || !isTyped(receiver, event))
        return false;
    if (!k.kept.empty()) {
        keep(event);
        return true;
    }
    if (!k.dropping || !stillDropping())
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
        QWidget* focus = QApplication::focusWidget();
        if (!focus) {
            dropRun();
            return;
        }
        const std::unique_ptr<QEvent> event = std::move(k.kept.front());
        k.kept.pop_front();
        const QScopedValueRollback delivering(k.delivering, true);
        event->setAccepted(true);
        QCoreApplication::sendEvent(focus, event.get());
        if (event->type() == QEvent::KeyPress) {
            const auto* press = static_cast<const QKeyEvent*>(event.get());
            QKeyEvent release(QEvent::KeyRelease, press->key(), press->modifiers(), press->text());
            if (QWidget* now = QApplication::focusWidget())
                QCoreApplication::sendEvent(now, &release);
        }
    }
}

} // namespace TypeAhead
