/*
 * Clamps the used-line count to 32767 so that it fits a qint16.
 */
#include "printing/GetLineNum見積明細.h"

qint16 GetLineNum見積明細(const QVector<QuotationLine>& lines)
{
    return qint16(qMin(UsedLineCount(lines), 32767));
}
