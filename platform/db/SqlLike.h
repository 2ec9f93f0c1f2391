#pragma once

#include <QString>
#include <QVariantList>

// One condition of a where clause and the values it binds, in order.
struct SqlCondition
{
    QString text;
    QVariantList values;
};

// Where the text of `expression` holds `text` anywhere, ASCII letters without
// case as LIKE matches them. Every character matches itself: %, _ and \ as
// well as a NUL, at which LIKE would stop reading either text.
SqlCondition containsText(const QString& expression, const QString& text);
// A LIKE pattern for `text` at the start, with %, _ and \ in it matching
// literally; use it as `like ? escape '\'`.
QString likeStartsWith(const QString& text);
// Escapes %, _ and \ of a user's text for a LIKE pattern.
QString likeEscape(const QString& text);
