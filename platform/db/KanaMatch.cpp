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

SqlCondition kanaStartsWith(const KanaColumns& columns, const QString& key)
{
    const QString foldedKey = kanaFold(key);
    const QString pattern = likeStartsWith(foldedKey);
    const KanaKeyRange range = kanaKeyRange(foldedKey);
    SqlCondition c;
    QString keyed = QStringLiteral("%1 >= ?").arg(columns.key);
    c.values << range.lower;
    if (!range.upper.isNull()) {
        keyed += QStringLiteral(" and %1 < ?").arg(columns.key);
        c.values << range.upper;
    }
    keyed += QStringLiteral(" and %1 like ? escape '\\'").arg(columns.key);
    c.values << pattern;
    // A Null reading keeps the empty key, which only the empty prefix would reach.
    c.text = QStringLiteral("%1 is not null and ((%2) or (%3 is null and kanafold(%1) like ? escape '\\'))")
                 .arg(columns.reading, keyed, columns.key);
    c.values << pattern;
    return c;
}

SqlCondition kanaContains(const KanaColumns& columns, const QString& text)
{
    return {folded(columns) + QStringLiteral(" like ? escape '\\'"), {likeContains(kanaFold(text))}};
}

QString kanaOrder(const KanaColumns& columns)
{
    return folded(columns) + QStringLiteral(", %1 collate KANA").arg(columns.reading);
}
