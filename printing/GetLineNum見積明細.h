#pragma once

#include "core/QuotationLine.h"

#include <QtGlobal>

// The number of sheet lines to print: the lines storing stores (UsedLineCount).
// Blank lines before the last used one are counted, so that a blank line
// inserted between lines never hides the lines after it from the paper.
qint16 GetLineNum見積明細(const QVector<QuotationLine>& lines);
