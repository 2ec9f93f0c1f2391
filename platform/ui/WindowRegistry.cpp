#include "platform/ui/WindowRegistry.h"

#include "platform/ui/BusyScope.h"
#include "platform/ui/SessionSignals.h"
#include "platform/ui/TypeAhead.h"
#include "platform/ui/WindowSystemClose.h"
#include "platform/widgets/InputBlock.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>
#include <utility>

namespace WindowRegistry {

namespace {
std::vector<QPointer<QWidget>>& registry()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}

bool isRegistered(const QObject* object)
{
    return std::any_of(registry().begin(), registry().end(),
                       [object](const QPointer<QWidget>& w) { return w && w == object; });
}

// Input that reaches a window: a closed window takes none.
bool isInput(QEvent::Type type)
{
    return isStartingInput(type) || type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease
        || type == QEvent::TouchEnd || type == QEvent::TabletRelease;
}

// Watches every window's close and deletion and holds them while an action
// or a modal loop runs.
//
// It notes the event-loop level at which each modal window is shown: its own
// loop, when it runs one, is the level above. The loop has returned once the
// thread is back at the noted level. A window hidden (answered, cancelled)
// ends its loop: the loop returns as soon as the events being handled in it
// are done, which the event dispatcher marks by starting to wait or waking up
// at the loop's level or below. That mark also clears a box shown before the
// program's own loop ran, whose level is never seen again.
class WindowWatch final : public QObject
{
public:
    WindowWatch()
    {
        qApp->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WindowWatch::settle);
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, &WindowWatch::settle);
        }
        watchWindowSystemCloses([this](QWidget* w) {
            // Qt drops it when a box blocks the window: it is held here instead.
            const QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != w && isRegistered(w))
                hold(w);
        });
        watchSessionSignals([] {
            if (QWidget* main = mainWindow())
                main->close();
            else
                QCoreApplication::quit();
        });
    }

    bool modalRunning()
    {
        forgetReturned(false);
        return !m_shown.empty();
    }

    bool isClosed(const QWidget* window) const
    {
        return std::any_of(m_closed.begin(), m_closed.end(), [window](const QPointer<QWidget>& w) { return w == window; });
    }

    void keep(QWidget* box)
    {
        m_kept.removeAll(nullptr);
        m_kept << box;
    }

    // Carries out what was held once no action runs: from the program's loop,
    // not from inside the dispatcher's signal or a handler.
    void settle()
    {
        if (m_shown.empty() && !holdsAnything())
            return;
        forgetReturned(true);
        if (m_posted || BusyScope::running() || !holdsAnything())
            return;
        m_posted = true;
        QMetaObject::invokeMethod(this, [this] { carryOut(); }, Qt::QueuedConnection);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Quit && watched == qApp && BusyScope::running()) {
            // The session ends: the program closes once the action has ended.
            if (QWidget* main = mainWindow()) {
                hold(main);
                event->ignore();
                return true;
            }
            return false;
        }
        if (isStartingInput(type) && !BusyScope::running() && TypeAhead::holdBehind(watched, event))
            return true;
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (isInput(type)) {
            const QWidget* target = inputWindow(w);
            return target && isRegistered(target) && (isClosing(target) || isClosing(mainWindow()));
        }
        if (!w->isWindow())
            return false;
        switch (type) {
        case QEvent::Show:
            if (w->isModal()) {
                m_shown.push_back({w, QThread::currentThread()->loopLevel(), false});
                // A box that a handler opens while the program is closing is cancelled in turn.
                if (isClosing(mainWindow()))
                    QMetaObject::invokeMethod(this, [this] { cancelModalWindows(); }, Qt::QueuedConnection);
            }
            std::erase_if(m_closed, [w](const QPointer<QWidget>& c) { return !c || c == w; });
            return false;
        case QEvent::Hide:
            for (Shown& shown : m_shown)
                if (shown.window == w)
                    shown.hidden = true;
            return false;
        case QEvent::Close:
            return isRegistered(w) && close(w, event);
        case QEvent::DeferredDelete:
            if (!isRegistered(w) || !BusyScope::running())
                return false;
            if (!m_heldDeletions.contains(w))
                m_heldDeletions << w;
            return true;
        default:
            return false;
        }
    }

