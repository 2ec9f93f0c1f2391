#include "printing/Read見積明細.h"

#include <QtDebug>

std::optional<QVector<QuotationLine>> Read見積明細(const Database& work)
{
    DbResult result;
    QVector<QuotationLine> lines = ReadQuotationLines(work, &result);
    if (!result) {
        qWarning().noquote() << "cannot read the quotation lines:" << result.what << result.engineText;
        return std::nullopt;
    }
    return lines;
}
