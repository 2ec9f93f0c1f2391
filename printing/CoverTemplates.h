#pragma once

#include "platform/db/Database.h"
#include "printing/表紙文字情報.h"

#include <QVariant>

#include <array>
#include <optional>

// One stored cover-sheet template as read, Null fields included: a Null field
// leaves unchanged what it would set.
struct CoverTemplateRow
{
    QVariant テンプレート名;
    std::array<QVariant, CoverSheet::kBlocks> texts;
    std::array<QVariant, CoverSheet::kBlocks> fonts;
    std::array<QVariant, CoverSheet::kBlocks> lefts;
    std::array<QVariant, CoverSheet::kBlocks> tops;
};

// The table 表紙情報 of the data database, one row per template name. The
// name is always a bound value, so any text, quotes included, is a name.
namespace CoverTemplates {

// The text fields of blocks 0 to 7.
const std::array<QString, CoverSheet::kBlocks>& textFields();

// The row of that name; nothing when there is none or the read failed.
DbRead<std::optional<CoverTemplateRow>> read(const Database& data, const QString& name);

// Adds the row, or overwrites the texts and font strings of the row of that
// name; stored positions are kept.
DbResult store(const Database& data, const QString& name, const std::array<QString, CoverSheet::kBlocks>& texts,
               const std::array<QString, CoverSheet::kBlocks>& fonts);

struct [[nodiscard]] LayoutResult
{
    DbResult result;
    // False when no row of that name exists: nothing was written.
    bool found = false;
};
// Writes the left and top of every block into the existing row; never adds one.
LayoutResult storeLayout(const Database& data, const QString& name,
                         const std::array<qint32, CoverSheet::kBlocks>& lefts,
                         const std::array<qint32, CoverSheet::kBlocks>& tops);

DbResult remove(const Database& data, const QString& name);

// Rewrites w表紙テンプレート名 with every stored name, in name order.
DbResult copyNames(const Database& work);

} // namespace CoverTemplates
