#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <optional>

// An exact amount, quantity or price: a signed count of ten-thousandths, as the
// CURRENCY columns store it. No binary floating point ever touches it.
// Sums stay far inside the 64-bit range: the program limits a line to
// ±9,999,999,999 and a quotation to 100 lines.
class Money
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(qint64 tenThousandths)
    {
        Money m;
        m.m_raw = tenThousandths;
        return m;
    }
    static constexpr Money fromUnits(qint64 whole) { return fromRaw(whole * kScale); }
    constexpr qint64 raw() const { return m_raw; }

    // A CURRENCY column's value; nullopt for Null or a value that is no number.
    static std::optional<Money> fromDb(const QVariant& stored);
    QVariant toDb() const { return QVariant(qlonglong(m_raw)); }

    // A number as a user types it: an optional sign, digits (half- or full-width),
    // digit-group commas between digits, and at most four significant decimals.
    // Blanks around it are ignored. Anything else, an empty text or a value
    // beyond the 64-bit range gives nullopt: nothing is silently rounded.
    static std::optional<Money> parse(const QString& text);
    // The same, but more than four decimals are rounded to four, halves to the
    // even neighbour, as a currency column stores them: 1.23456 gives 1.2346.
    static std::optional<Money> parseRounded(const QString& text);

    // Display formats of the windows and reports: "#" and "0" digit
    // placeholders, "," for grouping, "." for decimals, literal text around
    // them ("￥ ###,###,###,##0"), up to three ";"-separated sections
    // (positive;negative;zero) and the named format "Standard" ("#,##0.00").
    // Rounds half away from zero to the shown decimals; a value that rounds to
    // zero carries no minus sign. "#,###" shows nothing for zero. An empty
    // pattern gives the exact value with as many decimals as it needs.
    QString format(const QString& pattern) const;

    bool isWhole() const { return m_raw % kScale == 0; }
    // The nearest whole number, halves to the even one (2.5 gives 2, 3.5 and
    // −3.5 give 4 and −4), as the old engine turned numbers into whole ones.
    qint64 wholeHalfEven() const;

    constexpr Money operator-() const { return fromRaw(-m_raw); }
    constexpr Money& operator+=(Money other)
    {
        m_raw += other.m_raw;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        m_raw -= other.m_raw;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    static std::optional<Money> parseText(const QString& text, bool roundExcess);

    qint64 m_raw = 0;
};
