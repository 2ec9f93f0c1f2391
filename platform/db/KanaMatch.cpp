#include "platform/db/KanaMatch.h"

#include "platform/db/KanaFold.h"
#include "platform/db/SqlLike.h"

#include <QStringList>

namespace {

// First characters whose fold does not depend on what follows them: hiragana,
// katakana, half-width kana and ASCII. A reading that begins with one of them
// can match a key only if that character's own fold begins the key, so a
// comparison of the first code point rules out most rows before the folding
// function runs; readings that begin with anything else are all folded.
struct CharRange
{
    char16_t first;
    char16_t last;
};
constexpr CharRange kPlainFirstChars[] = {
    {0x3041, 0x3096}, {0x30A1, 0x30F6}, {0xFF66, 0xFF9D}, {0x0020, 0x007E}};

QVariantList plainFirstCharsOf(const QString& foldedKey)
{
    QVariantList codePoints;
    for (const CharRange& range : kPlainFirstChars) {
        for (char16_t u = range.first; u <= range.last; ++u) {
            if (foldedKey.startsWith(kanaFold(QString(QChar(u)))))
                codePoints << int(u);
        }
    }
    return codePoints;
}

QString notPlainFirstChar(const QString& column)
{
    QStringList ranges;
    for (const CharRange& range : kPlainFirstChars)
        ranges << QStringLiteral("unicode(%1) not between %2 and %3").arg(column).arg(int(range.first)).arg(int(range.last));
    return ranges.join(QStringLiteral(" and "));
}

} // namespace

SqlCondition kanaStartsWith(const QString& column, const QString& key)
{
    const QString foldedKey = kanaFold(key);
    SqlCondition c;
    c.values = plainFirstCharsOf(foldedKey);
    QStringList marks;
    marks.fill(QStringLiteral("?"), c.values.size());
    c.text = QStringLiteral("(unicode(%1) in (%2) or (%3)) and kanafold(%1) like ? escape '\\'")
                 .arg(column, marks.join(QStringLiteral(", ")), notPlainFirstChar(column));
    c.values << likeStartsWith(foldedKey);
    return c;
}

SqlCondition kanaContains(const QString& column, const QString& text)
{
    return {QStringLiteral("kanafold(%1) like ? escape '\\'").arg(column), {likeContains(kanaFold(text))}};
}

// The folded reading comes first, so that it is computed once per row rather
// than at every comparison of the sort.
QString kanaOrder(const QString& column)
{
    return QStringLiteral("kanafold(%1), %1 collate KANA").arg(column);
}
