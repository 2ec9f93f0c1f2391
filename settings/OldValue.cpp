/*
 * Turns values read from an old-format table into the forms the current fields store, and orders
 * them as the old table did. The small tests isNull, isBlank, shown and wholeNumber classify or
 * format one value. kindOf maps a declared column type to a Kind, and convert then takes a value
 * to that Kind or gives nullopt when it cannot fit. SortKey reduces a value to a rank plus one
 * comparable payload, and compare orders by rank first.
 */
#include "settings/OldValue.h"

#include "platform/db/KanaFold.h"
#include "platform/text/Money.h"

#include <QLocale>

#include <cmath>

namespace OldValue {

bool isNull(const QVariant& v)
{
    // An invalid QVariant and a valid one holding a null both count as Null.
    return !v.isValid() || v.isNull();
}

bool isBlank(const QVariant& v)
{
    // Only a QString with no characters counts as blank; a zero or an empty byte array does not.
    return isNull(v) || (v.metaType().id() == QMetaType::QString && v.toString().isEmpty());
}

QString shown(const QVariant& v)
{
    if (isNull(v))
        return QStringLiteral("Null");
    // A fixed pattern: 1 March 2024 13:04:05 shows as "2024/03/01 13:04:05".
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    return v.toString();
}

std::optional<qint64> wholeNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return v.toLongLong();
    case QMetaType::Double: {
        const double d = v.toDouble();
        // Only finite doubles with no fraction and a magnitude below 9.0e15 pass, so the cast is
        // exact: 3.0 gives 3, while 3.5 and NaN give nullopt.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
            return qint64(d);
        return std::nullopt;
    }
    case QMetaType::QString: {
        bool ok = false;
        // Trimmed first, so " 42 " gives 42; "4.0" and the empty text fail and give nullopt.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? std::optional<qint64>(n) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

Kind kindOf(const QString& declared)
{
    // Case is ignored. The first three are prefix tests, but INT is matched anywhere, so "bigint"
    // gives Whole. Any other text, the empty one included, gives Text.
    const QString t = declared.toUpper();
    if (t.startsWith(u"CURRENCY"))
        return Kind::Currency;
    if (t.startsWith(u"BOOLEAN"))
        return Kind::YesNo;
    if (t.startsWith(u"DATETIME"))
        return Kind::Date;
    if (t.contains(u"INT"))
        return Kind::Whole;
    return Kind::Text;
}

namespace {

std::optional<Money> moneyOf(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int: return Money::fromUnits(v.toLongLong());
    case QMetaType::Double:
        // The double is written with six decimals and handed to Money as text: 1.5 becomes
        // "1.500000".
        return Money::parseRounded(QString::number(v.toDouble(), 'f', 6));
    case QMetaType::QString: return Money::parseRounded(v.toString());
    default: return std::nullopt;
    }
}

} // namespace

std::optional<QVariant> convert(const QVariant& v, Kind kind, bool notNull)
{
    // Null stays Null, except in a NOT NULL yes/no field, which gets 0.
    if (isNull(v))
        return notNull && kind == Kind::YesNo ? QVariant(0) : QVariant();
    const int type = v.metaType().id();
    switch (kind) {
    case Kind::Text:
        if (type == QMetaType::Double)
            return QVariant(QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest));
        return QVariant(v.toString());
    case Kind::Whole:
        // Unlike wholeNumber, a fractional double is rounded here, not refused. Under the default
        // rounding mode 2.5 gives 2 and 2.6 gives 3. Only a magnitude above 9.0e15 or a non-finite
        // value is refused.
        if (type == QMetaType::Double) {
            const double d = v.toDouble();
            if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
                return std::nullopt;
            return QVariant(qlonglong(std::nearbyint(d)));
        }
        // Int, LongLong and whole-number texts convert: "12" gives 12, while "1.2" gives nullopt.
        if (const std::optional<qint64> n = wholeNumber(v))
            return QVariant(qlonglong(*n));
        return std::nullopt;
    case Kind::Currency:
        if (const std::optional<Money> m = moneyOf(v))
            return m->toDb();
        return std::nullopt;
    case Kind::YesNo:
        // Only a real bool converts; an integer or the text "1" gives nullopt.
        if (type == QMetaType::Bool)
            return QVariant(v.toBool() ? 1 : 0);
        return std::nullopt;
    case Kind::Date:
        // Only the date part is kept, as ISO text: 2024-03-01 13:04:05 gives "2024-03-01".
        if (type == QMetaType::QDateTime)
            return QVariant(v.toDateTime().date().toString(Qt::ISODate));
        return std::nullopt;
    }
    return std::nullopt;
}

SortKey::SortKey(const QVariant& v)
{
    // A Null value keeps the default rank Null, which sorts first.
    if (isNull(v))
        return;
    switch (v.metaType().id()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::Bool:
        // Bools rank as numbers: false is 0 and true is 1.
        rank = Number;
        number = v.toDouble();
        return;
    case QMetaType::QDateTime:
        rank = Date;
        date = v.toDateTime();
        return;
    default:
        rank = Text;
        text = v.toString();
        folded = kanaFold(text);
    }
}

int SortKey::compare(const SortKey& o) const
{
    // Ranks order as the enum declares them: Null, Number, Date, Text.
    if (rank != o.rank)
        return rank < o.rank ? -1 : 1;
    switch (rank) {
    case Null: return 0;
    case Number: return number < o.number ? -1 : o.number < number ? 1 : 0;
    case Date: return date < o.date ? -1 : o.date < date ? 1 : 0;
    case Text:
        // Texts that fold to the same key fall back to the exact comparison, so only identical
        // texts compare equal.
        if (const int c = folded.compare(o.folded); c != 0)
            return c;
        return text.compare(o.text);
    }
    return 0;
}

} // namespace OldValue
