#pragma once

#include <QString>
#include <QVariantList>

// One condition of a where clause and the values it binds, in order.
struct SqlCondition
{
    QString text;
    QVariantList values;
};

// Every kana search and every reading order of the program goes through these,
// on a connection where registerKanaFolding() has run. Hiragana, katakana,
// half-width kana and voiced forms match one another; %, _ and \ of the user's
// text match literally.

// Readings in `column` that begin with `key`.
SqlCondition kanaStartsWith(const QString& column, const QString& key);
// Readings in `column` that hold `text` anywhere.
SqlCondition kanaContains(const QString& column, const QString& text);
// The order-by terms of reading order: folded, ties broken by the exact text.
QString kanaOrder(const QString& column);
