#include "platform/widgets/WorkTableModel.h"

#include <QSqlQuery>
#include <QStringList>
#include <QtDebug>

namespace {

// Null of any stored type compares equal to Null of any other.
QVariant plain(const QVariant& v)
{
    return v.isNull() ? QVariant() : v;
}

} // namespace

WorkTableModel::WorkTableModel(const QStringList& fields, QObject* parent)
    : QAbstractTableModel(parent), m_fields(fields), m_columns(fields.size())
{
    for (qsizetype i = 0; i < fields.size(); ++i)
        m_columns[i].caption = fields.at(i);
}

void WorkTableModel::bind(const Database& db, const QString& table, const QString& orderBy)
{
    beginResetModel();
    m_db = db;
    m_table = table;
    m_orderBy = orderBy;
    m_rows.clear();
    m_pendingRow = -1;
    m_pending.clear();
    QHash<QString, QString> declared;
    QSqlQuery q = db.query(QStringLiteral("select name, type from pragma_table_info(?, ?)"),
                           {table, db.schema()});
    while (q.next())
        declared.insert(q.value(0).toString(), q.value(1).toString());
    for (qsizetype i = 0; i < m_fields.size(); ++i)
        m_columns[i].kind = CellText::kindOfDeclaration(declared.value(m_fields.at(i)));
    endResetModel();
}

CellText::Kind WorkTableModel::kind(int column) const
{
    return validColumn(column) ? m_columns.at(column).kind : CellText::Kind::Text;
}

DbResult WorkTableModel::refresh()
{
    beginResetModel();
    m_rows.clear();
    m_pendingRow = -1;
    m_pending.clear();
    DbResult result;
    if (!isBound()) {
        result = DbResult::failure(QStringLiteral("表の読み込み"), QStringLiteral("表が指定されていません"));
    } else {
        QStringList names;
        for (const QString& f : std::as_const(m_fields))
            names << quoteIdentifier(f);
        const QString sql = QStringLiteral("select rowid, %1 from %2.%3 order by %4")
                                .arg(names.join(QStringLiteral(", ")), quoteIdentifier(m_db.schema()),
                                     quoteIdentifier(m_table), m_orderBy);
        QSqlQuery q = m_db.query(sql, {}, &result);
        while (result && q.next()) {
            Row row;
            row.rowid = q.value(0).toLongLong();
            for (qsizetype i = 0; i < m_fields.size(); ++i)
                row.values << plain(q.value(int(i) + 1));
            m_rows.append(row);
        }
    }
    endResetModel();
    if (!result)
        qWarning().noquote() << "cannot read" << m_table << ":" << result.engineText;
    return result;
}

int WorkTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WorkTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant WorkTableModel::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || !validColumn(column))
        return {};
    if (row == m_pendingRow)
        return m_pending.at(column);
    return m_rows.at(row).values.at(column);
}

QString WorkTableModel::displayText(int row, int column) const
{
    if (!validColumn(column))
        return {};
    const Column& c = m_columns.at(column);
    return CellText::display(c.kind, value(row, column), c.format);
}

QVariant WorkTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !validColumn(index.column()))
        return {};
    const Column& c = m_columns.at(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), index.column());
    case Qt::EditRole:
        return value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (c.kind != CellText::Kind::YesNo)
            return {};
        return CellText::normalized(c.kind, value(index.row(), index.column())).toLongLong() != 0
            ? Qt::Checked
            : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
        if (m_styler) {
            if (const auto style = m_styler(index.row())) {
                const QColor color = role == Qt::BackgroundRole ? style->backColor : style->foreColor;
                if (color.isValid())
                    return color;
            }
        }
        return {};
    default:
        return {};
    }
}

QVariant WorkTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal)
        return validColumn(section) ? m_columns.at(section).caption : QString();
    if (section == m_pendingRow)
        return QStringLiteral("✎");
    return section == m_markedRow ? QStringLiteral("▶") : QString();
}

Qt::ItemFlags WorkTableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

bool WorkTableModel::setValue(int row, int column, const QVariant& value)
{
    if (row < 0 || row >= m_rows.size() || !validColumn(column))
        return false;
    if (m_pendingRow >= 0 && m_pendingRow != row)
        return false;
    const QVariant v = plain(CellText::normalized(m_columns.at(column).kind, value));
    if (m_pendingRow < 0) {
        if (m_rows.at(row).values.at(column) == v)
            return true;
        m_pendingRow = row;
        m_pending = m_rows.at(row).values;
    }
    m_pending[column] = v;
    emitRowChanged(row);
    return true;
}

DbResult WorkTableModel::commitPending()
{
    if (m_pendingRow < 0)
        return {};
    QStringList assignments;
    for (const QString& f : std::as_const(m_fields))
        assignments << quoteIdentifier(f) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("update %1.%2 set %3 where rowid = ?")
                            .arg(quoteIdentifier(m_db.schema()), quoteIdentifier(m_table),
                                 assignments.join(QStringLiteral(", ")));
    QVariantList values = m_pending;
    values << m_rows.at(m_pendingRow).rowid;
    const DbResult result = m_db.exec(sql, values);
    if (!result)
        return result;
    const int row = m_pendingRow;
    m_rows[row].values = m_pending;
    m_pendingRow = -1;
    m_pending.clear();
    emitRowChanged(row);
    return result;
}

void WorkTableModel::discardPending()
{
    const int row = m_pendingRow;
    m_pendingRow = -1;
    m_pending.clear();
    if (row >= 0)
        emitRowChanged(row);
}

void WorkTableModel::setColumnCaption(int column, const QString& caption)
{
    if (!validColumn(column))
        return;
    m_columns[column].caption = caption;
    Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

QString WorkTableModel::columnCaption(int column) const
{
    return validColumn(column) ? m_columns.at(column).caption : QString();
}

void WorkTableModel::setColumnFormat(int column, const QString& format)
{
    if (!validColumn(column))
        return;
    m_columns[column].format = format;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column), {Qt::DisplayRole});
}

QString WorkTableModel::columnFormat(int column) const
{
    return validColumn(column) ? m_columns.at(column).format : QString();
}

void WorkTableModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    if (!validColumn(column))
        return;
    m_columns[column].alignment = alignment;
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, column), index(int(m_rows.size()) - 1, column),
                           {Qt::TextAlignmentRole});
}

Qt::Alignment WorkTableModel::columnAlignment(int column) const
{
    return validColumn(column) ? m_columns.at(column).alignment : Qt::Alignment(Qt::AlignLeft);
}

void WorkTableModel::setRowStyler(std::function<std::optional<GridStyle>(int)> styler)
{
    m_styler = std::move(styler);
}

void WorkTableModel::setMarkedRow(int row)
{
    const int old = m_markedRow;
    m_markedRow = row;
    if (old >= 0 && old < m_rows.size())
        Q_EMIT headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < m_rows.size())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

void WorkTableModel::emitRowChanged(int row)
{
    if (m_columns.isEmpty())
        return;
    Q_EMIT dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}
