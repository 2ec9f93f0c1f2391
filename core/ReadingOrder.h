#pragma once

#include <QString>

// Masters listed by reading: the stored folded key (indexed), then the reading
// itself in the kana order for keys that fold alike. A row whose key another
// tool left Null sorts first until the next start fills it.
inline const QString kReadingOrder = QStringLiteral("かなキー, ふりがな collate KANA");
