#pragma once

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVector>

#include <optional>

// The sheet always holds exactly this many lines, numbered from 1.
inline constexpr int kSheetLineCount = 100;

// One line of the sheet w明細. A Null text cell reads as a null QString, an
// empty text as an empty one that is not null; a Null number as nullopt.
struct QuotationLine
{
    std::optional<int> 行番号;
    QString 名称;
    QString 品種;
    QString 規格;
    std::optional<Money> 数量;
    QString 単位;
    std::optional<Money> 単価;
    std::optional<Money> 金額;
    bool 非課税 = false;
    QString ふりがな;
    bool 小計 = false;
    QString 備考;
};

// A blank line, as clearing and the line operations create it: every field
// but 行番号 Null, neither 非課税 nor 小計 set. An empty text or an amount of 0
// is something.
bool IsBlankLine(const QuotationLine& line);

// The number of lines through the last one that is not blank, the blank
// lines before it included: the lines a quotation stores and prints.
int UsedLineCount(const QVector<QuotationLine>& lines);

// The lines of w明細 in sheet order: by 行番号, lines sharing a number in the
// order they were written. Empty when the read failed.
DbRead<QVector<QuotationLine>> ReadQuotationLines(const Database& work);
