#pragma once

#include <QString>

#include <optional>

// "1234567" → "123-4567". A text holding "-", or not exactly seven characters
// long (a character beyond the BMP counts once), comes back unchanged.
QString FormatZip(const QString& s);

// The information block for a postal look-up's choice: "〒", the code as
// 123-4567, CR LF and the address. Nothing when no code was chosen or the
// block already holds text, which is never overwritten.
std::optional<QString> postalBlock(const QString& block, const QString& code, const QString& address);
