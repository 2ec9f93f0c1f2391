/*
 * Checks what the user types into the sheet's cells before a commit and works out a line's amount
 * from its quantity and unit price. limitOf both marks the numeric columns and gives their bounds,
 * so BeforeColUpdate, CheckNumber and CalcLineAmount agree on which columns take numbers.
 * BeforeColUpdate only tests that a number parses; CheckNumber also tests its range.
 */
#include "workspace/SheetEntry.h"

#include "core/Calc端数.h"
#include "core/InputLimits.h"
#include "platform/text/ShiftJis.h"

namespace {

// Null for every column that takes no number; callers use that as the test for a numeric column.
std::optional<Money> limitOf(int column)
{
    switch (column) {
    case SheetColumn::数量:
        return InputLimits::k数量;
    case SheetColumn::単価:
        return InputLimits::k単価;
    case SheetColumn::金額:
        return InputLimits::k金額;
    default:
        return std::nullopt;
    }
}

bool protectedOnSubtotalLine(int column)
{
    return column == SheetColumn::名称 || column == SheetColumn::数量 || column == SheetColumn::単位
        || column == SheetColumn::単価;
}

} // namespace

CellCheck BeforeColUpdate(int column, const QString& text, bool subtotalLine)
{
    CellCheck c;
    c.text = text;
    // On a subtotal line only the protected columns are refused; any other column returns with its
    // text as typed, without the number check or the name cut.
    if (subtotalLine) {
        if (protectedOnSubtotalLine(column)) {
            c.cancel = true;
            c.message = QStringLiteral("小計行は変更できません。行削除してください。");
        }
        return c;
    }
    if (limitOf(column) && !Money::parseRounded(text)) {
        c.cancel = true;
        c.clear = true;
        c.text.clear();
    } else if (column == SheetColumn::名称) {
        c.text = sjisLeft(text, k名称MaxBytes);
    }
    return c;
}

NumberEntry CheckNumber(int column, const QString& text)
{
    const std::optional<Money> limit = limitOf(column);
    const std::optional<Money> value = Money::parseRounded(text);
    if (!limit || !value)
        return {NumberCheck::NotNumeric, std::nullopt};
    if (!InputLimits::within(*value, *limit))
        return {NumberCheck::OutOfRange, std::nullopt};
    return {NumberCheck::Ok, value};
}

LineAmount CalcLineAmount(const QString& quantityText, const QString& priceText, Rounding mode)
{
    const NumberEntry quantity = CheckNumber(SheetColumn::数量, quantityText);
    const NumberEntry price = CheckNumber(SheetColumn::単価, priceText);
    // A factor that fails its own check gives a Null amount with outOfRange false, so no range
    // message follows.
    if (!quantity.value || !price.value)
        return {};
    const std::optional<Money> amount = Calc端数(ExactAmount::product(*quantity.value, *price.value), mode);
    // Example: 999,999.99 × 99,999,999.99 is near 1e14, far past the 金額 bound, so it is refused; a
    // Null from Calc端数 is refused the same way.
    if (!amount || !InputLimits::within(*amount, InputLimits::k金額))
        return {std::nullopt, true};
    return {amount, false};
}

QString AmountRangeMessage()
{
    return QStringLiteral("金額が -9,999,999,999 ～ 9,999,999,999 の範囲を超えるため入力できません。");
}
