#pragma once

#include "platform/text/Money.h"

// The exact result of multiplying two money values, in hundred-millionths
// (1e-8) with 128 bits, before a rounding mode turns it into whole yen.
// A product taken as a binary double could lose a yen in the rounding:
// −0.29 × 100 came out as −28.999999999999996.
class ExactAmount
{
public:
    static constexpr qint64 kScale = 100000000;

    constexpr ExactAmount() = default;
    // Widening a money value loses nothing, so it converts implicitly.
    constexpr ExactAmount(Money m) : m_raw(__int128(m.raw()) * (kScale / Money::kScale)) {}
    static constexpr ExactAmount fromRaw(__int128 hundredMillionths)
    {
        ExactAmount a;
        a.m_raw = hundredMillionths;
        return a;
    }
    constexpr __int128 raw() const { return m_raw; }

    // quantity × unit price, exactly.
    static constexpr ExactAmount product(Money a, Money b) { return fromRaw(__int128(a.raw()) * b.raw()); }
    // The tax added to `amount` at `ratePercent` %, exactly.
    static constexpr ExactAmount percentOf(Money amount, int ratePercent)
    {
        return fromRaw(__int128(amount.raw()) * ratePercent * (kScale / Money::kScale / 100));
    }
    // The tax contained in `gross` at `ratePercent` %: gross less the net
    // amount gross ÷ (1 + rate), the net taken to four decimals with halves to even.
    static ExactAmount includedTax(Money gross, int ratePercent);

    friend constexpr ExactAmount operator+(ExactAmount a, ExactAmount b) { return fromRaw(a.m_raw + b.m_raw); }
    friend constexpr ExactAmount operator-(ExactAmount a, ExactAmount b) { return fromRaw(a.m_raw - b.m_raw); }
    friend constexpr auto operator<=>(ExactAmount, ExactAmount) = default;
    friend constexpr bool operator==(ExactAmount, ExactAmount) = default;

private:
    __int128 m_raw = 0;
};
