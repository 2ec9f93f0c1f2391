#pragma once

#include <QVariant>

#include <optional>

// A stored yes/no value: any non-zero number is yes (old files hold −1 for
// yes). nullopt for Null and for a value that is neither a number nor
// "True"/"False", so that callers can keep what they held.
std::optional<bool> readYesNo(const QVariant& value);
