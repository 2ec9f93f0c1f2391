#pragma once

#include "core/QuotationLine.h"

#include <optional>

// The rows of w明細 in sheet order (ReadQuotationLines); nullopt, with a
// warning, when the table cannot be read.
[[nodiscard]] std::optional<QVector<QuotationLine>> Read見積明細(const Database& work);
