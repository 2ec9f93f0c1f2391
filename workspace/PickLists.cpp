/*
 * Reads the customer names for the main window's list with one ordered query, keeping every
 * non-Null first-column value and giving nullopt when no row comes back.
 */
#include "workspace/PickLists.h"

#include "core/ReadingOrder.h"

#include <QSqlQuery>

namespace PickLists {

namespace {

QStringList firstColumn(QSqlQuery& query, bool* anyRow = nullptr)
{
    QStringList values;
    while (query.next()) {
        if (anyRow)
            *anyRow = true;
        if (!query.value(0).isNull())
            values << query.value(0).toString();
    }
    return values;
}

} // namespace

std::optional<QStringList> customerNames(const Database& db, DbResult* result)
{
    QSqlQuery q = db.query(QStringLiteral("select 顧客名 from 顧客マスタ order by %1, rowid").arg(kReadingOrder),
                           {}, result);
    // anyRow tells a table whose names are all Null (an empty list) from an empty table or a
    // failed read, where next() never succeeds (nullopt).
    bool anyRow = false;
    const QStringList names = firstColumn(q, &anyRow);
    if (!anyRow)
        return std::nullopt;
    return names;
}

} // namespace PickLists
