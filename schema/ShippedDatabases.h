#pragma once

#include "platform/db/DbResult.h"

#include <QStringList>

// The database files that ship with the program, made from the SQL in schema/.
namespace ShippedDatabases {

// Creates in `folder` the data and work files that are missing; an existing
// file is never opened or changed. `created` receives the paths it made.
DbResult createMissing(const QString& folder, QStringList* created = nullptr);

// Creates one file from scratch (the path must not exist).
DbResult createDataFile(const QString& path);
DbResult createWorkFile(const QString& path);

} // namespace ShippedDatabases
