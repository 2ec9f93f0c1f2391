#pragma once

#include "core/SettingModes.h"
#include "platform/text/ExactAmount.h"

#include <optional>

// Rounds an exact amount to whole yen by a rounding mode of the settings:
// Nearest moves halves away from zero, Down truncates toward zero, Up moves
// away from zero when the fraction is at least 0.00001. Values beyond ±9,999,999,999.99 give
// nullopt: the old result 0 silently dropped a line from the totals.
std::optional<Money> Calc端数(const ExactAmount& x, Rounding mode);
