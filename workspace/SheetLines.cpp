/*
 * Works out and stores subtotal amounts in w明細: SumSince小計 sums a run of lines, Write小計Amounts
 * writes that sum into each subtotal line, and Refresh小計 wraps the writing in a transaction.
 */
#include "workspace/SheetLines.h"

#include "platform/db/Transaction.h"

Money SumSince小計(const QVector<QuotationLine>& lines, int 行番号)
{
    Money sum;
    for (const QuotationLine& line : lines) {
        if (line.行番号 >= 行番号)
            break;
        if (line.小計)
            sum = Money();
        else if (line.金額)
            sum += *line.金額;
    }
    return sum;
}

DbResult Write小計Amounts(const Database& work)
{
    const auto [lines, read] = ReadQuotationLines(work);
    if (!read)
        return read;
    for (const QuotationLine& line : lines) {
        if (!line.小計 || !line.行番号)
            continue;
        const Money sum = SumSince小計(lines, *line.行番号);
        // A Null stored amount never equals the sum, so it is always written.
        if (line.金額 == sum)
            continue;
        if (const DbResult r = work.exec(QStringLiteral("update w明細 set 金額 = ? where 行番号 = ? and 小計 <> 0"),
                                         {sum.toDb(), *line.行番号});
            !r)
            return r;
    }
    return {};
}

DbResult Refresh小計(const Database& work)
{
    Transaction t(work, Transaction::Lock::AtFirstWrite);
    if (!t.isActive())
        return t.result();
    if (const DbResult r = Write小計Amounts(work); !r)
        return r;
    return t.commit();
}
