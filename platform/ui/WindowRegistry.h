#pragma once

#include "platform/widgets/BusyPanel.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// One process-wide instance per window class, created on first use, and the
// order of creation so that windows are unloaded last-created-first.
namespace WindowRegistry {

void add(QWidget* window);
// The windows still alive, in creation order.
std::vector<QWidget*> windows();
// Unloads (deletes) every registered window except `keep`, last created first,
// processing pending events after each one.
void unloadAllExcept(const QWidget* keep);

// While a dialog, message box or other modal window runs a loop of its own
// (even one already closed whose loop has not returned yet), no window may go:
// every open modal window is cancelled, `window` is closed again once all of
// their loops have returned, and the result is true. Without one the result
// is false and nothing is done.
bool closeAfterModalLoops(QWidget* window);

template <class T>
T& instance()
{
    static QPointer<T> window;
    if (!window) {
        window = new T;
        add(window);
    }
    return *window;
}

template <class T>
bool isLoaded()
{
    for (QWidget* w : windows())
        if (dynamic_cast<T*>(w))
            return true;
    return false;
}

// Opens a modeless window: the first showing creates and loads it (its
// Form_Load), a later one only brings the loaded window up. The load is one
// action, under a busy panel on the window it is opened from. A window whose
// Form_Load says false has told the user what it could not read and is
// closed unseen, so that nothing it did not read can be stored; the next
// opening loads it again. True when the window is on screen afterwards.
template <class T>
[[nodiscard]] bool showLoaded()
{
    const bool loaded = isLoaded<T>();
    T& window = instance<T>();
    if (!loaded) {
        const BusyPanel busy(BusyPanel::userWindow(), QStringLiteral("読込中です･･･"));
        if (!window.Form_Load()) {
            window.close();
            return false;
        }
    }
    window.show();
    window.raise();
    window.activateWindow();
    return window.isVisible();
}

} // namespace WindowRegistry
