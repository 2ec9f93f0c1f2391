#include "platform/db/BulkInsert.h"

#include <QDateTime>

#include <sqlite3.h>

namespace {

int bind(sqlite3_stmt* statement, int index, const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return sqlite3_bind_null(statement, index);
    switch (v.metaType().id()) {
    case QMetaType::Bool: return sqlite3_bind_int(statement, index, v.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::LongLong: return sqlite3_bind_int64(statement, index, v.toLongLong());
    case QMetaType::Double: return sqlite3_bind_double(statement, index, v.toDouble());
    case QMetaType::QDate: return bind(statement, index, v.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        return bind(statement, index, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default: {
        const QByteArray text = v.toString().toUtf8();
        return sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

}

DbResult insertRows(const Database& db, const QString& table, const QStringList& columns,
                    const QList<QVariantList>& rows)
{
    sqlite3* raw = db.engine();
    if (!raw)
        return DbResult::failure(table, QStringLiteral("not an SQLite connection"));
    QStringList quoted;
    for (const QString& c : columns)
        quoted << quoteIdentifier(c);
    const QByteArray sql = QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(quoteIdentifier(table), quoted.join(QLatin1Char(',')),
                                    QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(',')))
                               .toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(raw, sql.constData(), int(sql.size()), &statement, nullptr) != SQLITE_OK)
        return DbResult::failure(table, QString::fromUtf8(sqlite3_errmsg(raw)), sqlite3_extended_errcode(raw));
    DbResult result;
    for (const QVariantList& row : rows) {
        int rc = SQLITE_OK;
        for (int c = 0; c < columns.size() && rc == SQLITE_OK; ++c)
            rc = bind(statement, c + 1, row.value(c));
        if (rc == SQLITE_OK)
            rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) {
            result = DbResult::failure(table, QString::fromUtf8(sqlite3_errmsg(raw)), sqlite3_extended_errcode(raw));
            break;
        }
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_finalize(statement);
    return result;
}
