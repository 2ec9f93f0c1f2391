#pragma once

#include "core/QuotationLine.h"
#include "platform/report/ReportDocument.h"
#include "platform/report/ReportSection.h"
#include "printing/PrnData.h"
#include "printing/Rpt見積書A4LHeader.h"
#include "printing/QuotationPrintSettings.h"

#include <QColor>
#include <QVector>

// The printed quotation: A4 landscape, 18 sheet lines under the full head on
// the first page and 31 under the caption band on every later page, each page
// closed by the memo, the page numbers and the page's total. The report copies
// everything it prints when it is created and reads nothing afterwards.
class Rpt見積書A4L
{
public:
    static constexpr int kFirstPageRows = 18;
    static constexpr int rowsPerPage = 31;
    static constexpr int kDetailHeight = 300;
    static constexpr int kFooterHeight = 705;
    // Width of the printed area to the right of the left margin.
    static constexpr int kPrintWidth = 15780;

    Rpt見積書A4L(const PrnData& data, const QVector<QuotationLine>& lines,
                 const QuotationPrintSettings& settings = QuotationPrintSettings::from(liveSettings()));

    // Lays out every page.
    ReportDocument run();

private:
    // Paper, orientation and margins, the margins of the settings limited so
    // that the printed area stays on the paper.
    PageSetup pageSetup() const;
    ReportSection Detail_Format(const QuotationLine* line) const;
    void Detail_BeforePrint(ReportSection& detail, const QuotationLine* line);
    ReportSection PageFooter_Format(int pageNumber) const;
    ReportSection storedDetail() const;

    PrnData m_data;
    QVector<QuotationLine> m_lines;
    QuotationPrintSettings m_settings;
    QColor m_ruleColor;
    Rpt見積書A4LHeader m_header;
    qint16 m_pageCount = 0;
    Money m_pageTotal;
};
