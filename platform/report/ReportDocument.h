#pragma once

#include "platform/report/PageSetup.h"
#include "platform/report/ReportPage.h"

#include <QString>
#include <QVector>

// A report laid out: what the renderer paints, page by page.
struct ReportDocument
{
    QString title;
    PageSetup setup;
    QVector<ReportPage> pages;
};
