#pragma once

#include "lookup/api/ClsSyohinOvrelta.h"
#include "lookup/product/ModSyohinOvrelta.h"

#include <QObject>

// The library's root object: it holds the library state for as long as the
// library stays loaded and makes one component instance per search.
class ProductSearchPlugin final : public QObject, public ProductSearchFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClsSyohinOvrelta_iid)
    Q_INTERFACES(ProductSearchFactory)

public:
    std::unique_ptr<ClsSyohinOvrelta> create() override;

private:
    ModSyohinOvrelta m_mod;
};
