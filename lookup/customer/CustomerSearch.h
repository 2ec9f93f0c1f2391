#pragma once

#include "lookup/api/ClsKokyakuBrenn.h"

class ModKokyakuBrenn;

// One instance of the customer search component: its members are the
// caller's copy; the pick lives in the library state until SetRetVal().
class CustomerSearch final : public ClsKokyakuBrenn
{
public:
    explicit CustomerSearch(ModKokyakuBrenn& mod) : m_mod(mod) {}

    DbResult FormShow() override;
    QVariant SetRetVal() override;

private:
    ModKokyakuBrenn& m_mod;
};
