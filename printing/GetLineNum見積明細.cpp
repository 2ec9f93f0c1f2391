#include "printing/GetLineNum見積明細.h"

namespace {

bool isUsed(const 見積明細行& line)
{
    return !line.名称.isEmpty() || (line.金額 && *line.金額 != Money());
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
