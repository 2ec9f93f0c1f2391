#pragma once

#include <QString>

// A LIKE pattern that finds `text` anywhere, with %, _ and \ in it matching
// literally; use it as `like ? escape '\'`.
QString likeContains(const QString& text);
// The same, for text at the start.
QString likeStartsWith(const QString& text);
// Escapes %, _ and \ of a user's text for a LIKE pattern.
QString likeEscape(const QString& text);
