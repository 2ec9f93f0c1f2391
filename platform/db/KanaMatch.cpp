/*
 * Turns a user's kana text into SQL conditions and order terms over a reading column and its
 * stored folded key. The user's text is folded once here with kanaFold(). The stored side is the
 * key column, or kanafold() applied to the reading in SQL where that key is Null. Every statement
 * built here therefore needs a connection with that function registered.
 */
#include "platform/db/KanaMatch.h"

#include "platform/db/KanaFold.h"
#include "platform/db/SqlLike.h"

#include <QStringList>

namespace {

// The folded reading: the stored key, or the reading folded here when no key is written yet.
QString folded(const KanaColumns& c)
{
    return QStringLiteral("coalesce(%1, kanafold(%2))").arg(c.key, c.reading);
}

} // namespace

KanaStartsWith kanaStartsWithParts(const KanaColumns& columns, const QString& key)
{
    const QString foldedKey = kanaFold(key);
    const QString pattern = likeStartsWith(foldedKey);
    const KanaKeyRange range = kanaKeyRange(foldedKey);
    KanaStartsWith parts;
    SqlCondition& keyed = parts.keyed;
    // The key range lets the index on the key go straight to the candidates; the LIKE after it
    // still checks each one.
    keyed.text = QStringLiteral("%1 >= ?").arg(columns.key);
    keyed.values << range.lower;
    if (!range.upper.isNull()) {
        keyed.text += QStringLiteral(" and %1 < ?").arg(columns.key);
        keyed.values << range.upper;
    }
    keyed.text += QStringLiteral(" and %1 like ? escape '\\'").arg(columns.key);
    keyed.values << pattern;
    // Only an empty prefix reaches the empty key of a Null reading.
    if (foldedKey.isEmpty())
        keyed.text += QStringLiteral(" and %1 is not null").arg(columns.reading);
    parts.unkeyed = {QStringLiteral("%1 is null and kanafold(%2) like ? escape '\\'").arg(columns.key, columns.reading),
                     {pattern}};
    return parts;
}

SqlCondition kanaStartsWith(const KanaColumns& columns, const QString& key)
{
    const KanaStartsWith parts = kanaStartsWithParts(columns, key);
    // The values are joined keyed part first, which matches the order of the placeholders in the
    // text.
    return {QStringLiteral("((%1) or (%2))").arg(parts.keyed.text, parts.unkeyed.text),
            parts.keyed.values + parts.unkeyed.values};
}

SqlCondition kanaContains(const KanaColumns& columns, const QString& text)
{
    return containsText(folded(columns), kanaFold(text));
}

QString kanaOrder(const KanaColumns& columns)
{
    return folded(columns) + QStringLiteral(", ") + columns.reading;
}

QString kanaKeyOrder(const KanaColumns& columns)
{
    return QStringLiteral("%1, %2").arg(columns.key, columns.reading);
}
