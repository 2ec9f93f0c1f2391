#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QtGlobal>

// How many records a list shows out of how many there are.
struct RecordCount
{
    qint64 shown = 0;
    qint64 total = 0;
    // "shown / total" when they differ, else the total; "#,###" shows nothing
    // for 0.
    QString text() const;
};

// The counts that `shown` and `total`, each a statement of one number, read.
DbRead<RecordCount> countOf(const Database& db, const QString& shown, const QString& total);

// A count's text as it was read: empty, with a warning, when it could not be
// read, so that no number shows that is not the file's.
QString countText(const DbRead<RecordCount>& read);
