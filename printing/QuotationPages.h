#pragma once

#include "platform/report/ReportDocument.h"
#include "printing/PrnData.h"
#include "printing/見積明細行.h"

#include <QVector>

// The pages of the quotation. `data` holds what the window shows; without
// `printDate` its date is left off the page. `lines` are the rows of w明細 in
// sheet order (Read見積明細), and the used-line count of `data` is taken from
// them here.
ReportDocument QuotationPages(bool printDate, PrnData data, const QVector<見積明細行>& lines);
