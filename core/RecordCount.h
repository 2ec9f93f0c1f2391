#pragma once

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
