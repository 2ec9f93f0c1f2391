#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

// The values of an old-format data file as the current fields store them.
namespace OldValue {

bool isNull(const QVariant& v);
// Null or the empty text.
bool isBlank(const QVariant& v);
// A value as the text of a message.
QString shown(const QVariant& v);
// A whole number held as a number or a text; nullopt for anything else.
std::optional<qint64> wholeNumber(const QVariant& v);

// The kind of a current field, from its declared type.
enum class Kind { Text, Whole, Currency, YesNo, Date };
Kind kindOf(const QString& declared);

// An old value, of a type the current field of `kind` takes, as that field
// stores it; nullopt when it cannot hold it.
std::optional<QVariant> convert(const QVariant& v, Kind kind, bool notNull);

// A value's place in the source order of an old table: Null first, numbers
// and dates by value, texts in the kana order, ties broken by the exact text.
// A column holds one type, so values of different kinds never meet but Null.
struct SortKey
{
    enum Rank { Null, Number, Date, Text } rank = Null;
    double number = 0;
    QDateTime date;
    QString folded;
    QString text;

    explicit SortKey(const QVariant& v);
    int compare(const SortKey& o) const;
};

} // namespace OldValue
