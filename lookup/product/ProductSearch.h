#pragma once

#include "lookup/api/ClsSyohinOvrelta.h"

class ModSyohinOvrelta;

// One instance of the product search component: its members are the caller's
// copy; the outcome of a search lives in the library state until Ret品名().
class ProductSearch final : public ClsSyohinOvrelta
{
public:
    explicit ProductSearch(ModSyohinOvrelta& mod) : m_mod(mod) {}

    DbResult show() override;
    QVariant Ret品名() override;

private:
    ModSyohinOvrelta& m_mod;
};
