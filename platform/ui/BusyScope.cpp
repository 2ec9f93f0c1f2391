#include "platform/ui/BusyScope.h"

#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/InputBlock.h"

#include <QCoreApplication>

namespace {
int g_depth = 0;

void takeInput()
{
    const InputBlock everything;
    QCoreApplication::processEvents();
}
} // namespace

BusyScope::BusyScope()
{
    ++g_depth;
}

BusyScope::~BusyScope()
{
    // Clicks and keys that waited in the queue while the action ran reach
    // no window now.
    if (g_depth == 1)
        takeInput();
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

void BusyScope::takeWaitingInput()
{
    const BusyScope taking;
    if (g_depth > 1)
        takeInput();
}
