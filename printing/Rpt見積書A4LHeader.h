#pragma once

#include "platform/report/ReportSection.h"
#include "printing/PrnData.h"
#include "printing/QuotationPrintSettings.h"

#include <QColor>

// The page header of the printed quotation. The first page carries the whole
// head of the quotation (title, customer, terms, amounts, date and number, the
// company, the seal boxes) above the band of column captions; every later page
// carries the caption band alone.
class Rpt見積書A4LHeader
{
public:
    static constexpr int kLaterPageHeight = 440;

    Rpt見積書A4LHeader(const PrnData& data, const QuotationPrintSettings& settings, const QColor& ruleColor);

    // The header of page `pageNo`, counted from 0.
    const ReportSection& PageHeader_Format(int pageNo) const { return pageNo == 0 ? m_first : m_later; }

    static int firstPageHeight(bool 税計算) { return 税計算 ? 4470 : 4450; }

private:
    static ReportSection storedLayout();
    void fillFirstPage(const PrnData& data, const QuotationPrintSettings& settings);
    void placeAmounts(const PrnData& data, bool 税計算);
    void buildLaterPage();

    ReportSection m_first;
    ReportSection m_later;
};
