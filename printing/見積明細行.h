#pragma once

#include "core/QuotationLine.h"

#include <optional>

// One row of the sheet as the quotation report prints it.
using 見積明細行 = QuotationLine;

// The rows of w明細 in sheet order (ReadQuotationLines); nullopt, with a
// warning, when the table cannot be read.
std::optional<QVector<見積明細行>> Read見積明細(const Database& work);
