#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// How the stand-in controls turn stored values into the texts they show and
// back. Stored values are the database's own: text, whole numbers, CURRENCY
// as ten-thousandths, yes/no as 0/1 (−1 in old files), dates as "YYYY-MM-DD".
namespace CellText {

enum class Kind { Text, Integer, Money, YesNo, Date };

// The kind of a column from its declared SQL type ("CURRENCY", "TEXT(50)" …).
Kind kindOfDeclaration(const QString& declaration);

// The text shown for `stored` under a display format: a number format
// ("#,###", "Standard" …) for numbers, a date format ("yyyy/mm/dd",
// "gee/mm/dd" …) for dates. Null shows nothing.
QString display(Kind kind, const QVariant& stored, const QString& format);

// The text put into an editor: numbers exactly, without grouping; dates in
// `format`; text as stored.
QString editText(Kind kind, const QVariant& stored, const QString& format);

// The stored form of a typed text. The empty text is Null (for yes/no: 0);
// nullopt when the text is no value of the kind.
std::optional<QVariant> fromText(Kind kind, const QString& text, const QString& format);

// Puts a value given by code into its stored form: empty texts and Null
// become Null (yes/no: 0), yes/no becomes 1 or 0, a QDate its ISO text.
QVariant normalized(Kind kind, const QVariant& value);

} // namespace CellText
