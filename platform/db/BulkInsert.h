#pragma once

#include "platform/db/Database.h"

#include <QList>
#include <QStringList>
#include <QVariant>

// Inserts many rows into one table with one statement prepared once on the
// raw SQLite handle: thousands of rows go in without the cost of a Qt query
// per row. The caller owns the transaction. Values bind as every statement's
// do (bindValue). Stops at the first refused row.
DbResult insertRows(const Database& db, const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows);
