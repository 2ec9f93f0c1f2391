#pragma once

#include "lookup/product/ProductQuery.h"

#include <QAbstractTableModel>
#include <QVector>

// The rows of the product search grid: the products found, each with its
// tick, and always one blank row after them.
class ProductGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { Tick, Name, Kind, Size, Unit, Price, TaxExempt, Reading, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Replaces the rows, all unticked, followed by the blank row.
    void setRows(QVector<ProductRow> rows);
    // Unit prices with two decimals, or whole and grouped.
    void setDecimalMode(bool decimals);

    // The product of a row; the blank row gives an empty product.
    const ProductRow& product(int row) const;
    bool isTicked(int row) const;
    void toggleTick(int row);

private:
    QVector<ProductRow> m_rows{ProductRow{}};
    QVector<bool> m_ticks{false};
    bool m_decimals = false;
};
