#pragma once

#include "platform/report/ReportDocument.h"
#include "platform/report/ReportSection.h"

// Places a report's sections on pages, as the old report engine did: the page
// header at the top margin, detail rows one under the other below it, and the
// page footer against the bottom margin. Which rows go on which page is the
// report's decision; the composer only places them and counts the pages.
class PageComposer
{
public:
    PageComposer(const QString& title, const PageSetup& setup);

    void beginPage(const ReportSection& header);
    void addDetail(const ReportSection& detail);
    void endPage(const ReportSection& footer);

    // The page being composed, counted from 1; 0 before the first page.
    int pageNumber() const { return int(m_document.pages.size()); }

    ReportDocument document() const { return m_document; }

private:
    void place(const ReportSection& section, int top);

    ReportDocument m_document;
    int m_cursor = 0;
};
