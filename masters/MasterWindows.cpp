#include "masters/MasterWindows.h"

#include "core/WindowLinks.h"
#include "masters/Frm顧客情報.h"

void registerMasterWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frm顧客情報"), Frm顧客情報::showWindow);
}
