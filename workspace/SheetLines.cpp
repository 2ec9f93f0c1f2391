#include "workspace/SheetLines.h"

#include "platform/db/Transaction.h"
#include "platform/db/YesNo.h"

#include <QSqlQuery>

QVector<SheetLine> ReadSheetLines(const Database& work, DbResult* result)
{
    DbResult r;
    QSqlQuery q = work.query(QStringLiteral("select 行番号, 名称, 金額, 非課税, 小計 from w明細 order by 行番号"),
                             {}, &r);
    QVector<SheetLine> lines;
    if (r.ok) {
        lines.reserve(kSheetLineCount);
        while (q.next()) {
            SheetLine line;
            line.行番号 = q.value(0).toInt();
            line.名称 = q.value(1).isNull() ? QString() : q.value(1).toString();
            line.金額 = Money::fromDb(q.value(2));
            line.非課税 = readYesNo(q.value(3)).value_or(false);
            line.小計 = readYesNo(q.value(4)).value_or(false);
            lines.append(line);
        }
    }
    if (result)
        *result = r;
    return lines;
}

Money SumSince小計(const QVector<SheetLine>& lines, int 行番号)
{
    Money sum;
    for (const SheetLine& line : lines) {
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
    DbResult r;
    const QVector<SheetLine> lines = ReadSheetLines(work, &r);
    if (!r)
        return r;
    for (const SheetLine& line : lines) {
        if (!line.小計)
            continue;
        const Money sum = SumSince小計(lines, line.行番号);
        if (line.金額 == sum)
            continue;
        r = work.exec(QStringLiteral("update w明細 set 金額 = ? where 行番号 = ? and 小計 <> 0"),
                      {sum.toDb(), line.行番号});
        if (!r)
            return r;
    }
    return r;
}

DbResult Refresh小計(const Database& work)
{
    Transaction t(work);
    if (!t.isActive())
        return t.result();
    if (const DbResult r = Write小計Amounts(work); !r)
        return r;
    return t.commit();
}
