#pragma once

#include "printing/PrnData.h"
#include "printing/見積明細行.h"

#include <QVector>

enum class PrnOutcome { Previewed, Printed, Declined, Cancelled, Failed };

// Previews the quotation's pages (QuotationPages), or prints them once the
// user has confirmed and chosen a printer. The preview asks nothing and
// returns while its window is open.
PrnOutcome ExecPrn(bool preview, bool printDate, PrnData data, const QVector<見積明細行>& lines);
