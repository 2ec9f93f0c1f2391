/*
 * Registers openers so that links naming Frm設定 or Frmデータ変換 show those windows through
 * WindowRegistry.
 */
#include "settings/SettingsWindows.h"

#include "core/WindowLinks.h"
#include "platform/ui/WindowRegistry.h"
#include "settings/Frmデータ変換.h"
#include "settings/Frm設定.h"

void registerSettingsWindows()
{
    WindowLinks::setOpener(LinkedWindow::Frm設定, WindowRegistry::showLoaded<Frm設定>);
    WindowLinks::setOpener(LinkedWindow::Frmデータ変換, WindowRegistry::showLoaded<Frmデータ変換>);
}
