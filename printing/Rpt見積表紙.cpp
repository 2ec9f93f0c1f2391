/*
 * Builds the cover sheet as a one-page report. Each of the eight design blocks becomes a text
 * field at its fixed design rectangle, and then takes the text, font, vertical position and
 * alignment of the block the report copied. run opens the page with the A4 portrait setup, places
 * the header section on it, and closes the page with an empty footer.
 */
#include "printing/Rpt見積表紙.h"

#include "platform/report/PageComposer.h"
#include "printing/PrintFontOnPage.h"
#include "printing/QuotationFaces.h"

#include <QRect>

namespace {

struct DesignField
{
    const char16_t* name;
    QRect rect;
};

const std::array<DesignField, CoverSheet::kBlocks> kDesign{{
    {u"txtタイトル1", QRect(405, 2340, 8880, 630)},
    {u"txtタイトル2", QRect(405, 3045, 8880, 855)},
    {u"txt副題1", QRect(400, 9135, 8880, 510)},
    {u"txt副題2", QRect(400, 9780, 8880, 495)},
    {u"txt自社名1", QRect(400, 10630, 8880, 496)},
    {u"txt自社名2", QRect(400, 11197, 8880, 496)},
    {u"txt自社情報1", QRect(400, 11764, 8880, 1417)},
    {u"txt自社情報2", QRect(400, 13252, 8880, 1417)},
}};

// 位置 "右" gives right and "左" gives left. Anything else, a Null value included, centres the text.
Qt::Alignment alignmentOf(const QVariant& 位置)
{
    const QString text = 位置.toString();
    if (text == QStringLiteral("右"))
        return Qt::AlignRight;
    if (text == QStringLiteral("左"))
        return Qt::AlignLeft;
    return Qt::AlignHCenter;
}

// Each property a block cannot give (a Null value, a size that rounds to no
// font size, a flag that is neither yes nor no) keeps the field's design value.
void format(ReportItem& field, const 表紙文字情報& block)
{
    if (!block.文字.isNull())
        field.text = block.文字.toString();
    applyPrintFont(field, CoverSheet::fontInfoOf(block));
    // Only the top moves: the design left, width and height stay. The top is always replaced, so a
    // block whose 印字top was never set prints at the top of the header.
    field.rect.moveTop(block.印字top);
    field.alignment = alignmentOf(block.位置);
}

} // namespace

Rpt見積表紙::Rpt見積表紙(const std::array<表紙文字情報, 9>& blocks) : m_blocks(blocks) {}

const std::array<QString, CoverSheet::kBlocks>& Rpt見積表紙::fieldNames()
{
    // The names are built once, on the first call, from the design table. The static array then
    // serves every later call and every report.
    static const std::array<QString, CoverSheet::kBlocks> names = [] {
        std::array<QString, CoverSheet::kBlocks> n;
        for (int k = 0; k < CoverSheet::kBlocks; ++k)
            n[k] = QString::fromUtf16(kDesign[k].name);
        return n;
    }();
    return names;
}

PageSetup Rpt見積表紙::Report_ReportStart() const
{
    PageSetup setup;
    setup.orientation = QPageLayout::Portrait;
    setup.margins = QMargins(1100, 800, 200, 500);
    setup.paper = QPageSize::A4;
    return setup;
}

ReportSection Rpt見積表紙::PageHeader_Format() const
{
    ReportSection header(CoverSheet::kPageHeaderHeight);
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        // Every field starts as empty, centred, 12-point ゴシック text at its design rectangle. format
        // then overrides what the block supplies.
        ReportItem& field = header.addText(fieldNames()[k], kDesign[k].rect, QString(),
                                           ReportFont::points(kPゴシック, 12), Qt::AlignHCenter);
        // Blocks may overlap; each covers what lies under it, as on the old page.
        field.background = Qt::white;
        format(field, m_blocks[k]);
    }
    return header;
}

ReportDocument Rpt見積表紙::run()
{
    PageComposer composer(QStringLiteral("見積書表紙"), Report_ReportStart());
    composer.beginPage(PageHeader_Format());
    // A zero-height footer leaves the page holding only the header.
    composer.endPage(ReportSection(0));
    return composer.document();
}
