#pragma once

#include "core/SettingModes.h"
#include "platform/text/Money.h"

#include <QString>

#include <optional>

// The columns of the sheet Grid明細, counted from 0.
namespace SheetColumn {
inline constexpr int 行番号 = 0;
inline constexpr int 名称 = 1;
inline constexpr int 品種 = 2;
inline constexpr int 規格 = 3;
inline constexpr int 数量 = 4;
inline constexpr int 単位 = 5;
inline constexpr int 単価 = 6;
inline constexpr int 金額 = 7;
inline constexpr int 非課税 = 8;
inline constexpr int ふりがな = 9;
inline constexpr int 小計 = 10;
inline constexpr int 備考 = 11;
}

// A name typed into the sheet keeps at most this many Shift-JIS bytes.
inline constexpr int k名称MaxBytes = 50;

// What Grid明細_BeforeColUpdate does with an edited cell.
struct CellCheck
{
    bool cancel = false; // the commit is cancelled; the cursor stays in the cell
    bool clear = false;  // the cell becomes Null
    QString message;     // not empty: shown with MsgDisp(Msg::その他::注意, message)
    QString text;        // what the cell holds when it is committed
};

// The check before a cell of `column` is committed with `text`: a subtotal
// line's 名称, 数量, 単位 and 単価 are refused with a message; a quantity,
// unit price or amount that is no number is cleared without one; a name is cut
// to 50 Shift-JIS bytes, never inside a character.
CellCheck BeforeColUpdate(int column, const QString& text, bool subtotalLine);

enum class NumberCheck { Ok, NotNumeric, OutOfRange };

struct NumberEntry
{
    NumberCheck check = NumberCheck::NotNumeric;
    std::optional<Money> value; // set only when check is Ok
};

// A typed 数量 (±999,999.99), 単価 (±99,999,999.99) or 金額 (±9,999,999,999),
// bounds included; digit-group commas are accepted and more than four decimals
// are rounded to four, halves to even. Any other column gives NotNumeric.
NumberEntry CheckNumber(int column, const QString& text);

struct LineAmount
{
    std::optional<Money> amount; // Null when a factor is no number in its range
    bool outOfRange = false;     // the rounded product leaves the 金額 range: refused, amount Null
};

// The line amount after 数量 or 単価 is committed: quantity × unit price taken
// exactly and rounded by `mode` (cfg行端数). An out-of-range product is
// refused rather than counted as 0, which would silently drop the line from the totals.
LineAmount CalcLineAmount(const QString& quantityText, const QString& priceText, Rounding mode);

// The message that tells the user a line amount was refused for its range.
QString AmountRangeMessage();
