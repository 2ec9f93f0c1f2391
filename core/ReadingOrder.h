#pragma once

#include "platform/db/KanaMatch.h"

// The reading of the customer and product masters and its stored key.
inline const KanaColumns kMasterReading{QStringLiteral("ふりがな"), QStringLiteral("かなキー")};

// Masters listed by reading.
inline const QString kReadingOrder = kanaOrder(kMasterReading);
