#pragma once

#include "platform/db/Database.h"
#include "platform/text/Money.h"

#include <QString>
#include <QVector>

#include <optional>

// The sheet always holds exactly this many lines, numbered from 1.
inline constexpr int kSheetLineCount = 100;

// The fields of one w明細 line that the totals and the line operations look at.
struct SheetLine
{
    int 行番号 = 0;
    QString 名称; // null for Null
    std::optional<Money> 金額;
    bool 非課税 = false;
    bool 小計 = false;
};

// The lines of w明細 in 行番号 order; empty, with `result` not ok, when the read failed.
QVector<SheetLine> ReadSheetLines(const Database& work, DbResult* result = nullptr);

// The amounts of the lines after the nearest subtotal line above line `行番号`
// (or from line 1) up to the line before it; Null amounts count as nothing and
// tax-exempt lines count too. `lines` are in 行番号 order.
Money SumSince小計(const QVector<SheetLine>& lines, int 行番号);

// Rewrites the 金額 of every subtotal line of w明細 to SumSince小計, in one transaction.
DbResult Refresh小計(const Database& work);

// Refresh小計 for a caller that already holds the transaction.
DbResult Write小計Amounts(const Database& work);
