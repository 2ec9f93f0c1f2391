#pragma once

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

} // namespace WindowRegistry
