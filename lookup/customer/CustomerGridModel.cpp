/*
 * A two-column table over the rows setRows() was given plus one trailing blank row; views read it
 * through rowCount, data and headerData, and the dialog reads a picked row back with customer().
 */
#include "lookup/customer/CustomerGridModel.h"

int CustomerGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CustomerGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerGridModel::data(const QModelIndex& index, int role) const
{
    // Only display text is served; the blank row's empty variants show as empty cells.
    if (!index.isValid() || index.row() >= m_rows.size() || role != Qt::DisplayRole)
        return {};
    const CustomerRow& row = m_rows[index.row()];
    return index.column() == Name ? row.顧客名 : row.顧客情報;
}

QVariant CustomerGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return section == Name ? QStringLiteral("名称") : QStringLiteral("住所1");
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CustomerGridModel::setRows(QVector<CustomerRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // The appended empty row keeps row 0 present even when nothing was found.
    m_rows.append(CustomerRow{});
    endResetModel();
}

const CustomerRow& CustomerGridModel::customer(int row) const
{
    return m_rows[row];
}
