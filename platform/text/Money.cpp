/*
 * Parses, stores and formats fixed-point amounts held as a 64-bit count of ten-thousandths.
 * parseText reads ASCII-normalised text with an optional sign, grouping commas and up to four
 * decimals, rounding or refusing any extra digits. format picks one section of a ";"-separated
 * pattern, splits it into literal text and placeholders with numberFormatOf, and writes the digits
 * with formatNumber.
 */
#include "platform/text/Money.h"

#include "platform/text/NumberText.h"

#include <QStringList>

#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kMaxRaw = std::numeric_limits<qint64>::max();

// Powers of ten for scaling between the four stored decimals and fewer shown or typed ones.
constexpr std::array<qint64, 5> kPow10{1, 10, 100, 1000, 10000};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

struct NumberFormat
{
    QString prefix;
    QString suffix;
    int minIntDigits = 0;
    int decimals = 0;
    int minDecimals = 0;
    bool grouping = false;
};

bool isPlaceholder(QChar c)
{
    return c == u'#' || c == u'0' || c == u',' || c == u'.';
}

// Splits one section into its literal text and its digit placeholders.
std::optional<NumberFormat> numberFormatOf(const QString& section)
{
    // Only the first run of placeholders counts; the text before it is the prefix and everything
    // after it is the suffix. For example, "¥#,##0.00円" gives prefix "¥" and suffix "円", with
    // grouping, one minimum integer digit and two required decimals.
    qsizetype begin = 0;
    while (begin < section.size() && !isPlaceholder(section.at(begin)))
        ++begin;
    if (begin == section.size())
        return std::nullopt;
    qsizetype end = begin;
    while (end < section.size() && isPlaceholder(section.at(end)))
        ++end;

    NumberFormat layout;
    layout.prefix = section.left(begin);
    layout.suffix = section.mid(end);
    bool inFraction = false;
    for (qsizetype i = begin; i < end; ++i) {
        const QChar c = section.at(i);
        if (c == u'.') {
            inFraction = true;
        } else if (c == u',') {
            layout.grouping = layout.grouping || !inFraction;
        } else if (inFraction) {
            ++layout.decimals;
            // minDecimals reaches the last 0 in the fraction, so "0.0#" requires one decimal and
            // allows two.
            if (c == u'0')
                layout.minDecimals = layout.decimals;
        } else if (c == u'0') {
            ++layout.minIntDigits;
        }
    }
    return layout;
}

QString groupThousands(const QString& digits)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // A comma goes before each digit whose remaining count is a multiple of three: "1234567"
        // gives "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += u',';
        out += digits.at(i);
    }
    return out;
}

// `magnitude` is the absolute raw value, as unsigned so that the most
// negative raw value has one too.
QString formatNumber(const NumberFormat& layout, quint64 magnitude, bool negative)
{
    quint64 scaled = magnitude;
    int shownDecimals = layout.decimals;
    if (layout.decimals < 4) {
        const quint64 divisor = quint64(kPow10[4 - layout.decimals]);
        // Halves round away from zero on the magnitude: raw 12350 (1.235) with two decimals gives
        // 123 + 1 = 124, shown as 1.24.
        scaled = magnitude / divisor + (magnitude % divisor >= divisor / 2 ? 1 : 0);
    }
    const int keptDecimals = qMin(shownDecimals, 4);
    const quint64 unit = quint64(kPow10[keptDecimals]);
    const quint64 whole = scaled / unit;
    QString fraction = QString::number(scaled % unit).rightJustified(keptDecimals, u'0');
    // Decimals past four are padded with zeros, since nothing is stored beyond them.
    fraction += QString(shownDecimals - keptDecimals, u'0');
    // Trailing zeros are optional beyond minDecimals: "0.##" shows raw 15000 as "1.5".
    while (fraction.size() > layout.minDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);

    // A zero whole part prints nothing unless minIntDigits asks for zeros, so "#.##" shows 0.5 as
    // ".5".
    QString digits = whole == 0 ? QString() : QString::number(whole);
    if (digits.size() < layout.minIntDigits)
        digits = digits.rightJustified(layout.minIntDigits, u'0');
    if (layout.grouping)
        digits = groupThousands(digits);

    // The sign is dropped when the shown value rounds to zero, so −0.001 under "0.00" prints
    // "0.00".
    const bool roundsToZero = scaled == 0;
    QString out;
    if (negative && !roundsToZero)
        out += u'-';
    out += layout.prefix + digits;
    if (!fraction.isEmpty())
        out += u'.' + fraction;
    return out + layout.suffix;
}

QString exactText(qint64 raw)
{
    // Negating in unsigned arithmetic keeps the most negative raw value representable.
    const quint64 magnitude = raw < 0 ? 0 - quint64(raw) : quint64(raw);
    QString text = QString::number(magnitude / Money::kScale);
    const quint64 fraction = magnitude % Money::kScale;
    if (fraction != 0) {
        QString decimals = QString::number(fraction).rightJustified(4, u'0');
        while (decimals.endsWith(u'0'))
            decimals.chop(1);
        text += u'.' + decimals;
    }
    return raw < 0 ? u'-' + text : text;
}

} // namespace

