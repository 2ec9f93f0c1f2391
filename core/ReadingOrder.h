#pragma once

#include "platform/db/KanaMatch.h"

// The reading of the customer and product masters and its stored key.
inline const KanaColumns kMasterReading{QStringLiteral("ふりがな"), QStringLiteral("かなキー")};

// Masters listed by reading.
inline const QString kReadingOrder = kanaOrder(kMasterReading);
// The same once fillReadingKeys() has run: the order of the key and reading indexes.
inline const QString kReadingKeyOrder = kanaKeyOrder(kMasterReading);
