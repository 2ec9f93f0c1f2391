#pragma once

#include "core/SettingModes.h"
#include "platform/text/Money.h"
#include "workspace/SheetLines.h"

#include <QDate>
#include <QString>
#include <QVector>

#include <optional>

// The totals fields as Calc明細 leaves them; nullopt is an empty field.
struct SheetTotals
{
    std::optional<Money> 税抜計;
    std::optional<Money> 消費税;
    std::optional<Money> 合計;
    std::optional<Money> 見積金額;
    // The tax left the rounding range: 消費税 and 合計 stay empty rather than wrong.
    bool taxOutOfRange = false;
    // flg明細変更 as it stands after this working-out.
    bool 明細変更 = false;
    // The adjustment counted in 合計.
    std::optional<Money> 調整額;
};

// What the totals read besides the lines: the settings, the quotation's date
// and the fields the user may have typed.
struct TotalsInput
{
    bool 税計算 = true;            // flg税計算
    TaxMode 税区分 = TaxMode::Added; // cfg税区分
    Rounding 税端数 = Rounding::Nearest; // cfg税端数
    QDate 日付;                    // dt日付; null: today
    std::optional<Money> 調整額;   // num調整額
    bool 明細変更 = false;         // flg明細変更
    std::optional<Money> 見積金額; // num見積金額 as it stands
    // After an edit of the lines or the date: the totals as they were worked
    // out before it. None when the lines were just recalled.
    std::optional<SheetTotals> 編集前;
};

// The totals of the lines (subtotal lines left out) under the tax settings and
// the rate in force on the quotation's date. 税抜計 + 消費税 + 調整額 = 合計
// whenever the tax switch is on, and the adjustment is counted once in every
// case. An edit that moves 税抜計, 消費税 or 合計 away from 編集前 (at the same
// adjustment) is an edit of the quotation as a typed amount is: it sets
// 明細変更. 見積金額 follows 合計 only while 明細変更 is set; it is emptied,
// with 合計 and 消費税, when the lines hold no amount.
SheetTotals Calc明細(const QVector<QuotationLine>& lines, const TotalsInput& in);

// The total of the lines, subtotal lines left out.
Money LinesTotal(const QVector<QuotationLine>& lines);

// 合計 when the user leaves 税抜計, 消費税 or 調整額 (each empty as 0): with the
// tax switch on, the three fields as they stand, so a typed tax is kept; with
// it off those two are empty and the lines' total stands in for them.
Money Sum合計(const QVector<QuotationLine>& lines, bool 税計算, std::optional<Money> 税抜計,
             std::optional<Money> 消費税, std::optional<Money> 調整額);
