/*
 * Does ExecPrn's preparation of the report but returns the pages instead of previewing or printing
 * them.
 */
#include "printing/QuotationPages.h"

#include "printing/GetLineNum見積明細.h"
#include "printing/Rpt見積書A4L.h"

ReportDocument QuotationPages(bool printDate, PrnData data, const QVector<QuotationLine>& lines)
{
    if (!printDate)
        data.日付.clear();
    data.明細行数 = GetLineNum見積明細(lines);
    return Rpt見積書A4L(data, lines).run();
}
