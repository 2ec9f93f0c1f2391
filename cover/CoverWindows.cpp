/*
 * Registers the cover editor's opener, which shows the loaded Frm表紙 through the window registry.
 */
#include "cover/CoverWindows.h"

#include "core/WindowLinks.h"
#include "cover/Frm表紙.h"
#include "platform/ui/WindowRegistry.h"

void registerCoverWindows()
{
    WindowLinks::setOpener(LinkedWindow::Frm表紙, WindowRegistry::showLoaded<Frm表紙>);
}
