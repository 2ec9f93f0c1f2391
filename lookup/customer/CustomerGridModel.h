#pragma once

#include "lookup/customer/CustomerQuery.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows of the customer search grid: none before the first search, then
// the customers found and always one blank row after them.
class CustomerGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Name, Info, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces the rows, followed by the blank row.
    void setRows(QVector<CustomerRow> rows);
    // The customer of a row; the blank row gives an empty customer.
    const CustomerRow& customer(int row) const;

private:
    QVector<CustomerRow> m_rows;
};
