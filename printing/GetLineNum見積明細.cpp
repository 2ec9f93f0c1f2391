#include "printing/GetLineNum見積明細.h"

qint16 GetLineNum見積明細(const QVector<見積明細行>& lines)
{
    return qint16(qMin(UsedLineCount(lines), 32767));
}
