/*
 * Each call makes a new SyohinOvrelta on the plugin's one m_mod.
 */
#include "lookup/product/plugin/SyohinOvreltaPlugin.h"

#include "lookup/product/SyohinOvrelta.h"

std::unique_ptr<ClsSyohinOvrelta> SyohinOvreltaPlugin::create()
{
    return std::make_unique<SyohinOvrelta>(m_mod);
}
