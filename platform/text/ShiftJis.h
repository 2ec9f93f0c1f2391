#pragma once

#include <QString>

// Lengths that the program limits are counted in Shift-JIS (code page 932)
// bytes, as the old store did: 1 for ASCII and half-width kana, 2 for
// full-width characters, and 1 for a character that code page 932 cannot hold
// (it would be written as "?"). A character beyond the BMP counts once.
int sjisLength(const QString& text);

// The longest leading part of `text` that fits in `maxBytes` Shift-JIS bytes.
// It never splits a character: one that would straddle the limit is dropped
// whole, together with any combining marks that belong to it.
QString sjisLeft(const QString& text, int maxBytes);
