#pragma once

#include "printing/見積明細行.h"

#include <QtGlobal>

// The number of sheet lines to print: through the last line that holds anything,
// as storing counts them. Blank lines before it are counted, so that a blank line
// inserted between lines never hides the lines after it from the paper.
qint16 GetLineNum見積明細(const QVector<見積明細行>& lines);
