#pragma once

#include <QString>

// The settings that steer computation and number formats, parsed once when
// the settings row is read. The row keeps the texts the settings window
// stores; only these enums travel through the program.

// How an amount is rounded to whole yen (settings 税端数 and 行端数):
// "四捨五入" Nearest (halves away from zero), "切り捨て" Down (toward zero),
// "切り上げ" Up (away from zero). Any other stored text rounds up, as the
// program always has.
enum class Rounding { Nearest, Down, Up };

// Which sheet columns take decimals (setting 小数): "しない" None, "数量"
// Quantity, "単価" Price, "数量+単価" QuantityAndPrice. Any other text means
// None; the settings window stores "使用しない" for an empty choice.
enum class DecimalUse { None, Quantity, Price, QuantityAndPrice };

// How the consumption tax is computed (setting 税区分): "外税" Added on top,
// "内税" Included in the prices. Any other text ("非課税") means no tax.
enum class TaxMode { Added, Included, None };

// The columns a decimal setting can concern.
enum class DecimalColumn { Quantity, Price };

Rounding parseRounding(const QString& stored);
DecimalUse parseDecimalUse(const QString& stored);
TaxMode parseTaxMode(const QString& stored);

// Whether `use` shows and keeps decimals in `column`.
bool takesDecimals(DecimalUse use, DecimalColumn column);