private:
    struct Shown
    {
        QPointer<QWidget> window;
        int level;
        bool hidden;
    };

    bool holdsAnything() const
    {
        return !m_heldCloses.isEmpty() || !m_heldDeletions.isEmpty() || TypeAhead::pending();
    }

    bool isClosing(const QWidget* window) const
    {
        return window && (isClosed(window) || m_heldCloses.contains(window));
    }

    // A registered window's close: held while an action runs; otherwise the
    // window answers it, and once it has accepted, it is closed for good.
    bool close(QWidget* w, QEvent* event)
    {
        if (m_answering == w)
            return false;
        if (BusyScope::running()) {
            hold(w);
            event->ignore();
            return true;
        }
        m_heldCloses.removeAll(w);
        const QPointer<QWidget> window = w;
        m_closed.push_back(window);
        {
            const QScopedValueRollback answering(m_answering, w);
            QCoreApplication::sendEvent(w, event);
        }
        if (window && !event->isAccepted())
            std::erase(m_closed, window);
        else if (window && window != mainWindow())
            deleteClosed(window);
        return true;
    }

    // A closed window other than the main one (which the program's end
    // deletes) is deleted here alone, from the program's loop.
    void deleteClosed(const QPointer<QWidget>& window)
    {
        if (!m_heldDeletions.contains(window))
            m_heldDeletions << window;
        if (!std::exchange(m_posted, true))
            QMetaObject::invokeMethod(this, [this] { carryOut(); }, Qt::QueuedConnection);
    }

    void hold(QWidget* w)
    {
        if (!m_heldCloses.contains(w))
            m_heldCloses << w;
        if (w == mainWindow())
            cancelModalWindows();
    }

    // Forgets the windows whose loops have returned. `betweenEvents` when the
    // dispatcher is between two rounds of events: a hidden window's loop, one
    // level above the window, is then done once this level is not above it.
    void forgetReturned(bool betweenEvents)
    {
        const int level = QThread::currentThread()->loopLevel();
        std::erase_if(m_shown, [level, betweenEvents](const Shown& shown) {
            return shown.level >= level
                || (betweenEvents && (shown.hidden || !shown.window) && shown.level + 1 >= level);
        });
    }

    void carryOut()
    {
        m_posted = false;
        if (BusyScope::running())
            return;
        for (const QPointer<QWidget>& w : std::exchange(m_heldDeletions, {}))
            delete w.data();
        for (const QPointer<QWidget>& w : std::exchange(m_heldCloses, {}))
            if (w)
                w->close();
        TypeAhead::deliver();
    }

    // Cancels every open modal window but those kept: a dialog or box
    // returns as if cancelled.
    void cancelModalWindows()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal() && !m_kept.contains(w))
                open << w;
        for (const QPointer<QWidget>& w : open) {
            if (!w)
                continue;
            if (auto* dialog = qobject_cast<QDialog*>(w.data()))
                dialog->reject();
            else
                w->close();
        }
    }

    std::vector<Shown> m_shown;
    QList<QPointer<QWidget>> m_heldCloses;
    QList<QPointer<QWidget>> m_heldDeletions;
    QList<QPointer<QWidget>> m_kept;
    std::vector<QPointer<QWidget>> m_closed;
    QWidget* m_answering = nullptr;
    bool m_posted = false;
};

WindowWatch* watch()
{
    static WindowWatch* watcher = qApp ? new WindowWatch : nullptr;
    return watcher;
}
} // namespace

void add(QWidget* window)
{
    watch();
    registry().emplace_back(window);
}

std::vector<QWidget*> windows()
{
    std::vector<QWidget*> alive;
    for (const QPointer<QWidget>& w : registry())
        if (w)
            alive.push_back(w);
    return alive;
}

void unloadAllExcept(const QWidget* keep)
{
    // Deleting is one action: a close asked for meanwhile waits.
    const BusyScope unloading;
    auto& list = registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget* w = *it;
        if (!w || w == keep)
            continue;
        delete w;
    }
    std::erase_if(list, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

QWidget* mainWindow()
{
    for (const QPointer<QWidget>& w : registry())
        if (w)
            return w;
    return nullptr;
}

QWidget* dialogParent()
{
    QWidget* active = QApplication::activeWindow();
    return active ? active : mainWindow();
}

bool isClosed(const QWidget* window)
{
    WindowWatch* watcher = watch();
    return watcher && watcher->isClosed(window);
}

void keepThroughCloses(QWidget* box)
{
    if (WindowWatch* watcher = watch())
        watcher->keep(box);
}

bool modalLoopRunning()
{
    WindowWatch* watcher = watch();
    return watcher && watcher->modalRunning();
}

void actionEnded()
{
    if (WindowWatch* watcher = watch())
        watcher->settle();
}

} // namespace WindowRegistry
