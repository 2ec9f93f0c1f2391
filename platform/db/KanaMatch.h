#pragma once

#include "platform/db/SqlLike.h"

#include <QString>

// A reading column and the column that keeps its folded key (kanaKey()). A Null
// key belongs to a row another tool wrote since the last start: such a row is
// folded where it is matched.
struct KanaColumns
{
    QString reading;
    QString key;
};

// Every kana search and every reading order of the program goes through these,
// on a connection where registerKanaFolding() has run. Hiragana, katakana,
// half-width kana and voiced forms match one another; %, _, \ and NUL of the
// user's text match literally.

// Readings that begin with `key`, in two parts a caller may also query apart:
// rows with a stored key (a range of its index) and rows without one yet
// (folded where they are matched).
struct KanaStartsWith
{
    SqlCondition keyed;
    SqlCondition unkeyed;
};
KanaStartsWith kanaStartsWithParts(const KanaColumns& columns, const QString& key);
// Both parts in one condition.
SqlCondition kanaStartsWith(const KanaColumns& columns, const QString& key);
// Readings that hold `text` anywhere.
SqlCondition kanaContains(const KanaColumns& columns, const QString& text);
// The order-by terms of reading order: the folded reading, ties broken by the
// exact reading (by code point, as the KANA collation breaks them).
QString kanaOrder(const KanaColumns& columns);
// The same order where no key is Null, as the key and reading indexes hold it.
QString kanaKeyOrder(const KanaColumns& columns);
