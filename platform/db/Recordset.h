#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

// The rows of one table read at once, with the old engine's navigation and
// AddNew/Edit/Update. Writes go back to the table by rowid with bound values.
class Recordset
{
public:
    // Reads `table` (filtered by `where` with bound `values`, in `orderBy` order).
    // `where` and `orderBy` are the program's own SQL text, never a user's.
    static Recordset open(const Database& db, const QString& table, const QString& where = {},
                          const QVariantList& values = {},
                          const QString& orderBy = QStringLiteral("rowid"));

    bool isOpen() const { return m_result.ok; }
    const DbResult& result() const { return m_result; }
    const QStringList& fields() const { return m_fields; }

    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    bool eof() const { return m_pos >= m_rows.size() || m_rows.isEmpty(); }
    void moveFirst() { m_pos = 0; }
    void moveNext() { if (m_pos < m_rows.size()) ++m_pos; }

    // Null outside the rows or for an unknown field.
    QVariant value(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);

    void addNew();
    void edit();
    // Writes the pending new row or edit; the current row then shows what was written.
    DbResult update();

private:
    int fieldIndex(const QString& field) const;

    Database m_db;
    QString m_table;
    QStringList m_fields;
    QVector<QVariantList> m_rows;
    QVector<qint64> m_rowids;
    QVariantList m_pending;
    QVector<bool> m_changed;
    enum class Mode { None, Edit, AddNew } m_mode = Mode::None;
    int m_pos = 0;
    DbResult m_result;
};
