#include "platform/ui/BusyScope.h"

#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/InputBlock.h"

#include <QCoreApplication>

namespace {
int g_depth = 0;
} // namespace

BusyScope::BusyScope()
{
    ++g_depth;
}

BusyScope::~BusyScope()
{
    if (g_depth == 1) {
        // Clicks and keys that waited in the queue while the action ran
        // reach no window now.
        const InputBlock everything;
        QCoreApplication::processEvents();
    }
    if (--g_depth == 0)
        WindowRegistry::actionEnded();
}

bool BusyScope::running()
{
    return g_depth > 0 || WindowRegistry::modalLoopRunning();
}

void BusyScope::showPainted()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
