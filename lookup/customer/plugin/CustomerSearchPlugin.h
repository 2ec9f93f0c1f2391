#pragma once

#include "lookup/api/ClsKokyakuBrenn.h"
#include "lookup/customer/ModKokyakuBrenn.h"

#include <QObject>

// The library's root object: it holds the library state for as long as the
// library stays loaded and makes one component instance per search.
class CustomerSearchPlugin final : public QObject, public CustomerSearchFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ClsKokyakuBrenn_iid)
    Q_INTERFACES(CustomerSearchFactory)

public:
    std::unique_ptr<ClsKokyakuBrenn> create() override;

private:
    ModKokyakuBrenn m_mod;
};
