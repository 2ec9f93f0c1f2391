#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Inserts many rows into one table with one statement prepared once on the
// raw SQLite handle: thousands of rows go in without the cost of a Qt query
// per row. The caller owns the transaction. Values bind by type: Null, bool
// and whole numbers as integers, doubles as reals, dates as ISO text, anything
// else as text. Stops at the first refused row.
DbResult insertRows(const Database& db, const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows);
