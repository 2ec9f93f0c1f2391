#pragma once

#include "core/Globals.h"
#include "core/SettingModes.h"
#include "lookup/api/PickedProduct.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

class ClsSyohinOvrelta;

// A product placed in a sheet row writes its columns 名称, 品種, 規格, 単位,
// 単価, 非課税 and ふりがな; quantity, subtotal flag and remark are never
// written, and the amount only follows the price on a line with a quantity.
struct PlacedProduct
{
    int row = 0; // counted from 0
    PickedProduct product;
};

// Where the products of one search go. The rows are written in order, each
// row by itself; then the cursor moves to endRow, or, without endRow, stays
// on the written row.
struct Placement
{
    QVector<PlacedProduct> rows;
    std::optional<int> endRow;
    // Not empty: nothing is written, and this is shown as a caution.
    QString refusal;
};

// Decides where the products picked in the product search go in the sheet.
// A subtotal line never receives a product: it would stop being one.
class ProductPlacement
{
public:
    // `subtotal` holds each sheet row's subtotal flag; its size is the row count.
    explicit ProductPlacement(const QVector<bool>& subtotal, const Database& data = dbData);

    // The search's inputs: opened in multiple selection, unit prices with
    // decimals when the 小数 setting gives the unit price decimals.
    static void prepare(ClsSyohinOvrelta& search, const QString& dataPath, DecimalUse decimals);

    // The outcome of a finished search (after Ret品名) for the current row.
    Placement fromSearch(const ClsSyohinOvrelta& search, int currentRow) const;

    // Several ticked products, from `start` on: one row each in the order
    // given, subtotal lines skipped, each looked up again in the master by
    // its name; an empty name is skipped. Names beyond the last row are not
    // placed. The cursor ends on the row after the last one written.
    Placement several(const QStringList& names, int start) const;

    // One product into `row`, refused on a subtotal line.
    Placement single(const PickedProduct& product, int row) const;

    // The caution a product written into a subtotal line gets: the one the
    // sheet gives a name typed into such a line.
    static QString subtotalRefusal();

private:
    bool isSubtotal(int row) const { return row >= 0 && row < m_subtotal.size() && m_subtotal.at(row); }
    PickedProduct lookUp(const QString& name) const;

    QVector<bool> m_subtotal;
    Database m_data;
};
