#include "platform/ui/WindowRegistry.h"

#include <QCoreApplication>

namespace WindowRegistry {

namespace {
std::vector<QPointer<QWidget>>& registry()
{
    static std::vector<QPointer<QWidget>> list;
    return list;
}
} // namespace

void add(QWidget* window)
{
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

} // namespace WindowRegistry
