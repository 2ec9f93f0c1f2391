#pragma once

#include "platform/db/Database.h"

#include <QVector>

#include <optional>

// Tells whether a data table behind one of the main window's lists may have
// changed since a list was built from it. This connection's own writes are
// counted by temporary triggers, which live with the connection and never in
// the data file; commits of other connections and schema changes show in the
// files' versions.
class SourceChanges
{
public:
    explicit SourceChanges(const Database& db) : m_db(db) {}

    // Starts counting on this connection; counts start again with each connection.
    DbResult watch() const;
    // Differs whenever `table` (商品マスタ, コードマスタ or 顧客マスタ) may
    // have changed in what the lists show; empty when that cannot be told.
    QString stamp(const QString& table) const;

    // The rows of `table` this connection changed between two stamps it gave,
    // `since` and `now`: nullopt when other writers or schema changes came
    // between, or the rows are no longer known. Rows are kept until forgetRows().
    std::optional<QVector<qint64>> changedRows(const QString& table, const QString& since, const QString& now) const;
    DbResult forgetRows(const QString& table) const;

private:
    Database m_db;
};
