#include "lookup/product/plugin/ProductSearchPlugin.h"

#include "lookup/product/ProductSearch.h"
#include "platform/ui/MessagePresenter.h"

std::unique_ptr<ClsSyohinOvrelta> ProductSearchPlugin::create()
{
    // The plugin carries its own copy of the platform, and so its own presenter.
    installMessageBoxes();
    return std::make_unique<ProductSearch>(m_mod);
}
