/*
 * Keeps one process-wide CompanySettings, created on first use, which liveSettings reads and
 * setLiveSettings replaces with a copy of the whole struct.
 */
#include "core/CompanySettings.h"

namespace {

CompanySettings& live()
{
    static CompanySettings settings;
    return settings;
}

} // namespace

QStringList paperNames()
{
    return {QStringLiteral("A4白紙"), QStringLiteral("B5白紙"), QStringLiteral("V-220")};
}

const CompanySettings& liveSettings()
{
    return live();
}

void setLiveSettings(const CompanySettings& settings)
{
    live() = settings;
}
