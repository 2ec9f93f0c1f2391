#pragma once

#include <QString>

class QSqlDatabase;

// Folds a reading for kana search and Japanese order: NFKC width folding
// (half-width kana become full-width), katakana become hiragana, and voiced
// and semi-voiced marks are dropped, so that "ｶﾞｲ", "ガイ" and "がい" all fold to "かい".
QString kanaFold(const QString& text);

// Registers on the connection the SQL function kanafold(text) and the collation
// KANA (folded order, ties broken by the exact text). Plain `=` stays exact.
void registerKanaFolding(const QSqlDatabase& db);
