/*
 * Divides the tax rate out of a gross amount in 128-bit integers.
 */
#include "platform/text/ExactAmount.h"

ExactAmount ExactAmount::includedTax(Money gross, int ratePercent)
{
    const __int128 numerator = __int128(gross.raw()) * 100;
    const __int128 divisor = 100 + ratePercent;
    __int128 net = numerator / divisor;
    const __int128 rest = numerator % divisor;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    const int away = numerator < 0 ? -1 : 1;
    // For raw 1100005 at 10%, the numerator is 110000500 over 110, leaving rest 60. Twice that,
    // 120, exceeds 110, so the net rounds up to 1000005.
    if (twice > divisor || (twice == divisor && net % 2 != 0))
        net += away;
    return ExactAmount(gross) - ExactAmount(Money::fromRaw(qint64(net)));
}
