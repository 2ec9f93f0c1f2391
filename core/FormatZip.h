#pragma once

#include <QString>

// "1234567" → "123-4567". A text holding "-", or not exactly seven characters
// long (a character beyond the BMP counts once), comes back unchanged.
QString FormatZip(const QString& s);
