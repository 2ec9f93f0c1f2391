#pragma once

#include "platform/db/SqlLike.h"

#include <QString>

// The narrowing of 商品マスタ by 品種 and 規格 that the product search and the
// product window share: `品種 = ?` and `規格 = ?`, joined by "and", for the
// values chosen. An empty choice does not filter; with neither the text is empty.
SqlCondition productKindFilter(const QString& 品種, const QString& 規格);