std::optional<Money> Money::fromDb(const QVariant& stored)
{
    if (stored.isNull())
        return std::nullopt;
    if (stored.typeId() == QMetaType::Double) {
        // Not written by this program, but a real in a numeric column is still a count.
        const double d = stored.toDouble();
        if (!std::isfinite(d) || std::fabs(d) >= 9.2e18)
            return std::nullopt;
        return fromRaw(std::llround(d));
    }
    bool ok = false;
    const qint64 raw = stored.toLongLong(&ok);
    // A value that does not convert to an integer fails toLongLong and gives nullopt.
    return ok ? std::optional<Money>(fromRaw(raw)) : std::nullopt;
}

std::optional<Money> Money::parse(const QString& text)
{
    return parseText(text, false);
}

std::optional<Money> Money::parseRounded(const QString& text)
{
    return parseText(text, true);
}

std::optional<Money> Money::parseText(const QString& text, bool roundExcess)
{
    const QString s = asciiNumberForm(text).trimmed();

    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s.at(i) == u'-' || s.at(i) == u'+')) {
        negative = s.at(i) == u'-';
        ++i;
    }

    // Whole units beyond this cannot fit the raw range; stopping here keeps
    // the accumulator itself from overflowing on a long run of digits.
    constexpr qint64 kMaxWhole = kMaxRaw / kScale + 1;
    qint64 whole = 0;
    int digits = 0;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            whole = whole * 10 + (c.unicode() - u'0');
            if (whole > kMaxWhole)
                return std::nullopt;
            ++digits;
        } else if (c == u',') {
            // A comma needs a digit before it and one after it. Group sizes are not checked, so
            // "1,2,3" reads as 123.
            if (digits == 0 || i + 1 >= s.size() || !isDigit(s.at(i + 1)))
                return std::nullopt;
        } else {
            break;
        }
    }

    qint64 fraction = 0;
    int decimals = 0;
    int fifth = -1;      // the first digit beyond four decimals
    bool beyond = false; // a non-zero digit after it
    if (i < s.size() && s.at(i) == u'.') {
        for (++i; i < s.size() && isDigit(s.at(i)); ++i) {
            const int d = s.at(i).unicode() - u'0';
            ++digits;
            if (decimals < 4) {
                fraction = fraction * 10 + d;
                ++decimals;
            } else if (fifth < 0) {
                fifth = d;
            } else {
                beyond = beyond || d != 0;
            }
        }
    }
    // Text with no digits, or with anything after the number such as a second point, is rejected.
    if (digits == 0 || i != s.size())
        return std::nullopt;

    // The typed decimals are scaled to four places: "1.5" gives 5 × 1000 = 5000.
    fraction *= kPow10[4 - decimals];
    // Only non-zero excess digits matter, so "1.23450" is exact and parse accepts it. With
    // rounding, "0.12345" keeps 1234 because it is even, and "0.12355" becomes 1236.
    if (fifth > 0 || beyond) {
        if (!roundExcess)
            return std::nullopt;
        // Halves go to the even neighbour, as the currency columns round.
        if (fifth > 5 || (fifth == 5 && (beyond || fraction % 2 != 0)))
            ++fraction;
    }
    if (whole > (kMaxRaw - fraction) / kScale)
        return std::nullopt;
    const qint64 raw = whole * kScale + fraction;
    return fromRaw(negative ? -raw : raw);
}

qint64 Money::wholeHalfEven() const
{
    // Division truncates toward zero, so rest has the sign of the value, and a half steps to the
    // even neighbour: raw 25000 gives 2, 35000 gives 4 and −25000 gives −2.
    qint64 whole = m_raw / kScale;
    const qint64 rest = m_raw % kScale;
    const qint64 twiceRest = rest < 0 ? -2 * rest : 2 * rest;
    if (twiceRest > kScale || (twiceRest == kScale && whole % 2 != 0))
        whole += rest < 0 ? -1 : 1;
    return whole;
}

QString Money::format(const QString& pattern) const
{
    // An empty pattern writes every stored decimal with no grouping: raw 12500 gives "1.25".
    if (pattern.isEmpty())
        return exactText(m_raw);
    if (pattern.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return format(QStringLiteral("#,##0.00"));

    const QStringList sections = pattern.split(u';');
    const quint64 magnitude = m_raw < 0 ? 0 - quint64(m_raw) : quint64(m_raw);
    QString section = sections.at(0);
    bool showSign = m_raw < 0;
    // Sections are positive;negative;zero. An empty or absent section falls back to the first,
    // which then gets a leading minus for negative values.
    if (m_raw == 0 && sections.size() > 2 && !sections.at(2).isEmpty()) {
        section = sections.at(2);
    } else if (m_raw < 0 && sections.size() > 1 && !sections.at(1).isEmpty()) {
        // A negative section writes its own sign, if any.
        section = sections.at(1);
        showSign = false;
    }

    const std::optional<NumberFormat> layout = numberFormatOf(section);
    // A section with no placeholders is printed as it stands, such as a word for zero.
    if (!layout)
        return section;
    return formatNumber(*layout, magnitude, showSign);
}
