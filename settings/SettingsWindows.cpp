#include "settings/SettingsWindows.h"

#include "core/WindowLinks.h"
#include "platform/ui/WindowRegistry.h"
#include "settings/Frm設定.h"

void registerSettingsWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frm設定"), WindowRegistry::showLoaded<Frm設定>);
}
