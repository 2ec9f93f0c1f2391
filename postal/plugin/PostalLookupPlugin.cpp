/*
 * Makes a fresh PostalLookupComponent, owned by the caller, for each look-up.
 */
#include "postal/plugin/PostalLookupPlugin.h"

#include "postal/PostalLookupComponent.h"

std::unique_ptr<YubinLookup> PostalLookupPlugin::create()
{
    return std::make_unique<PostalLookupComponent>();
}
