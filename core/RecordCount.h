#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QtGlobal>

// How many records a list shows out of how many there are.
struct RecordCount
{
    qint64 shown = 0;
    qint64 total = 0;
    // The rows the list holds, those without a name included, when it was just filled.
    qint64 rows = 0;
    // "shown / total" when they differ, else the total; "#,###" shows nothing
    // for 0.
    QString text() const;
};

// The counts that `shown` and `total`, each a statement of one number, read.
DbRead<RecordCount> countOf(const Database& db, const QString& shown, const QString& total);

// The counts of a list just filled with the `copied` rows of `master` that
// `filter` (with `values`) selects, an empty filter selecting them all; rows
// without a `name` count in neither. Found through the name's index: the list
// is not read again, nor the master counted when it was copied whole.
DbRead<RecordCount> copiedCount(const Database& db, const QString& master, const QString& name, qint64 copied,
                                const QString& filter, const QVariantList& values);

// A count's text as it was read: empty, with a warning, when it could not be
// read, so that no number shows that is not the file's.
QString countText(const DbRead<RecordCount>& read);
