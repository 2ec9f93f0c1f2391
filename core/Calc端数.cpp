/*
 * Converts an exact amount to whole yen: it rejects amounts out of range, adds an offset chosen by
 * the mode to the magnitude, divides by the scale, then restores the sign.
 */
#include "core/Calc端数.h"

namespace {

constexpr __int128 kUnit = ExactAmount::kScale;
constexpr __int128 kLimit = __int128(999999999999) * (kUnit / 100);

} // namespace

std::optional<Money> Calc端数(const ExactAmount& x, Rounding mode)
{
    const __int128 value = x.raw();
    if (value > kLimit || value < -kLimit)
        return std::nullopt;

    // Rounding the magnitude makes each mode symmetric about zero: -2.5 yen under Nearest gives
    // 2.5 + 0.5 = 3, so the result is -3.
    const __int128 magnitude = value < 0 ? -value : value;
    __int128 adjust = 0;
    switch (mode) {
    case Rounding::Nearest:
        adjust = kUnit / 2;
        break;
    case Rounding::Down:
        break;
    case Rounding::Up:
        adjust = kUnit - kUnit / 100000;
        break;
    }
    const qint64 whole = qint64((magnitude + adjust) / kUnit);
    return Money::fromUnits(value < 0 ? -whole : whole);
}
