#pragma once

#include "platform/db/DbResult.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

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

    // Runs one statement with its values bound in order.
    DbResult exec(const QString& statement, const QVariantList& values = {}) const;

    // Prepares and runs a query; on failure the query is inactive and `result` says why.
    QSqlQuery query(const QString& statement, const QVariantList& values = {},
                    DbResult* result = nullptr) const;

    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& statement, const QVariantList& values = {},
                    DbResult* result = nullptr) const;

    // Column names of a table of this file, in their order; empty when the table is missing.
    QStringList columns(const QString& table) const;
    bool hasTable(const QString& table) const;

    void close() { m_connection.clear(); }

private:
    QString m_connection;
    QString m_schema;
};

// Quotes an identifier for pasting into SQL text (for names that come from our own tables).
QString quoteIdentifier(const QString& name);

namespace DbConnection {
// Opens the data file as "main" and attaches the work file as "work" on a new
// connection. A missing file, or one that is not an SQLite database holding
// `dataSignature` / `workSignature`, is refused with its path; no file is created.
DbResult open(const QString& connectionName, const QString& dataPath, const QString& workPath,
              const QString& dataSignature, const QString& workSignature);
// Opens one file alone, read-only, as "main" (the search components use this).
DbResult openReadOnly(const QString& connectionName, const QString& path);
void close(const QString& connectionName);
}
