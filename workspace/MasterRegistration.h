#pragma once

#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "workspace/QuotationHeader.h"

// Storing a quotation registers its customer and its products in the masters
// when the settings ask for it: an entry that exists is overwritten with the
// values on screen, a missing one is added. Runs inside the store's
// transaction, so a failed store leaves the masters as they were.
class MasterRegistration
{
public:
    explicit MasterRegistration(const CompanySettings& settings, const Database& db = dbData)
        : m_settings(settings), m_db(db)
    {
    }

    // Under flg顧客自動登録: 顧客名, 顧客情報 and 敬称 of the header. An
    // existing customer keeps its ふりがな and 顧客区分.
    DbResult AutoEntry顧客マスタ(const QuotationHeader& header) const;

    // Under flg商品自動登録: every named line of the sheet w明細, in line
    // order, under its trimmed name; a later line of the same name wins.
    // Subtotal lines are never products.
    DbResult AutoEntry商品() const;

private:
    CompanySettings m_settings;
    Database m_db;
};
