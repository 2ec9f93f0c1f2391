/*
 * Builds a ReportDocument page by page around a vertical cursor. beginPage appends a page and puts
 * the header at the top margin, addDetail stacks each row under the previous one, and endPage pins
 * the footer to the bottom margin. Placement always writes into the last page, so beginPage must
 * run before addDetail or endPage.
 */
#include "platform/report/PageComposer.h"

PageComposer::PageComposer(const QString& title, const PageSetup& setup)
{
    m_document.title = title;
    m_document.setup = setup;
}

void PageComposer::place(const ReportSection& section, int top)
{
    const int left = m_document.setup.margins.left();
    ReportPage& page = m_document.pages.last();
    for (const ReportItem& item : section.items()) {
        // Hidden items and text items with no text are not carried onto the page at all.
        if (!item.visible || (item.kind == ReportItem::Kind::Text && item.text.isEmpty()))
            continue;
        ReportItem placed = item;
        placed.translate(left, top);
        page.items.append(std::move(placed));
    }
}

void PageComposer::beginPage(const ReportSection& header)
{
    m_document.pages.append(ReportPage{});
    m_cursor = m_document.setup.margins.top();
    place(header, m_cursor);
    m_cursor += header.height();
}

void PageComposer::addDetail(const ReportSection& detail)
{
    place(detail, m_cursor);
    m_cursor += detail.height();
}

void PageComposer::endPage(const ReportSection& footer)
{
    const int bottom = m_document.setup.paperSize().height() - m_document.setup.margins.bottom();
    place(footer, bottom - footer.height());
}
