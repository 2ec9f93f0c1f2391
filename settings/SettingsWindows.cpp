#include "settings/SettingsWindows.h"

#include "core/WindowLinks.h"
#include "platform/ui/WindowRegistry.h"
#include "settings/Frm設定.h"

namespace {

// The first showing loads the window; a later one only brings it up.
void showFrm設定()
{
    const bool loaded = WindowRegistry::isLoaded<Frm設定>();
    Frm設定& window = WindowRegistry::instance<Frm設定>();
    if (!loaded)
        window.Form_Load();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void registerSettingsWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frm設定"), showFrm設定);
}
