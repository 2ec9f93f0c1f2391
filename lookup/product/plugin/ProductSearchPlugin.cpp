/*
 * Each call makes a new ProductSearch sharing the plugin's one library state.
 */
#include "lookup/product/plugin/ProductSearchPlugin.h"

#include "lookup/product/ProductSearch.h"

std::unique_ptr<ClsSyohinOvrelta> ProductSearchPlugin::create()
{
    return std::make_unique<ProductSearch>(m_mod);
}
