#pragma once

#include "core/CompanySettings.h"
#include "core/Globals.h"
#include "workspace/QuotationHeader.h"

#include <optional>

// The stored quotations: 見積書ヘッダ (one row per number) and 見積書 (its
// lines), and the sheet w明細 they are written from and recalled onto. The
// data and work files share one connection, so each action below is one
// transaction: it is written whole or not at all.
class QuotationStore
{
public:
    explicit QuotationStore(const Database& db = dbData) : m_db(db) {}

    // Stores the sheet under header.伝票番号, replacing what that number held,
    // with the master registrations and the pick-list values of the lines and
    // of the header that `settings` switch on, and the raised quotation-number
    // counter. The header must
    // hold a date and a customer name (the window checks them first). On
    // failure nothing of it is written: the window reports the result and
    // keeps its screen.
    DbResult Entry見積書(const QuotationHeader& header, const CompanySettings& settings) const;

    // Puts the stored lines back onto the sheet, the k-th stored line on the
    // k-th row, and blanks the rows after them; the sheet keeps its rows and
    // their 行番号. Stored lines beyond the sheet's 100 rows are not shown.
    // The header is nullopt when no quotation has that number or the recall
    // failed (see result); either way the sheet is left as it was.
    DbRead<std::optional<QuotationHeader>> Read見積書(qint32 number) const;

    // Deletes the quotation's lines and header.
    DbResult Delete見積書(qint32 number) const;

private:
    DbResult writeLines(const QuotationHeader& header) const;
    DbResult writeHeader(const QuotationHeader& header) const;
    // The units and remarks of the stored lines and the header's conditions,
    // each under its switch.
    DbResult registerCodes(const QuotationHeader& header, const CompanySettings& settings) const;
    DbRead<std::optional<QuotationHeader>> readHeader(qint32 number) const;
    DbResult recallLines(qint32 number) const;

    Database m_db;
};
