/*
 * Reads the sheet's rows through ReadQuotationLines. A failed read is logged with its cause and
 * the engine's text, and gives nullopt.
 */
#include "printing/見積明細行.h"

#include <QtDebug>

std::optional<QVector<見積明細行>> Read見積明細(const Database& work)
{
    DbResult result;
    QVector<見積明細行> lines = ReadQuotationLines(work, &result);
    if (!result) {
        qWarning().noquote() << "cannot read the quotation lines:" << result.what << result.engineText;
        return std::nullopt;
    }
    return lines;
}
