/*
 * Builds the shipped SQLite databases from SQL scripts stored as resources under :/schema/. A
 * small wrapper owns one connection, runs whole scripts and reads query rows as text. The data
 * file runs data.sql and then seed_data.sql. The work file runs work.sql plus insert statements
 * that list every field of the data schema; these are derived by running data.sql in an in-memory
 * database and reading back its tables and columns. Each file is written under a temporary name in
 * one transaction and renamed to its real name only after every step succeeded.
 */
#include "schema/ShippedDatabases.h"

#include "platform/db/FieldTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace {

// A resource that cannot be opened gives a failure that names its resource path. The contents are
// decoded as UTF-8.
DbRead<QString> readSql(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {{}, DbResult::failure(f.fileName(), f.errorString())};
    return {QString::fromUtf8(f.readAll()), {}};
}

class Sqlite
{
public:
    explicit Sqlite(const QString& path)
    {
        // The handle is kept even when opening fails, and the destructor closes it. The failure is
        // stored in m_result, so every later exec returns it.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
            != SQLITE_OK)
            m_result = DbResult::failure(path, QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    }
    ~Sqlite() { sqlite3_close(m_db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    DbResult exec(const QString& sql, const QString& what)
    {
        // Once opening has failed, every exec reports that same failure without touching the
        // engine.
        if (!m_result)
            return m_result;
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const DbResult r = DbResult::failure(what, QString::fromUtf8(error), sqlite3_extended_errcode(m_db));
            sqlite3_free(error);
            return r;
        }
        return {};
    }

    // Rows of a query whose columns are all text or numbers.
    QList<QStringList> rows(const QString& sql)
    {
        QList<QStringList> out;
        sqlite3_stmt* stmt = nullptr;
        // A query that does not prepare gives an empty list rather than a failure.
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)));
            out << row;
        }
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
    DbResult m_result;
};

// Quotes a value as an SQL string literal by doubling each single quote; ab'c becomes 'ab''c'.
QString sqlText(const QString& s)
{
    QString escaped = s;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The rows of テーブル更新情報: every field of every data table with its
// engine type code and size, read back from the data schema itself so that
// the list cannot drift from the tables.
DbResult upgradeListSql(QString* out)
{
    const auto [dataSql, read] = readSql(QStringLiteral("data.sql"));
    if (!read)
        return read;
    // The schema runs in a throwaway in-memory database, so the field list comes from the tables
    // the engine actually created.
    Sqlite memory(QStringLiteral(":memory:"));
    if (const DbResult r = memory.exec(dataSql, QStringLiteral("data.sql")); !r)
        return r;
    QStringList inserts;
    const auto tables = memory.rows(QStringLiteral(
        "select name from sqlite_master where type = 'table' and name not like 'sqlite%' order by name"));
    for (const QStringList& table : tables) {
        const auto columns = memory.rows(
            QStringLiteral("select name, type from pragma_table_info(%1) order by cid").arg(sqlText(table[0])));
        for (const QStringList& column : columns) {
            // A declared type that fieldTypeOf does not know stops the whole list. No work file is
            // then built with a partial list.
            const auto type = fieldTypeOf(column[1]);
            if (!type)
                return DbResult::failure(QStringLiteral("data.sql"),
                                         QStringLiteral("%1.%2: unknown type %3").arg(table[0], column[0], column[1]));
            inserts << QStringLiteral("insert into テーブル更新情報 (テーブル名, フィールド名, 型, 長さ, 存在) "
                                      "values (%1, %2, %3, %4, 0);")
                           .arg(sqlText(table[0]), sqlText(column[0]))
                           .arg(type->code)
                           .arg(type->size);
        }
    }
    *out = inserts.join(QLatin1Char('\n'));
    return {};
}

// Writes to a temporary name and renames at the end, so that a failed build
// never leaves half a database where the program would open it.
DbResult createFile(const QString& path, const QStringList& sqlFiles, const QString& extraSql)
{
    // An existing path is refused. createMissing also skips existing files, so only a direct
    // caller can reach this failure.
    if (QFileInfo::exists(path))
        return DbResult::failure(path, QStringLiteral("file exists"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QString temp = path + QStringLiteral(".creating");
    // A temporary file left by an earlier failed build is removed first, so the new build starts
    // from an empty file.
    QFile::remove(temp);
    DbResult r;
    {
        // The inner scope closes the connection before the rename below.
        Sqlite db(temp);
        // All scripts and the extra SQL run as one batch between begin and commit. sqlite3_exec
        // stops at the first failing statement, and the temporary file is then removed below.
        QString sql = QStringLiteral("begin;\n");
        for (const QString& name : sqlFiles) {
            const DbRead<QString> part = readSql(name);
            if (!part.result)
                return part.result;
            sql += part.value + QLatin1Char('\n');
        }
        sql += extraSql + QStringLiteral("\ncommit;");
        r = db.exec(sql, path);
    }
    // The rename happens only after a successful batch. A failure in either the batch or the
    // rename removes the temporary file.
    if (r && !QFile::rename(temp, path))
        r = DbResult::failure(path, QStringLiteral("cannot rename %1").arg(temp));
    if (!r)
        QFile::remove(temp);
    return r;
}

} // namespace

namespace ShippedDatabases {

DbResult createDataFile(const QString& path)
{
    return createFile(path, {QStringLiteral("data.sql"), QStringLiteral("seed_data.sql")}, {});
}

DbResult createWorkFile(const QString& path)
{
    QString upgradeList;
    // The field list is built first, so a problem in the data schema stops the build before any
    // file is created.
    const DbResult r = upgradeListSql(&upgradeList);
    if (!r)
        return r;
    return createFile(path, {QStringLiteral("work.sql")}, upgradeList);
}

DbResult createMissing(const QString& folder, QStringList* created)
{
    const QDir dir(folder);
    const struct
    {
        QString name;
        DbResult (*create)(const QString&);
    } files[] = {{QStringLiteral("OvreltaData2K.mdb"), createDataFile},
                 {QStringLiteral("OvreltaWork2K.mdb"), createWorkFile}};
    // The data file is handled before the work file, and the loop stops at the first failure. A
    // file already made stays in place and is listed in `created`.
    for (const auto& f : files) {
        const QString path = dir.filePath(f.name);
        if (QFileInfo::exists(path))
            continue;
        const DbResult r = f.create(path);
        if (!r)
            return r;
        if (created)
            *created << path;
    }
    return {};
}

} // namespace ShippedDatabases
