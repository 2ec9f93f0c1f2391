#pragma once

#include "lookup/api/YubinLookup.h"
#include "postal/PostalQuery.h"

#include <optional>

// One instance of the postal-code look-up: each search opens the dictionary
// on a connection of its own and closes it when the dialog closes.
class PostalLookupComponent final : public YubinLookup
{
public:
    DbResult search() override;
    void takeResult() override;

private:
    std::optional<PostalRow> m_chosen;
};
