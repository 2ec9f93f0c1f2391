#pragma once

#include "platform/db/AccessReader.h"
#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

#include <functional>

// The old-format data file in `folder`: the ordinary visible file named
// "OvreltaData.mdb" whatever the case of its letters (copies from Windows
// media are often upper-case), the exact name first. Empty when there is none.
QString findOldDataFile(const QString& folder);

struct [[nodiscard]] ConversionResult
{
    bool found = false;
    // A failed step: what could not be done and the cause. Nothing was written.
    DbResult result;
    // Old rows left out, one line each, in the order of the steps.
    QStringList skipped;
    // Fields the old tables with rows lack, whose values were not converted:
    // one line per table ("見積書ヘッダ: 見積金額、件名"), in the order of the steps.
    QStringList missing;

    bool ok() const { return found && result.ok; }
};

// Copies the old file's settings row, customers, products, code lists,
// quotations and cover-sheet templates into `db`, in that order and in one
// transaction: each old row overwrites the current row of its key or is
// added, and nothing else is deleted, except that a converted quotation keeps
// only its old lines. `progress` receives each step's text before it runs.
// The old file is only read.
ConversionResult ExecChg97to2000(const Database& db, const QString& folder,
                                  const std::function<void(const QString&)>& progress = {},
                                  const AccessReader& reader = AccessReader());
