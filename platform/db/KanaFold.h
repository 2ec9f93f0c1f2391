#pragma once

#include <QString>
#include <QVariant>

class Database;

// Folds a reading for kana search and Japanese order: NFKC width folding
// (half-width kana become full-width), katakana become hiragana, and voiced
// and semi-voiced marks are dropped, so that "ｶﾞｲ", "ガイ" and "がい" all fold to "かい".
QString kanaFold(const QString& text);

// The value stored beside a reading as its search and order key: the folded
// reading, the empty text for a Null reading (a Null key is one not written
// yet). Whatever writes a row with a reading writes this too.
QVariant kanaKey(const QVariant& reading);

// The bounds of the keys a folded prefix can begin, for `key >= lower and key < upper`:
// a match of the prefix as LIKE matches it (ASCII letters without case) lies in them.
// `upper` is Null when no bound exists.
struct KanaKeyRange
{
    QString lower;
    QVariant upper;
};
KanaKeyRange kanaKeyRange(const QString& foldedPrefix);

// Registers on the connection the SQL function kanafold(text) and the collation
// KANA (folded order, ties broken by the exact text's code points, as texts
// compare without a collation). Plain `=` stays exact.
void registerKanaFolding(const Database& db);
