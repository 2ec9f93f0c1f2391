/*
 * Opens the program's SQLite connection through Qt's QSQLITE driver, attaching a work file beside
 * the data file, and runs statements straight on the engine handle the driver exposes. Statement
 * texts are prepared once per connection name and kept in a process-wide table guarded by one
 * mutex. takeKept marks a kept statement busy, and releaseKept resets it and frees it, so no run
 * keeps a lock afterwards. run is the single path that binds, steps and hands rows on, and exec,
 * eachRow and scalar all go through it. Closing a connection drops its kept statements before Qt
 * removes it.
 */
#include "platform/db/Database.h"

#include "platform/db/KanaFold.h"
#include "platform/db/LockWait.h"
#include "platform/db/SqliteBind.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>

#include <sqlite3.h>

#include <memory>

namespace {

// A statement prepared once on a connection's engine handle and run again
// with new values; busy while it runs.
struct KeptStatement
{
    // Finalized by the destructor, so a statement is freed when its last shared_ptr goes, whether
    // it was kept or made for a single run.
    sqlite3_stmt* stmt = nullptr;
    // Turns null once the driver it was prepared on is destroyed, so a reopened connection of the
    // same name never reuses a statement of the old one.
    QPointer<QSqlDriver> driver;
    // Set and cleared only under keptLock: true from takeKept until releaseKept.
    bool busy = false;

    KeptStatement() = default;
    KeptStatement(const KeptStatement&) = delete;
    KeptStatement& operator=(const KeptStatement&) = delete;
    ~KeptStatement() { sqlite3_finalize(stmt); }
};

// Statement texts are the program's own, so their number stays small; the
// limit only guards against a text built anew on every call.
constexpr qsizetype kKeptPerConnection = 256;

using KeptStatements = QHash<QString, std::shared_ptr<KeptStatement>>;

// Guards keptByConnection and every busy flag.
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

// Null while the connection is not open.
sqlite3* engineHandle(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // Qt's SQLite driver reports its handle as a QVariant of type sqlite3*. Any other driver, or
    // an empty handle, yields null.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

std::shared_ptr<KeptStatement> prepared(const QString& statement, const QSqlDatabase& db, sqlite3* handle,
                                        QString* engineText)
{
    // Made busy from the start, since the caller runs it at once.
    auto made = std::make_shared<KeptStatement>();
    made->driver = db.driver();
    made->busy = true;
    const QByteArray text = statement.toUtf8();
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &made->stmt, &tail) != SQLITE_OK) {
        *engineText = QString::fromUtf8(sqlite3_errmsg(handle));
        return {};
    }
    // Only whitespace may follow the first statement. For "select 1; select 2" the rest is not
    // empty, so the text is refused and its statement is finalized when made goes out of scope.
    if (!QByteArrayView(tail, text.constData() + text.size() - tail).trimmed().isEmpty()) {
        *engineText = QStringLiteral("Unable to execute multiple statements at a time");
        return {};
    }
    return made;
}

// The kept statement for `statement`, marked busy, prepared on first use. When
// it is busy already (a row handler running the same text again) the text is
// prepared afresh for that run alone. Null with `engineText` set when the text
// does not prepare.
std::shared_ptr<KeptStatement> takeKept(const QString& connection, const QString& statement,
                                        const QSqlDatabase& db, sqlite3* handle, QString* engineText)
{
    QMutexLocker locker(&keptLock());
    // operator[] creates an empty table for a connection met for the first time.
    KeptStatements& kept = keptByConnection()[connection];
    if (const std::shared_ptr<KeptStatement> found = kept.value(statement); found && found->driver == db.driver()) {
        if (found->busy)
            return prepared(statement, db, handle, engineText);
        found->busy = true;
        return found;
    }
    std::shared_ptr<KeptStatement> made = prepared(statement, db, handle, engineText);
    if (!made)
        return {};
    // At the limit every idle statement is dropped at once, while busy ones stay because a run
    // still uses them. For example, 256 kept with 2 busy drops 254, and the insert leaves 3.
    if (kept.size() >= kKeptPerConnection)
        kept.removeIf([](const KeptStatements::iterator& entry) { return !entry.value()->busy; });
    kept.insert(statement, made);
    return made;
}

void releaseKept(KeptStatement& kept)
{
    // Reset ends the run so the statement holds no lock, and clearing drops this run's values.
    // Both happen before busy clears, so no other run can take the statement half reset.
    sqlite3_reset(kept.stmt);
    sqlite3_clear_bindings(kept.stmt);
    QMutexLocker locker(&keptLock());
    kept.busy = false;
}

void dropKept(const QString& connection)
{
    QMutexLocker locker(&keptLock());
    // Statements still busy stay alive through their run's shared_ptr.
    keptByConnection().remove(connection);
}

// The engine's own words; the driver's ("Unable to fetch row") only when it has none.
QString engineText(const QSqlError& error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text().trimmed() : own;
}

