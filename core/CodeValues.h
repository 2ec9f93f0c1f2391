#pragma once

#include "platform/db/Database.h"

#include <QStringList>

// The values of one code kind in code order: Null entries are left out, the
// empty text is kept as an empty item. A failed read gives no items.
DbRead<QStringList> codeValues(const Database& db, const QString& kind);
