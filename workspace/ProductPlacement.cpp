/*
 * Turns the product search dialog's outcome into a Placement. prepare sets the dialog's inputs
 * before it opens, and fromSearch reads its outcome afterwards. A single pick goes into the
 * current row unless that row is a subtotal line. Several ticked names fill rows from the current
 * one downward, skipping subtotal lines, and each name is looked up again in the product master.
 */
#include "workspace/ProductPlacement.h"

#include "core/Get商品情報.h"
#include "lookup/api/ClsSyohinOvrelta.h"
#include "workspace/SheetEntry.h"

ProductPlacement::ProductPlacement(const QVector<bool>& subtotal, const Database& data)
    : m_subtotal(subtotal), m_data(data)
{
}

void ProductPlacement::prepare(ClsSyohinOvrelta& search, const QString& dataPath, DecimalUse decimals)
{
    search.pcFrmStyle = qint16(0);
    search.pc単数選択 = false;
    search.pc小数モード = takesDecimals(decimals, DecimalColumn::Price);
    search.pcDataFileName = dataPath;
}

Placement ProductPlacement::fromSearch(const ClsSyohinOvrelta& search, int currentRow) const
{
    // A Null 単数選択 counts as not single, so the ticked name list is used.
    const bool endedSingle = !search.pc単数選択.isNull() && search.pc単数選択.toBool();
    if (!endedSingle)
        return several(search.pc品名リスト, currentRow);
    // Null: the dialog closed without a pick.
    if (search.pc品名.toString().isEmpty())
        return {};
    return single(search.picked(), currentRow);
}

Placement ProductPlacement::several(const QStringList& names, int start) const
{
    Placement placement;
    const int rowCount = int(m_subtotal.size());
    int row = start;
    for (const QString& name : names) {
        if (name.isEmpty())
            continue;
        // Example: with rows 3 and 4 subtotal lines and start 3, the first name goes into row 5
        // and the next looks from row 6.
        while (row >= 0 && row < rowCount && isSubtotal(row))
            ++row;
        if (row < 0 || row >= rowCount)
            break;
        placement.rows.append({row, lookUp(name)});
        ++row;
    }
    if (!placement.rows.isEmpty())
        placement.endRow = qMin(placement.rows.last().row + 1, rowCount - 1);
    return placement;
}

Placement ProductPlacement::single(const PickedProduct& product, int row) const
{
    if (row < 0 || row >= m_subtotal.size())
        return {};
    if (isSubtotal(row))
        return {{}, std::nullopt, subtotalRefusal()};
    return {{{row, product}}, std::nullopt, {}};
}

QString ProductPlacement::subtotalRefusal()
{
    return BeforeColUpdate(SheetColumn::名称, QString(), true).message;
}

PickedProduct ProductPlacement::lookUp(const QString& name) const
{
    // A ticked product that the master no longer holds, or that cannot be
    // read, keeps its name on the line, as a typed unknown name does; the
    // look-up has warned of a failed read.
    const DbRead<std::optional<StoredProduct>> read = Get商品情報(name, m_data);
    ignoreResult(read.result);
    const StoredProduct p = read.value.value_or(StoredProduct());
    return {name, p.品種, p.規格, p.単位, p.単価, p.非課税, p.ふりがな};
}
