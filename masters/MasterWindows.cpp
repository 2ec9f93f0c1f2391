#include "masters/MasterWindows.h"

#include "core/WindowLinks.h"
#include "masters/Frmコード.h"
#include "masters/Frm商品情報.h"
#include "masters/Frm顧客情報.h"
#include "platform/ui/WindowRegistry.h"

void registerMasterWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frmコード"), WindowRegistry::showLoaded<Frmコード>);
    WindowLinks::setOpener(QStringLiteral("Frm商品情報"), WindowRegistry::showLoaded<Frm商品情報>);
    WindowLinks::setOpener(QStringLiteral("Frm顧客情報"), WindowRegistry::showLoaded<Frm顧客情報>);
}
