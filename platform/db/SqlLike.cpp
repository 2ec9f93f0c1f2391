#include "platform/db/SqlLike.h"

#include <algorithm>

QString likeEscape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

SqlCondition containsText(const QString& expression, const QString& text)
{
    // instr() and lower() read the whole stored length, NULs included. A text
    // without cased letters matches the same in either case, and is spared the
    // copy lower() makes of every row.
    const bool cased = std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.toLower() != c.toUpper(); });
    const QString pattern = cased ? QStringLiteral("instr(lower(%1), lower(?)) > 0") : QStringLiteral("instr(%1, ?) > 0");
    return {pattern.arg(expression), {text}};
}

QString likeStartsWith(const QString& text)
{
    return likeEscape(text) + QLatin1Char('%');
}
