#pragma once

#include "platform/report/ReportItem.h"

#include <QVector>

// One composed page: its items in paper coordinates, in painting order.
struct ReportPage
{
    QVector<ReportItem> items;

    // Items of that name, in painting order (a detail item appears once per row).
    QVector<const ReportItem*> named(const QString& name) const
    {
        QVector<const ReportItem*> found;
        for (const ReportItem& i : items) {
            if (i.name == name)
                found.append(&i);
        }
        return found;
    }
};
