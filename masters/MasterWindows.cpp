#include "masters/MasterWindows.h"

#include "core/WindowLinks.h"
#include "masters/Frmコード.h"
#include "masters/Frm商品情報.h"
#include "masters/Frm顧客情報.h"
#include "platform/ui/WindowRegistry.h"

namespace {

// The first showing loads the window; a later one only brings it up.
template <class Window>
void show()
{
    const bool loaded = WindowRegistry::isLoaded<Window>();
    Window& window = WindowRegistry::instance<Window>();
    if (!loaded)
        window.Form_Load();
    window.show();
    window.raise();
    window.activateWindow();
}

} // namespace

void registerMasterWindows()
{
    WindowLinks::setOpener(QStringLiteral("Frmコード"), show<Frmコード>);
    WindowLinks::setOpener(QStringLiteral("Frm商品情報"), show<Frm商品情報>);
    WindowLinks::setOpener(QStringLiteral("Frm顧客情報"), show<Frm顧客情報>);
}
