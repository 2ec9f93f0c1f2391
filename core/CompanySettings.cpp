#include "core/CompanySettings.h"

namespace {

CompanySettings& live()
{
    static CompanySettings settings;
    return settings;
}

} // namespace

const CompanySettings& liveSettings()
{
    return live();
}

void setLiveSettings(const CompanySettings& settings)
{
    live() = settings;
}
