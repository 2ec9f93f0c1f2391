#pragma once

#include "platform/db/DbResult.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One row handed to a row handler, its columns as the driver gives them:
// whole numbers as qlonglong, other numbers as double, texts, blobs, Null.
class DbRow
{
public:
    explicit DbRow(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    int columnCount() const;
    QString columnName(int column) const;
    QVariant value(int column) const;
    // The column of that name (as `select` names it, in any case); invalid when there is none.
    QVariant value(const QString& column) const;

private:
    sqlite3_stmt* m_stmt;
};

// A handle on one of the two files of the program's single connection:
// the data file is the schema "main", the work file is attached as "work".
// Table names differ between the files, so unqualified SQL reaches both.
class Database
{
public:
    Database() = default;
    Database(const QString& connectionName, const QString& schema);

    bool isOpen() const;
    QString connectionName() const { return m_connection; }
    QString schema() const { return m_schema; }
    QSqlDatabase sql() const;

    // Runs one statement with its values bound in order; `changedRows` receives
    // how many rows it wrote. exec, eachRow and scalar prepare a statement text
    // once per connection on the engine's own handle (binding through the
    // driver costs more than the work when a statement runs per row) and reuse
    // it, resetting it after every run so that it holds no lock.
    DbResult exec(const QString& statement, const QVariantList& values = {},
                  qint64* changedRows = nullptr) const;

    // The one way rows are read: hands every row to `row` until it returns
    // false. A handler may run other statements, even this one again.
    DbResult eachRow(const QString& statement, const QVariantList& values,
                     const std::function<bool(const DbRow&)>& row) const;

    // First column of the first row, or an invalid QVariant when there is none.
    DbRead<QVariant> scalar(const QString& statement, const QVariantList& values = {}) const;

    // Column names of a table of this file, in their order; empty when the table is missing.
    DbRead<QStringList> columns(const QString& table) const;
    DbRead<bool> hasTable(const QString& table) const;
    // Whether this file takes a write: a header write that is rolled back. It
    // fails on a read-only file or one another program holds locked.
    DbResult probeWrite() const;

    // The engine's own handle of the connection; null while it is not open.
    sqlite3* engine() const;

    void close() { m_connection.clear(); }

private:
    DbResult run(const QString& statement, const QVariantList& values,
                 const std::function<void(sqlite3_stmt*)>& rows, qint64* changedRows) const;

    QString m_connection;
    QString m_schema;
};

// Quotes an identifier for pasting into SQL text (for names that come from our own tables).
QString quoteIdentifier(const QString& name);

namespace DbConnection {
// Opens the data file as "main" and attaches the work file as "work" on a new
// connection. A missing file, or one that is not an SQLite database holding
// `dataSignature` / `workSignature`, is refused with its path; no file is created.
// A work file that fails its quick check is refused with its path too; the
// work file holds scratch only and is written without waiting for the disk.
DbResult open(const QString& connectionName, const QString& dataPath, const QString& workPath,
              const QString& dataSignature, const QString& workSignature);
// Opens one file alone, read-only, as "main" (the search components use this).
DbResult openReadOnly(const QString& connectionName, const QString& path);
// Closes the connection and drops the statements kept for it.
void close(const QString& connectionName);
}
