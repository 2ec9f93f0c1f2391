#pragma once

#include "platform/db/Database.h"

#include <QStringList>

#include <optional>

// The items of the main window's lists, read from the data tables. A failed
// read gives no items and says why in `result`.
namespace PickLists {

// Every customer name, in reading order; Null names are left out. Nullopt
// when the table holds no row at all, or could not be read.
std::optional<QStringList> customerNames(const Database& db, DbResult* result = nullptr);

} // namespace PickLists
