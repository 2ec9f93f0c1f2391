#include "settings/SettingsWindows.h"

#include "core/Read自社情報.h"
#include "core/WindowLinks.h"
#include "platform/ui/WindowRegistry.h"
#include "settings/Frmデータ変換.h"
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

// A stored conversion replaced the settings row: an open settings window
// shows it, and the live settings and print fonts are read from it again.
void settingsConverted()
{
    if (WindowRegistry::isLoaded<Frm設定>())
        WindowRegistry::instance<Frm設定>().Read設定();
    setLiveSettings(Read印刷フォント(Read自社情報(liveSettings())));
}

void showFrmデータ変換()
{
    const bool loaded = WindowRegistry::isLoaded<Frmデータ変換>();
    Frmデータ変換& window = WindowRegistry::instance<Frmデータ変換>();
    if (!loaded) {
        window.setConverted(settingsConverted);
        window.Form_Load();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void registerSettingsWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frm設定"), showFrm設定);
    WindowLinks::setOpener(QStringLiteral("Frmデータ変換"), showFrmデータ変換);
}
