#pragma once

#include "platform/text/ExactAmount.h"

#include <QString>

#include <optional>

// Rounds an exact amount to whole yen by a rounding mode of the settings:
// "四捨五入" moves halves away from zero, "切り捨て" truncates toward zero,
// and any other mode ("切り上げ", also an empty one) moves away from zero when
// the fraction is at least 0.00001. Values beyond ±9,999,999,999.99 give
// nullopt: the old result 0 silently dropped a line from the totals.
std::optional<Money> Calc端数(const ExactAmount& x, const QString& mode);