// An SQLite URI that opens an existing file only: never creates an empty one.
QString uriFor(const QString& path, const char* mode)
{
    // The path is made absolute to form a file URL. Mode ro gives a file: URL ending in ?mode=ro,
    // fully percent-encoded so spaces and other characters survive.
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=") + QLatin1String(mode));
    return url.toString(QUrl::FullyEncoded);
}

DbResult checkSignature(const Database& db, const QString& path, const QString& table)
{
    // Reading the schema table makes the engine read the file, so a file that is not an SQLite
    // database fails here, before any table is looked up.
    if (const DbResult r = db.scalar(QStringLiteral("select count(*) from %1.sqlite_master").arg(db.schema())).result;
        !r)
        return r.about(path);
    // An empty table name asks only that the file be a database, as openReadOnly does.
    if (table.isEmpty())
        return {};
    const DbRead<bool> found = db.hasTable(table);
    if (!found.result)
        return found.result.about(path);
    if (!found.value)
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
    // contains is checked first so an unknown name is never passed to QSqlDatabase::database.
    return !m_connection.isEmpty() && QSqlDatabase::contains(m_connection)
        && sql().isOpen();
}

QSqlDatabase Database::sql() const
{
    // false: looking the connection up never opens it.
    return QSqlDatabase::database(m_connection, false);
}

sqlite3* Database::engine() const
{
    return m_connection.isEmpty() ? nullptr : engineHandle(sql());
}

DbResult Database::run(const QString& statement, const QVariantList& values,
                       const std::function<void(sqlite3_stmt*)>& rows, qint64* changedRows) const
{
    const QSqlDatabase db = sql();
    // An empty connection name, as close() leaves it, counts as not open.
    sqlite3* handle = m_connection.isEmpty() ? nullptr : engineHandle(db);
    if (!handle)
        return DbResult::failure(statement, QStringLiteral("データベースが開かれていません"));
    QString failure;
    const std::shared_ptr<KeptStatement> kept = takeKept(m_connection, statement, db, handle, &failure);
    // The extended code is read from the handle after the failed prepare.
    if (!kept)
        return DbResult::failure(statement, failure, sqlite3_extended_errcode(handle));
    sqlite3_stmt* stmt = kept->stmt;
    // Values must match the placeholders one for one. Two ? with three values gives SQLITE_RANGE
    // and the text below, and nothing is bound or stepped.
    int rc = sqlite3_bind_parameter_count(stmt) == values.size() ? SQLITE_OK : SQLITE_RANGE;
    if (rc != SQLITE_OK)
        failure = QStringLiteral("Parameter count mismatch");
    for (int i = 0; rc == SQLITE_OK && i < values.size(); ++i)
        rc = bindValue(stmt, i + 1, values.at(i));
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // A handler takes over the stepping from the first row on, and the run counts as done. Without
    // a handler, a statement that yields rows is stepped once and still counts as success below.
    if (rc == SQLITE_ROW && rows) {
        rows(stmt);
        rc = SQLITE_DONE;
    }
    DbResult result;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        result = failure.isEmpty() ? engineFailure(statement, handle) : DbResult::failure(statement, failure, rc);
    else if (changedRows)
        *changedRows = sqlite3_changes(handle);
    // Reached on every path after a successful take, so the statement is always reset and free for
    // the next run.
    releaseKept(*kept);
    return result;
}

DbResult Database::exec(const QString& statement, const QVariantList& values, qint64* changedRows) const
{
    return run(statement, values, {}, changedRows);
}

DbResult Database::eachRow(const QString& statement, const QVariantList& values,
                           const std::function<bool(const DbRow&)>& row) const
{
    DbResult failed;
    // Runs on the first row and steps on while row returns true. Stopping early leaves the
    // statement mid-way until releaseKept resets it.
    DbResult r = run(statement, values, [&](sqlite3_stmt* stmt) {
        const DbRow current(stmt);
        while (row(current)) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE)
                return;
            // A stepping error is kept in failed, since the handler cannot return a result through
            // run.
            if (rc != SQLITE_ROW) {
                failed = engineFailure(statement, sqlite3_db_handle(stmt));
                return;
            }
        }
    }, nullptr);
    // run's own failure comes first; otherwise the stepping failure or success.
    return r ? failed : r;
}

DbRead<QVariant> Database::scalar(const QString& statement, const QVariantList& values) const
{
    DbRead<QVariant> read;
    // Only the first row is read. With no row the handler never runs and value stays invalid,
    // whereas select max(x) over an empty table yields one row whose value is Null.
    read.result = run(statement, values, [&read](sqlite3_stmt* stmt) { read.value = DbRow(stmt).value(0); },
                      nullptr);
    return read;
}

QVariant DbRow::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_TEXT:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
                                 sqlite3_column_bytes(m_stmt, column));
    default:
        // A Null column gives a null QVariant of type QString. This differs from the invalid
        // QVariant that value(QString) gives for a missing column.
        return QVariant(QMetaType::fromType<QString>());
    }
}

int DbRow::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

