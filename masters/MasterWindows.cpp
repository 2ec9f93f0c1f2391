/*
 * Registers each master window with WindowLinks, so opening its LinkedWindow entry shows the
 * window through WindowRegistry::showLoaded.
 */
#include "masters/MasterWindows.h"

#include "core/WindowLinks.h"
#include "masters/Frmコード.h"
#include "masters/Frm商品情報.h"
#include "masters/Frm顧客情報.h"
#include "platform/ui/WindowRegistry.h"

void registerMasterWindows()
{
    WindowLinks::setOpener(LinkedWindow::Frmコード, WindowRegistry::showLoaded<Frmコード>);
    WindowLinks::setOpener(LinkedWindow::Frm商品情報, WindowRegistry::showLoaded<Frm商品情報>);
    WindowLinks::setOpener(LinkedWindow::Frm顧客情報, WindowRegistry::showLoaded<Frm顧客情報>);
}
