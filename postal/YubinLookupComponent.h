#pragma once

#include "lookup/api/YubinLookup.h"
#include "postal/YubinQuery.h"

#include <optional>

// One instance of the postal-code look-up: each search opens the dictionary
// on a connection of its own and closes it when the dialog closes.
class YubinLookupComponent final : public YubinLookup
{
public:
    DbResult search() override;
    void takeResult() override;

private:
    std::optional<YubinRow> m_chosen;
};
