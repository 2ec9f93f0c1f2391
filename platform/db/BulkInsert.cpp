/*
 * Builds one insert statement from the quoted table and column names with a ? placeholder per
 * column, prepares it once on the engine handle, then binds, steps, resets and clears it for each
 * row in turn.
 */
#include "platform/db/BulkInsert.h"

#include "platform/db/SqliteBind.h"

#include <sqlite3.h>

DbResult insertRows(const Database& db, const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows)
{
    sqlite3* raw = db.engine();
    if (!raw)
        return DbResult::failure(table, QStringLiteral("not an SQLite connection"));
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    // For table t and columns a and b the text is insert into "t" ("a","b") values (?,?).
    const QByteArray sql = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(quoteIdentifier(table), quoted.join(QLatin1Char(',')),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return engineFailure(table, raw);
    DbResult result;
    for (const QVariantList& row : rows) {
        int rc = SQLITE_OK;
        for (int c = 0; c < columns.size() && rc == SQLITE_OK; ++c)
            rc = bindValue(statement, c + 1, row.value(c));
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        // Any code but SQLITE_DONE, whether from binding or stepping, ends the loop with the
        // engine's failure. Rows inserted before it stay for the caller's transaction.
        if (rc != SQLITE_DONE) {
            result = engineFailure(table, raw);
            break;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_finalize(statement);
    // With no rows the result stays a success.
    return result;
}
