/*
 * Presents the product search rows to a view through Qt's table-model interface. setRows replaces
 * the rows and appends one blank row, keeping m_ticks the same length as m_rows so that every row
 * index, the blank one included, has a tick; data() reads both vectors in parallel. Ticks change
 * only through toggleTick, and setDecimalMode repaints only the price column.
 */
#include "lookup/product/ProductGridModel.h"

namespace {

// One caption per Column value in enum order, eight in all, so headerData can index it by section
// once section is below ColumnCount.
const QString kCaptions[] = {QStringLiteral("チェック"), QStringLiteral("品　　　名"),
                             QStringLiteral("品　種"),   QStringLiteral("規　格"),
                             QStringLiteral("単位"),     QStringLiteral("単　価"),
                             QStringLiteral("非課税"),   QStringLiteral("ふりがな")};

Qt::CheckState checkState(bool on)
{
    return on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

int ProductGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ProductGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ProductGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const ProductRow& row = m_rows[index.row()];
    // The blank row has no 非課税 value, so it shows no tax-exempt checkbox, while its tick cell
    // still shows one.
    if (role == Qt::CheckStateRole) {
        if (index.column() == Tick)
            return checkState(m_ticks[index.row()]);
        if (index.column() == TaxExempt && row.非課税)
            return checkState(*row.非課税);
        return {};
    }
    if (role == Qt::TextAlignmentRole && index.column() == Price)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Name: return row.名称;
    case Kind: return row.品種;
    case Size: return row.規格;
    case Unit: return row.単位;
    case Price:
        // An absent price, as on the blank row, leaves the cell empty rather than formatting a
        // zero.
        if (!row.単価)
            return {};
        return row.単価->format(m_decimals ? QStringLiteral("Standard") : QStringLiteral("#,###"));
    case Reading: return row.ふりがな;
    default: return {};
    }
}

QVariant ProductGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < ColumnCount)
        return kCaptions[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ProductGridModel::setRows(QVector<ProductRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    // Appended after the move so it is always last, whatever rows came in; an empty search still
    // gives one row.
    m_rows.append(ProductRow{});
    // Resets every tick to false at the new row count inside the reset, so no tick from the last
    // search carries over.
    m_ticks.fill(false, m_rows.size());
    endResetModel();
}

void ProductGridModel::setDecimalMode(bool decimals)
{
    if (m_decimals == decimals)
        return;
    m_decimals = decimals;
    // rowCount() is at least 1 because of the blank row, so this range is never inverted.
    Q_EMIT dataChanged(index(0, Price), index(rowCount() - 1, Price), {Qt::DisplayRole});
}

const ProductRow& ProductGridModel::product(int row) const
{
    // No bounds check here: row must lie within 0 to rowCount() - 1, and the same holds for
    // isTicked and toggleTick.
    return m_rows[row];
}

bool ProductGridModel::isTicked(int row) const
{
    return m_ticks[row];
}

void ProductGridModel::toggleTick(int row)
{
    m_ticks[row] = !m_ticks[row];
    const QModelIndex cell = index(row, Tick);
    Q_EMIT dataChanged(cell, cell, {Qt::CheckStateRole});
}
