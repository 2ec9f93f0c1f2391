#pragma once

#include "core/QuotationLine.h"
#include "platform/report/ReportDocument.h"
#include "printing/PrnData.h"

#include <QVector>

// The quotation's pages, composed from what the window shows (`data`) and the
// rows of w明細 in sheet order (Read見積明細); the used-line count of `data`
// is taken from `lines` here. Without `printDate` the date is left off.
ReportDocument QuotationPages(bool printDate, PrnData data, const QVector<QuotationLine>& lines);
