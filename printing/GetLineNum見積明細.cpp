#include "printing/GetLineNum見積明細.h"

namespace {

// A line counts as storing counts it: whatever it holds, a name or not (a
// second line of a size, an amount of 0), so that paper and stored quotation
// end at the same line.
bool isUsed(const 見積明細行& line)
{
    return !line.名称.isEmpty() || line.金額 || !line.品種.isEmpty() || !line.規格.isEmpty() || line.数量
        || !line.単位.isEmpty() || line.単価 || !line.備考.isEmpty() || line.小計;
}

} // namespace

qint16 GetLineNum見積明細(const QVector<見積明細行>& lines)
{
    for (qsizetype i = lines.size(); i > 0; --i) {
        if (isUsed(lines.at(i - 1)))
            return qint16(qMin<qsizetype>(i, 32767));
    }
    return 0;
}
