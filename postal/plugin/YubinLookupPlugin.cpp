/*
 * Makes a fresh YubinLookupComponent, owned by the caller, for each look-up.
 */
#include "postal/plugin/YubinLookupPlugin.h"

#include "postal/YubinLookupComponent.h"

std::unique_ptr<YubinLookup> YubinLookupPlugin::create()
{
    return std::make_unique<YubinLookupComponent>();
}
