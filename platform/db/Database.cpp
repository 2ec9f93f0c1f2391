#include "platform/db/Database.h"

#include "platform/db/KanaFold.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>

#include <memory>
#include <optional>

namespace {

// A statement prepared once on a connection and run again with new values.
struct KeptStatement
{
    QSqlQuery query;
    qsizetype valueCount = 0;
    bool prepared = false;
    bool busy = false;
};

// Statement texts are the program's own, so their number stays small; the
// limit only guards against a text built anew on every call.
constexpr qsizetype kKeptPerConnection = 256;

using KeptStatements = QHash<QString, std::shared_ptr<KeptStatement>>;

QMutex& keptLock()
{
    static QMutex lock;
    return lock;
}

// Per connection name. Never destroyed: statements may outlive the drivers at exit.
QHash<QString, KeptStatements>& keptByConnection()
{
    static auto* kept = new QHash<QString, KeptStatements>;
    return *kept;
}

// The kept statement for `statement`, marked busy; none when it is busy
// already (a row handler running the same text again), which then runs on a
// query of its own. A statement kept from a closed driver is made again.
std::shared_ptr<KeptStatement> takeKept(const QString& connection, const QString& statement,
                                        const QSqlDatabase& sql, qsizetype valueCount)
{
    QMutexLocker locker(&keptLock());
    KeptStatements& kept = keptByConnection()[connection];
    auto it = kept.find(statement);
    if (it != kept.end()) {
        std::shared_ptr<KeptStatement> found = it.value();
        if (found->busy)
            return {};
        if (found->query.driver() == sql.driver() && found->valueCount == valueCount) {
            found->busy = true;
            return found;
        }
        kept.erase(it);
    }
    if (kept.size() >= kKeptPerConnection)
        kept.removeIf([](const KeptStatements::iterator& entry) { return !entry.value()->busy; });
    auto made = std::make_shared<KeptStatement>(KeptStatement{QSqlQuery(sql), valueCount, false, true});
    kept.insert(statement, made);
    return made;
}

void releaseKept(const QString& connection, const QString& statement, KeptStatement& kept)
{
    QMutexLocker locker(&keptLock());
    kept.busy = false;
    if (!kept.prepared) {
        KeptStatements& forConnection = keptByConnection()[connection];
        if (forConnection.value(statement).get() == &kept)
            forConnection.remove(statement);
    }
}

void dropKept(const QString& connection)
{
    QMutexLocker locker(&keptLock());
    keptByConnection().remove(connection);
}

QString engineText(const QSqlError& error)
{
    return error.text().trimmed();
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

DbResult Database::runKept(const QString& statement, const QVariantList& values,
                           const std::function<void(QSqlQuery&)>& use) const
{
    const QSqlDatabase db = sql();
    if (m_connection.isEmpty() || !db.isOpen())
        return DbResult::failure(statement, QStringLiteral("データベースが開かれていません"));
    const std::shared_ptr<KeptStatement> kept = takeKept(m_connection, statement, db, values.size());
    std::optional<QSqlQuery> own;
    QSqlQuery* q = nullptr;
    bool ok = true;
    if (kept) {
        q = &kept->query;
        if (!kept->prepared) {
            q->setForwardOnly(true);
            ok = kept->prepared = q->prepare(statement);
        }
    } else {
        own.emplace(db);
        q = &*own;
        q->setForwardOnly(true);
        ok = q->prepare(statement);
    }
    if (ok) {
        for (int i = 0; i < values.size(); ++i)
            q->bindValue(i, values.at(i));
        ok = q->exec();
    }
    const DbResult r = ok ? DbResult::success() : DbResult::failure(statement, engineText(q->lastError()));
    if (ok && use)
        use(*q);
    q->finish();
    if (kept)
        releaseKept(m_connection, statement, *kept);
    return r;
}

DbResult Database::exec(const QString& statement, const QVariantList& values, qint64* changedRows) const
{
    return runKept(statement, values, [changedRows](QSqlQuery& q) {
        if (changedRows)
            *changedRows = q.numRowsAffected();
    });
}

DbResult Database::eachRow(const QString& statement, const QVariantList& values,
                           const std::function<bool(const QSqlQuery&)>& row) const
{
    return runKept(statement, values, [&row](QSqlQuery& q) {
        while (q.next() && row(q)) {
        }
    });
}

QVariant Database::scalar(const QString& statement, const QVariantList& values,
                          DbResult* result) const
{
    QVariant value;
    const DbResult r = runKept(statement, values, [&value](QSqlQuery& q) {
        if (q.next())
            value = q.value(0);
    });
    if (result)
        *result = r;
    return value;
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

// The work file is scratch, so its writes do not wait for the disk. Its
// rollback journal stays on disk, so a killed process still leaves it whole;
// only a crash of the system itself may damage it, and start-up makes a
// damaged one again. Being unsynced, it takes no part in the multi-file
// commit: a transaction writing both files commits the data file alone with
// its own synced journal, which a crash can never leave half-written.
DbResult checkWorkFile(const Database& work, const QString& path)
{
    DbResult r;
    const QVariant check = work.scalar(QStringLiteral("pragma work.quick_check(1)"), {}, &r);
    if (r && check.toString() != QLatin1String("ok"))
        r = DbResult::failure(path, check.toString());
    if (r)
        r = work.exec(QStringLiteral("pragma work.synchronous = off"));
    if (r)
        r = work.exec(QStringLiteral("pragma work.journal_mode = truncate"));
    if (!r)
        return DbResult::failure(path, r.engineText);
    return r;
}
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
    if (r)
        r = checkWorkFile(Database(connectionName, QStringLiteral("work")), workPath);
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
    dropKept(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace DbConnection
