/*
 * Unwraps ReadQuotationLines, logging the failure's description and engine text before returning
 * nullopt.
 */
#include "printing/Read見積明細.h"

#include <QtDebug>

std::optional<QVector<QuotationLine>> Read見積明細(const Database& work)
{
    auto [lines, result] = ReadQuotationLines(work);
    if (!result) {
        qWarning().noquote() << "cannot read the quotation lines:" << result.what << result.engineText;
        return std::nullopt;
    }
    return std::move(lines);
}
