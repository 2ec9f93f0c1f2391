#pragma once

#include "core/QuotationLine.h"

// The amounts of the lines after the nearest subtotal line above line `行番号`
// (or from line 1) up to the line before it; Null amounts count as nothing and
// tax-exempt lines count too. `lines` are in 行番号 order.
Money SumSince小計(const QVector<QuotationLine>& lines, int 行番号);

// Rewrites the 金額 of every subtotal line of w明細 to SumSince小計, in one transaction.
DbResult Refresh小計(const Database& work);

// Refresh小計 for a caller that already holds the transaction.
DbResult Write小計Amounts(const Database& work);
