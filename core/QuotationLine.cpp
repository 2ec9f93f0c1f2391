/*
 * Reads the sheet w明細 into QuotationLine values, turning Null cells into null QStrings or nullopt.
 * It also counts the lines in use by scanning back from the end for the last line that is not
 * blank.
 */
#include "core/QuotationLine.h"

#include "platform/db/YesNo.h"


namespace {

// Keeps an empty text apart from Null, which the text conversion may not.
QString textOf(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QString text = value.toString();
    // A non-null value whose conversion still gives a null QString becomes an empty text, so the
    // line does not count as blank.
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

bool IsBlankLine(const QuotationLine& line)
{
    return line.名称.isNull() && line.品種.isNull() && line.規格.isNull() && !line.数量 && line.単位.isNull()
        && !line.単価 && !line.金額 && !line.非課税 && line.ふりがな.isNull() && !line.小計 && line.備考.isNull();
}

int UsedLineCount(const QVector<QuotationLine>& lines)
{
    for (qsizetype i = lines.size(); i > 0; --i) {
        if (!IsBlankLine(lines.at(i - 1)))
            return int(i);
    }
    return 0;
}

DbRead<QVector<QuotationLine>> ReadQuotationLines(const Database& work)
{
    QVector<QuotationLine> lines;
    lines.reserve(kSheetLineCount);
    const DbResult r = work.eachRow(
        QStringLiteral("select 行番号, 名称, 品種, 規格, 数量, 単位, 単価, 金額, 非課税, "
                       "ふりがな, 小計, 備考 from w明細 order by 行番号, rowid"),
        {}, [&lines](const DbRow& q) {
            QuotationLine line;
            bool isNumber = false;
            const int number = q.value(0).toInt(&isNumber);
            // The isNull check keeps a Null cell from being read as the number 0.
            if (!q.value(0).isNull() && isNumber)
                line.行番号 = number;
            line.名称 = textOf(q.value(1));
            line.品種 = textOf(q.value(2));
            line.規格 = textOf(q.value(3));
            line.数量 = Money::fromDb(q.value(4));
            line.単位 = textOf(q.value(5));
            line.単価 = Money::fromDb(q.value(6));
            line.金額 = Money::fromDb(q.value(7));
            line.非課税 = readYesNo(q.value(8)).value_or(false);
            line.ふりがな = textOf(q.value(9));
            line.小計 = readYesNo(q.value(10)).value_or(false);
            line.備考 = textOf(q.value(11));
            lines.append(line);
            return true;
        });
    // A failed read returns no lines at all, not the rows read before the failure.
    if (!r)
        lines.clear();
    return {lines, r};
}
