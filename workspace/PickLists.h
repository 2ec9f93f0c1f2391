#pragma once

#include "platform/db/Database.h"

#include <QStringList>

#include <optional>

// The items of the main window's lists, read from the data tables. A failed
// read gives no items and says why in `result`.
namespace PickLists {

// The values of one code kind in code order: Null entries are left out, the
// empty text is kept as an empty item.
QStringList codeValues(const Database& db, const QString& kind, DbResult* result = nullptr);

// Every customer name, in reading order; Null names are left out. Nullopt
// when the table holds no row at all, or could not be read.
std::optional<QStringList> customerNames(const Database& db, DbResult* result = nullptr);

} // namespace PickLists
