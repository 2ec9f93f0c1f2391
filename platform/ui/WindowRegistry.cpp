#include "platform/ui/WindowRegistry.h"

#include <QApplication>
#include <QDialog>
#include <QThread>
#include <QTimer>

namespace WindowRegistry {

namespace {
std::vector<QPointer<QWidget>>& registry()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}

// Notes the event-loop level at which each modal window is shown: its own
// loop, when it runs one, is the level above, and it has returned once the
// thread is back at the noted level, even when the window closed earlier.
class ModalWatch final : public QObject
{
public:
    ModalWatch() { qApp->installEventFilter(this); }

    bool running()
    {
        const int level = QThread::currentThread()->loopLevel();
        std::erase_if(m_levels, [level](int shownAt) { return shownAt >= level; });
        return !m_levels.empty();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->isModal())
                m_levels.push_back(QThread::currentThread()->loopLevel());
        }
        return false;
    }

private:
    std::vector<int> m_levels;
};

ModalWatch* modalWatch()
{
    static ModalWatch* watch = qApp ? new ModalWatch : nullptr;
    return watch;
}

bool modalLoopRunning()
{
    ModalWatch* watch = modalWatch();
    return watch && watch->running();
}

// Cancels every open modal window: a dialog or box returns as if cancelled.
void cancelModalWindows()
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

// A loop ends soon after its window was cancelled; a handler it returns to
// may open another box, which is cancelled in turn.
void closeOnceReturned(QPointer<QWidget> window, int delay)
{
    QTimer::singleShot(delay, [window] {
        if (!window)
            return;
        if (modalLoopRunning()) {
            cancelModalWindows();
            closeOnceReturned(window, 10);
            return;
        }
        window->close();
    });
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
    if (!modalLoopRunning())
        return false;
    cancelModalWindows();
    closeOnceReturned(window, 0);
    return true;
}

} // namespace WindowRegistry
