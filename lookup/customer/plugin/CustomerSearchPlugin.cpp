#include "lookup/customer/plugin/CustomerSearchPlugin.h"

#include "lookup/customer/CustomerSearch.h"
#include "platform/ui/MessagePresenter.h"

std::unique_ptr<ClsKokyakuBrenn> CustomerSearchPlugin::create()
{
    // The plugin carries its own copy of the platform, and so its own presenter.
    installMessageBoxes();
    return std::make_unique<CustomerSearch>(m_mod);
}
