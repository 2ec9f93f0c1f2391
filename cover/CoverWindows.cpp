#include "cover/CoverWindows.h"

#include "core/WindowLinks.h"
#include "cover/Frm表紙.h"
#include "platform/ui/WindowRegistry.h"

void registerCoverWindows()
{
    WindowLinks::setOpener(LinkedWindow::Frm表紙, [] {
        Frm表紙& window = WindowRegistry::instance<Frm表紙>();
        window.show();
        window.raise();
        window.activateWindow();
        return window.isVisible();
    });
}
