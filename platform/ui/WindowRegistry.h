#pragma once

#include "platform/widgets/BusyPanel.h"

#include <QPointer>
#include <QWidget>

#include <vector>

// One process-wide instance per window class, created on first use, and the
// order of creation so that windows are unloaded last-created-first. The
// first window registered is the main window: its close ends the program.
//
// The registry also orders closes after actions (BusyScope): a registered
// window asked to close while an action or a box runs stays until they have
// ended, and a closed window takes no more input and is deleted, by the
// registry alone, only when no action runs (the main window by the program's
// end). A close of the main window held so cancels every open box and
// dialog, which return as if cancelled, and so does the end of the session.
namespace WindowRegistry {

void add(QWidget* window);
// The windows still alive, in creation order.
std::vector<QWidget*> windows();
// Unloads (deletes) every registered window except `keep`, last created first.
void unloadAllExcept(const QWidget* keep);

// The main window, or null before it is made.
QWidget* mainWindow();
// The window a dialog or preview opened now belongs to: the active one, else
// the main window; so that closing the main window ends every one of them.
QWidget* dialogParent();

// True once `window` has accepted a close: it is hidden, waits for its
// deletion, and is never handed out again.
[[nodiscard]] bool isClosed(const QWidget* window);

// A box that a close of the main window does not cancel: the close waits
// until it is answered (a box telling the failure of a confirmed action).
void keepThroughCloses(QWidget* box);

// True while a dialog, box or other modal window runs a loop of its own
// (even one already closed whose loop has not returned yet).
[[nodiscard]] bool modalLoopRunning();
// Called when the outermost action has ended: the closes and deletions held
// meanwhile are carried out from the program's loop.
void actionEnded();

template <class T>
T& instance()
{
    static QPointer<T> window;
    if (!window || isClosed(window)) {
        window = new T;
        add(window);
    }
    return *window;
}

template <class T>
bool isLoaded()
{
    for (QWidget* w : windows())
        if (dynamic_cast<T*>(w) && !isClosed(w))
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
        bool read = false;
        {
            const BusyPanel busy(BusyPanel::userWindow(), QStringLiteral("読込中です･･･"));
            read = window.Form_Load();
        }
        if (!read) {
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
