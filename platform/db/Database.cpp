#include "platform/db/Database.h"

#include "platform/db/KanaFold.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

namespace {

// The engine's own words; the driver's ("Unable to fetch row") only when it has none.
QString engineText(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text().trimmed() : own;
}

// An SQLite URI that opens an existing file only: never creates an empty one.
QString uriFor(const QString& path, const char* mode)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=") + QLatin1String(mode));
    return url.toString(QUrl::FullyEncoded);
}

DbResult checkSignature(const Database& db, const QString& path, const QString& table)
{
    DbResult r;
    db.scalar(QStringLiteral("select count(*) from %1.sqlite_master").arg(db.schema()), {}, &r);
    if (!r)
        return DbResult::failure(path, r.engineText);
    if (!table.isEmpty() && !db.hasTable(table))
        return DbResult::failure(path, QStringLiteral("このファイルには表 %1 がありません").arg(table));
    return {};
}

} // namespace

Database::Database(const QString& connectionName, const QString& schema)
    : m_connection(connectionName), m_schema(schema)
{
}

bool Database::isOpen() const
{
    return !m_connection.isEmpty() && QSqlDatabase::contains(m_connection)
        && sql().isOpen();
}

QSqlDatabase Database::sql() const
{
    return QSqlDatabase::database(m_connection, false);
}

QSqlQuery Database::query(const QString& statement, const QVariantList& values,
                          DbResult* result) const
{
    QSqlQuery q(sql());
    q.setForwardOnly(true);
    bool ok = q.prepare(statement);
    if (ok) {
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (result)
        *result = ok ? DbResult::success() : DbResult::failure(statement, engineText(q.lastError()));
    return q;
}

DbResult Database::exec(const QString& statement, const QVariantList& values) const
{
    if (!isOpen())
        return DbResult::failure(statement, QStringLiteral("データベースが開かれていません"));
    DbResult r;
    query(statement, values, &r);
    return r;
}

QVariant Database::scalar(const QString& statement, const QVariantList& values,
                          DbResult* result) const
{
    QSqlQuery q = query(statement, values, result);
    if (q.isActive() && q.next())
        return q.value(0);
    return {};
}

QStringList Database::columns(const QString& table) const
{
    QStringList names;
    QSqlQuery q = query(QStringLiteral("select name from pragma_table_info(?, ?) order by cid"),
                        {table, m_schema});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

bool Database::hasTable(const QString& table) const
{
    return scalar(QStringLiteral("select count(*) from %1.sqlite_master where type = 'table' and name = ?")
                      .arg(m_schema),
                  {table})
               .toInt()
        > 0;
}

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

namespace DbConnection {

namespace {
DbResult openMain(const QString& connectionName, const QString& path, const char* mode)
{
    if (!QFileInfo(path).isFile())
        return DbResult::failure(path, QStringLiteral("ファイルがありません"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    db.setDatabaseName(uriFor(path, mode));
    if (!db.open())
        return DbResult::failure(path, engineText(db.lastError()));
    registerKanaFolding(db);
    return {};
}
} // namespace

DbResult open(const QString& connectionName, const QString& dataPath, const QString& workPath,
              const QString& dataSignature, const QString& workSignature)
{
    DbResult r = openMain(connectionName, dataPath, "rw");
    if (r)
        r = checkSignature(Database(connectionName, QStringLiteral("main")), dataPath, dataSignature);
    if (r && !QFileInfo(workPath).isFile())
        r = DbResult::failure(workPath, QStringLiteral("ファイルがありません"));
    if (r) {
        Database data(connectionName, QStringLiteral("main"));
        r = data.exec(QStringLiteral("attach database ? as work"), {uriFor(workPath, "rw")});
        if (!r)
            r = DbResult::failure(workPath, r.engineText);
    }
    if (r)
        r = checkSignature(Database(connectionName, QStringLiteral("work")), workPath, workSignature);
    if (!r)
        close(connectionName);
    return r;
}

DbResult openReadOnly(const QString& connectionName, const QString& path)
{
    DbResult r = openMain(connectionName, path, "ro");
    if (r)
        r = checkSignature(Database(connectionName, QStringLiteral("main")), path, {});
    if (!r)
        close(connectionName);
    return r;
}

void close(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace DbConnection
