#pragma once

#include "core/QuotationLine.h"
#include "printing/PrnData.h"

#include <QVector>

enum class PrnOutcome { Previewed, Printed, Declined, Cancelled, Failed };

// Previews the quotation, or prints it once the user has confirmed and chosen
// a printer. `data` holds what the window shows; without `printDate` its date
// is left off the page. `lines` are the rows of w明細 in sheet order
// (Read見積明細), and the used-line count of `data` is taken from them
// (QuotationPages). The preview asks nothing and returns while its window is
// open. A print that fails has been told when this returns Failed.
PrnOutcome ExecPrn(bool preview, bool printDate, PrnData data, const QVector<QuotationLine>& lines);