QString DbRow::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

QVariant DbRow::value(const QString& column) const
{
    // Searches the columns in order, so with two columns of the same name the first wins.
    for (int i = 0; i < columnCount(); ++i) {
        if (column.compare(columnName(i), Qt::CaseInsensitive) == 0)
            return value(i);
    }
    return {};
}

DbRead<QStringList> Database::columns(const QString& table) const
{
    DbRead<QStringList> names;
    names.result = eachRow(QStringLiteral("select name from pragma_table_info(?, ?) order by cid"), {table, m_schema},
                           [&names](const DbRow& row) {
                               names.value << row.value(0).toString();
                               return true;
                           });
    // A failure after some names were read leaves none rather than a partial list.
    if (!names.result)
        names.value.clear();
    return names;
}

DbRead<bool> Database::hasTable(const QString& table) const
{
    // A schema qualifier cannot be bound, so it is pasted into the text; only the table name is
    // bound.
    const DbRead<QVariant> count =
        scalar(QStringLiteral("select count(*) from %1.sqlite_master where type = 'table' and name = ?").arg(m_schema),
               {table});
    // On a failed read the value is invalid and toInt gives 0, so false comes with the failure.
    return {count.value.toInt() > 0, count.result};
}

DbResult Database::probeWrite() const
{
    const QString header = m_schema + QStringLiteral(".user_version");
    // begin immediate takes the write lock at once, so a locked file fails here and a read-only
    // one fails here or at the write.
    DbResult r = exec(QStringLiteral("begin immediate"));
    if (r) {
        const DbRead<QVariant> version = scalar(QStringLiteral("pragma ") + header);
        r = version.result;
        if (r)
            r = exec(QStringLiteral("pragma %1 = %2").arg(header).arg(version.value.toLongLong()));
        // The probe wrote the value it read: nothing is lost if the rollback fails.
        ignoreResult(exec(QStringLiteral("rollback")));
    }
    // r holds the first failure of begin, read or write; the rollback never changes it.
    return r;
}

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    // Each double quote is doubled inside the quotes, so a"b becomes "a""b".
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
    // quick_check(1) yields ok or the first problem found. That text becomes the failure with
    // SQLITE_CORRUPT, so failureKind reports Damaged.
    const DbRead<QVariant> check = work.scalar(QStringLiteral("pragma work.quick_check(1)"));
    DbResult r = check.result;
    if (r && check.value.toString() != QLatin1String("ok"))
        r = DbResult::failure(path, check.value.toString(), SQLITE_CORRUPT);
    if (r)
        r = work.exec(QStringLiteral("pragma work.synchronous = off"));
    if (r)
        r = work.exec(QStringLiteral("pragma work.journal_mode = truncate"));
    return r.about(path);
}
DbResult openMain(const QString& connectionName, const QString& path, const char* mode)
{
    // A missing path or a directory is refused before Qt registers any connection, with
    // SQLITE_CANTOPEN for failureKind.
    if (!QFileInfo(path).isFile())
        return DbResult::failure(path, QStringLiteral("ファイルがありません"), SQLITE_CANTOPEN);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // The option makes the driver read the name as a file: URI, so its mode query applies.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    db.setDatabaseName(uriFor(path, mode));
    if (!db.open())
        return DbResult::failure(path, engineText(db.lastError()), db.lastError().nativeErrorCode().toInt());
    // The engine-level set-up needs the open handle, so it follows open.
    installLockWait(engineHandle(db));
    registerKanaFolding(Database(connectionName, QStringLiteral("main")));
    return {};
}
} // namespace

DbResult open(const QString& connectionName, const QString& dataPath, const QString& workPath,
              const QString& dataSignature, const QString& workSignature)
{
    DbResult r = openMain(connectionName, dataPath, "rw");
    if (r)
        r = checkSignature(Database(connectionName, QStringLiteral("main")), dataPath, dataSignature);
    // A missing work file is refused with its own path before attach is tried.
    if (r && !QFileInfo(workPath).isFile())
        r = DbResult::failure(workPath, QStringLiteral("ファイルがありません"), SQLITE_CANTOPEN);
    if (r) {
        Database data(connectionName, QStringLiteral("main"));
        // The URI is bound as a value, and about names the work file in any failure rather than
        // the statement.
        r = data.exec(QStringLiteral("attach database ? as work"), {uriFor(workPath, "rw")}).about(workPath);
    }
    if (r)
        r = checkSignature(Database(connectionName, QStringLiteral("work")), workPath, workSignature);
    if (r)
        r = checkWorkFile(Database(connectionName, QStringLiteral("work")), workPath);
    // Any failure closes the connection, so a caller never holds one half open.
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
    // Kept statements go first, even for a name Qt does not know.
    dropKept(connectionName);
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // Scoped so this QSqlDatabase copy is gone before removeDatabase, which expects no copy
        // still in use.
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (sqlite3* engine = engineHandle(db))
            removeLockWait(engine);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

} // namespace DbConnection
