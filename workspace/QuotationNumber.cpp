/*
 * Parses txtNo text into an exact decimal and derives from it the 32-bit quotation number, what
 * leaving the field does, and the previous and next steps. decimalOf normalises the text to ASCII
 * and splits it into sign, whole part and fraction. rounded makes the number, with a half rounding
 * to even. plusOne and textOf build the next text while keeping a typed fraction.
 */
#include "workspace/QuotationNumber.h"

#include "platform/text/NumberText.h"

#include <limits>

namespace {

// A typed number kept exactly: the whole part without leading zeros and the
// fraction without trailing zeros ("" for none), so that cmdNext can keep a
// typed fraction.
struct Decimal
{
    bool negative = false;
    QString whole;
    QString fraction;
};

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

std::optional<Decimal> decimalOf(const QString& typed)
{
    const QString s = asciiNumberForm(typed).trimmed();

    Decimal d;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        d.negative = s[i] == u'-';
        ++i;
    }
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (isDigit(c)) {
            (point ? d.fraction : d.whole) += c;
        } else if (c == u',' && !point && i > 0 && isDigit(s[i - 1]) && i + 1 < s.size()
                   && isDigit(s[i + 1])) {
            // A comma is dropped only between two digits before the point: "1,234" reads 1234,
            // while "1,,2", ",5", "12," and "1.2,3" are refused.
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // A lone sign or point, such as "-" or ".", is no number.
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        return std::nullopt;
    while (d.whole.startsWith(u'0'))
        d.whole.remove(0, 1);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    // "-0" and "-0.000" become a plain zero, so later steps never see a negative zero.
    if (d.whole.isEmpty() && d.fraction.isEmpty())
        d.negative = false;
    return d;
}

std::optional<qint32> rounded(const Decimal& d)
{
    // More than 10 whole digits cannot fit in 32 bits, and the check keeps the 64-bit parse in
    // range.
    if (d.whole.size() > 10)
        return std::nullopt;
    qint64 w = d.whole.isEmpty() ? 0 : d.whole.toLongLong();
    if (!d.fraction.isEmpty()) {
        const QChar first = d.fraction.front();
        // Half to even on the magnitude: "2.5" gives 2, "3.5" gives 4, "2.51" gives 3; the sign
        // comes after, so "-2.5" gives -2.
        if (first > u'5' || (first == u'5' && (d.fraction.size() > 1 || w % 2 == 1)))
            ++w;
    }
    const qint64 v = d.negative ? -w : w;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(v);
}

// d + 1, exactly; d's whole part fits in 10 digits.
Decimal plusOne(Decimal d)
{
    const qint64 w = d.whole.isEmpty() ? 0 : d.whole.toLongLong();
    if (!d.negative) {
        // For "12.5" the fraction stays and the whole part becomes 13, giving "13.5".
        d.whole = QString::number(w + 1);
    } else if (w >= 1) {
        // Example: "-1.25" has whole part 1, so the whole part empties and the fraction keeps it
        // negative, giving "-0.25".
        d.whole = w == 1 ? QString() : QString::number(w - 1);
        d.negative = !d.whole.isEmpty() || !d.fraction.isEmpty();
    } else {
        // 1 - 0.f: the fraction's ten's complement; its last digit is not 0.
        QString c = d.fraction;
        for (qsizetype i = 0; i < c.size(); ++i)
            c[i] = QChar(char16_t((i + 1 < c.size() ? u'9' : u'0' + 10) - (c[i].unicode() - u'0')));
        d.fraction = c;
        d.negative = false;
    }
    return d;
}

QString textOf(const Decimal& d)
{
    QString s = d.negative ? QStringLiteral("-") : QString();
    s += d.whole.isEmpty() ? QStringLiteral("0") : d.whole;
    if (!d.fraction.isEmpty())
        s += QLatin1Char('.') + d.fraction;
    return s;
}

} // namespace

std::optional<qint32> QuotationNumber::parse(const QString& text)
{
    const std::optional<Decimal> d = decimalOf(text);
    return d ? rounded(*d) : std::nullopt;
}

QuotationNumber::Leave QuotationNumber::onLeave(const QString& text, std::optional<qint32> shown)
{
    if (text.isEmpty())
        return Leave::Nothing;
    const std::optional<qint32> n = parse(text);
    if (!n)
        return Leave::Refuse;
    // "12.0" parses to 12, so leaving with it while 12 is shown does nothing.
    return n == shown ? Leave::Nothing : Leave::Recall;
}

std::optional<QuotationNumber::Step> QuotationNumber::previous(const QString& text)
{
    const std::optional<qint32> n = parse(text);
    if (!n)
        return std::nullopt;
    if (*n > 1)
        return Step{QString::number(*n - 1), true};
    // From below 1 the screen holds no quotation 1: it is read, so that 登録
    // can never store over quotation 1 unread.
    return Step{QStringLiteral("1"), *n < 1};
}

std::optional<QuotationNumber::Step> QuotationNumber::next(const QString& text)
{
    const std::optional<Decimal> d = decimalOf(text);
    if (!d || !rounded(*d))
        return std::nullopt;
    const Decimal after = plusOne(*d);
    // Example: "2147483647" plus one is outside 32 bits, so cmdNext does nothing.
    if (!rounded(after))
        return std::nullopt;
    return Step{textOf(after), true};
}
