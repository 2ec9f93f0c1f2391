#include "printing/見積明細行.h"

#include "platform/db/YesNo.h"

#include <QSqlQuery>
#include <QtDebug>

std::optional<QVector<見積明細行>> Read見積明細(const Database& work)
{
    DbResult result;
    QSqlQuery q = work.query(QStringLiteral(
        "select 行番号, 名称, 品種, 規格, 数量, 単位, 単価, 金額, 小計, 備考"
        " from w明細 order by 行番号, rowid"), {}, &result);
    if (!result) {
        qWarning().noquote() << "cannot read the quotation lines:" << result.what << result.engineText;
        return std::nullopt;
    }
    QVector<見積明細行> lines;
    while (q.next()) {
        見積明細行 line;
        bool isNumber = false;
        const int number = q.value(0).toInt(&isNumber);
        if (!q.value(0).isNull() && isNumber)
            line.行番号 = number;
        line.名称 = q.value(1).toString();
        line.品種 = q.value(2).toString();
        line.規格 = q.value(3).toString();
        line.数量 = Money::fromDb(q.value(4));
        line.単位 = q.value(5).toString();
        line.単価 = Money::fromDb(q.value(6));
        line.金額 = Money::fromDb(q.value(7));
        line.小計 = readYesNo(q.value(8)).value_or(false);
        line.備考 = q.value(9).toString();
        lines.append(line);
    }
    return lines;
}
