/*
 * Turns the texts the settings row stores into the program's enums by exact comparison. Any text
 * that no branch matches falls to the last return, and takesDecimals answers for each column from
 * the parsed choice.
 */
#include "core/SettingModes.h"

Rounding parseRounding(const QString& stored)
{
    if (stored == u"四捨五入")
        return Rounding::Nearest;
    if (stored == u"切り捨て")
        return Rounding::Down;
    // Every other text, the empty one included, rounds up.
    return Rounding::Up;
}

DecimalUse parseDecimalUse(const QString& stored)
{
    if (stored == u"数量+単価")
        return DecimalUse::QuantityAndPrice;
    if (stored == u"数量")
        return DecimalUse::Quantity;
    if (stored == u"単価")
        return DecimalUse::Price;
    return DecimalUse::None;
}

TaxMode parseTaxMode(const QString& stored)
{
    if (stored == u"外税")
        return TaxMode::Added;
    if (stored == u"内税")
        return TaxMode::Included;
    return TaxMode::None;
}

bool takesDecimals(DecimalUse use, DecimalColumn column)
{
    if (use == DecimalUse::QuantityAndPrice)
        return true;
    // For example, Quantity with column Price gives false and Price with column Price gives true;
    // None gives false for both columns.
    return column == DecimalColumn::Quantity ? use == DecimalUse::Quantity : use == DecimalUse::Price;
}
