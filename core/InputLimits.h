#pragma once

#include "platform/text/Money.h"

#include <QString>

// The largest magnitudes the windows take on input. A value read from an
// Access file beyond them is refused as the window would refuse it typed:
// it is a damaged or mistaken value, never a price.
namespace InputLimits {

constexpr Money k商品単価 = Money::fromUnits(99999999);   // the product card
constexpr Money k数量 = Money::fromRaw(9999999900);      // a quotation line: 999,999.99
constexpr Money k単価 = Money::fromRaw(999999999900);    // a quotation line: 99,999,999.99
constexpr Money k金額 = Money::fromUnits(9999999999);    // a line's amount and a quotation's totals

constexpr bool within(Money value, Money limit)
{
    return value <= limit && value >= -limit;
}

// The range as a message names it: "-99,999,999～99,999,999".
inline QString rangeText(Money limit)
{
    const QString pattern = limit.isWhole() ? QStringLiteral("#,##0") : QStringLiteral("#,##0.00");
    return (-limit).format(pattern) + QStringLiteral("～") + limit.format(pattern);
}

} // namespace InputLimits
