/*
 * Each create() wraps the one library state in a new component.
 */
#include "lookup/customer/plugin/CustomerSearchPlugin.h"

#include "lookup/customer/CustomerSearch.h"

std::unique_ptr<ClsKokyakuBrenn> CustomerSearchPlugin::create()
{
    return std::make_unique<CustomerSearch>(m_mod);
}
