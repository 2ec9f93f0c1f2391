#include "platform/ui/WindowRegistry.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QThread>

#include <utility>

namespace WindowRegistry {

namespace {
std::vector<QPointer<QWidget>>& registry()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}

// Notes the event-loop level at which each modal window is shown: its own
// loop, when it runs one, is the level above. The loop has returned once the
// thread is back at the noted level. A window hidden (answered, cancelled)
// ends its loop: the loop returns as soon as the events being handled in it
// are done, which the event dispatcher marks by starting to wait or waking up
// at the loop's level or below. That mark also clears a box shown before the
// program's own loop ran, whose level is never seen again. A window whose
// loop runs holds every close asked for meanwhile; the closes are made once
// no loop is left.
class ModalWatch final : public QObject
{
public:
    ModalWatch()
    {
        qApp->installEventFilter(this);
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
            connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ModalWatch::settle);
            connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ModalWatch::settle);
        }
    }

    bool running()
    {
        forgetReturned(false);
        return !m_shown.empty();
    }

    // Closes `window` once no modal loop runs, cancelling every modal window
    // shown until then.
    void closeOnceReturned(QWidget* window)
    {
        if (!m_pendingCloses.contains(window))
            m_pendingCloses << window;
        cancelModalWindows();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (!w->isWindow())
            return false;
        if (event->type() == QEvent::Show && w->isModal()) {
            m_shown.push_back({w, QThread::currentThread()->loopLevel(), false});
            // A box that a handler opens while the program is closing is cancelled in turn.
            if (!m_pendingCloses.isEmpty())
                QMetaObject::invokeMethod(this, [] { cancelModalWindows(); }, Qt::QueuedConnection);
        } else if (event->type() == QEvent::Hide) {
            for (Shown& shown : m_shown)
                if (shown.window == w)
                    shown.hidden = true;
        }
        return false;
    }

private:
    struct Shown
    {
        QPointer<QWidget> window;
        int level;
        bool hidden;
    };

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

    void settle()
    {
        if (m_shown.empty() && m_pendingCloses.isEmpty())
            return;
        forgetReturned(true);
        if (!m_shown.empty() || m_pendingCloses.isEmpty())
            return;
        const QList<QPointer<QWidget>> closes = std::exchange(m_pendingCloses, {});
        // Closed from the loop, not from inside the dispatcher's signal.
        QMetaObject::invokeMethod(
            this,
            [closes] {
                for (const QPointer<QWidget>& w : closes)
                    if (w)
                        w->close();
            },
            Qt::QueuedConnection);
    }

    // Cancels every open modal window: a dialog or box returns as if cancelled.
    static void cancelModalWindows()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isModal())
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
    QList<QPointer<QWidget>> m_pendingCloses;
};

ModalWatch* modalWatch()
{
    static ModalWatch* watch = qApp ? new ModalWatch : nullptr;
    return watch;
}
} // namespace

void add(QWidget* window)
{
    modalWatch();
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
    auto& list = registry();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        QWidget* w = *it;
        if (!w || w == keep)
            continue;
        delete w;
        QCoreApplication::processEvents();
    }
    std::erase_if(list, [](const QPointer<QWidget>& w) { return w.isNull(); });
}

bool closeAfterModalLoops(QWidget* window)
{
    ModalWatch* watch = modalWatch();
    if (!watch || !watch->running())
        return false;
    watch->closeOnceReturned(window);
    return true;
}

} // namespace WindowRegistry
