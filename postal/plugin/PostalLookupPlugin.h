#pragma once

#include "lookup/api/YubinLookup.h"

#include <QObject>

// The library's root object: it makes one component instance per look-up.
class PostalLookupPlugin final : public QObject, public PostalLookupFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID YubinLookup_iid)
    Q_INTERFACES(PostalLookupFactory)

public:
    std::unique_ptr<YubinLookup> create() override;
};
