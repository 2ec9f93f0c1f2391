/*
 * Reads a table's rows into memory with their rowids, moves over them by a position, and writes an
 * added or edited row back through the same Database. open() fills m_fields, m_rowids and m_rows
 * side by side, so row i's rowid is m_rowids[i] and its values follow the order of m_fields.
 * addNew() or edit() starts a pending copy in m_pending with m_changed flags, and setValue()
 * changes that copy. update() writes only the flagged fields, then copies the pending row into
 * m_rows. Until update() succeeds, value() reads the pending copy.
 */
#include "platform/db/Recordset.h"

Recordset Recordset::open(const Database& db, const QString& table, const QString& where,
                          const QVariantList& values, const QString& orderBy)
{
    Recordset rs;
    rs.m_db = db;
    rs.m_table = table;
    // The rowid comes first as rowid_, so each row's table columns start at index 1 of the row
    // read.
    QString sql = QStringLiteral("select rowid as rowid_, * from %1.%2")
                      .arg(db.schema(), quoteIdentifier(table));
    if (!where.isEmpty())
        sql += QStringLiteral(" where ") + where;
    sql += QStringLiteral(" order by ") + orderBy;
    // Fields that could not be read would read as missing, their values as defaults.
    DbRead<QStringList> fields = db.columns(table);
    rs.m_fields = std::move(fields.value);
    rs.m_result = fields.result;
    if (!rs.m_result)
        return rs;
    rs.m_result = db.eachRow(sql, values, [&rs](const DbRow& read) {
        rs.m_rowids << read.value(0).toLongLong();
        QVariantList row;
        row.reserve(rs.m_fields.size());
        for (int i = 1; i <= rs.m_fields.size(); ++i)
            row << read.value(i);
        rs.m_rows << row;
        return true;
    });
    // On a failed read the three lists are cleared together, so no partial rows remain and
    // isOpen() reports false.
    if (!rs.m_result) {
        rs.m_fields.clear();
        rs.m_rowids.clear();
        rs.m_rows.clear();
    }
    return rs;
}

int Recordset::fieldIndex(const QString& field) const
{
    return int(m_fields.indexOf(field));
}

QVariant Recordset::value(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        return {};
    // While adding or editing, reads come from the pending copy, so a field of a new row that was
    // never set reads as Null.
    if (m_mode != Mode::None)
        return m_pending.value(i);
    if (bof() || eof())
        return {};
    return m_rows[m_pos].value(i);
}

void Recordset::setValue(const QString& field, const QVariant& value)
{
    const int i = fieldIndex(field);
    // Outside addNew() or edit() there is no pending row, so the value is dropped.
    if (i < 0 || m_mode == Mode::None)
        return;
    m_pending[i] = value;
    m_changed[i] = true;
}

void Recordset::addNew()
{
    m_mode = Mode::AddNew;
    m_pending = QVariantList(m_fields.size());
    m_changed = QVector<bool>(m_fields.size(), false);
}

void Recordset::edit()
{
    if (bof() || eof())
        return;
    m_mode = Mode::Edit;
    m_pending = m_rows[m_pos];
    m_changed = QVector<bool>(m_fields.size(), false);
}

DbResult Recordset::update()
{
    if (m_mode == Mode::None)
        return DbResult::failure(m_table, QStringLiteral("編集中の行がありません"));
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_changed[i])
            continue;
        names << quoteIdentifier(m_fields[i]);
        values << m_pending[i];
    }
    const QString table = m_db.schema() + QLatin1Char('.') + quoteIdentifier(m_table);
    DbResult r;
    if (m_mode == Mode::AddNew) {
        // With no field set, the row takes the table's defaults; otherwise there is one ? per
        // changed field, e.g. two changed fields give (a,b) values (?,?).
        const QString sql = names.isEmpty()
            ? QStringLiteral("insert into %1 default values").arg(table)
            : QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(table, names.join(QLatin1Char(',')),
                       QStringList(names.size(), QStringLiteral("?")).join(QLatin1Char(',')));
        r = m_db.exec(sql, values);
        DbRead<QVariant> rowid;
        if (r) {
            // Read on the same Database right after the insert, so it names the row just written.
            rowid = m_db.scalar(QStringLiteral("select last_insert_rowid()"));
            r = rowid.result;
        }
        if (r) {
            m_rowids << rowid.value.toLongLong();
            m_rows << m_pending;
            // The new row is appended at the end whatever orderBy was, and becomes the current
            // row.
            m_pos = int(m_rows.size()) - 1;
        }
    } else {
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + QStringLiteral(" = ?");
            // The rowid is bound last, for the where clause's ? that follows the set list.
            values << m_rowids[m_pos];
            r = m_db.exec(QStringLiteral("update %1 set %2 where rowid = ?")
                              .arg(table, sets.join(QLatin1Char(','))),
                          values);
        }
        if (r)
            m_rows[m_pos] = m_pending;
    }
    if (r)
        m_mode = Mode::None;
    return r;
}
