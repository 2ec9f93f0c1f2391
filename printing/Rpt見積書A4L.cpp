/*
 * Lays out the quotation report page by page: the header section from the header object, a fixed
 * number of detail rows filled from the sheet lines in order and padded with blank rows, and a
 * footer with the memo, the page numbers and the page total. m_pageTotal is reset when a page
 * begins and grows in Detail_BeforePrint, so each footer sums only its own page. pageSetup limits
 * the settings' margins to the paper.
 */
#include "printing/Rpt見積書A4L.h"

#include "platform/report/PageComposer.h"
#include "platform/text/ShiftJis.h"
#include "platform/report/WinColor.h"
#include "printing/QuotationFaces.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// Base margins of the page; pageSetup adds the settings' left and top margins to the first two.
constexpr int kLeftMargin = 300;
constexpr int kTopMargin = 800;
constexpr int kRightMargin = 30;
constexpr int kBottomMargin = 200;

// x positions of the detail row's vertical rules; the header's dividers are moved onto the same
// values, so the columns line up between the head and the rows.
constexpr std::array<std::pair<const char16_t*, int>, 10> kDetailRules{{
    {u"Line13", 71},
    {u"Line45", 638},
    {u"Line39", 6100},
    {u"Line38", 7400},
    {u"Line3", 9620},
    {u"Line14", 10920},
    {u"Line15", 11560},
    {u"Line16", 12940},
    {u"Line42", 14360},
    {u"Line17", 15700},
}};

ReportFont mincho(double points, bool bold = false)
{
    return ReportFont::points(kP明朝, points, bold);
}

// The decimal setting re-formats the text the field first shows with
// "#,##0.00", so a value is rounded to two decimals before it loses them.
QString decimalText(const std::optional<Money>& value, bool withDecimals)
{
    if (!value)
        return {};
    const QString twoDecimals = value->format(u"#,##0.00"_s);
    if (withDecimals)
        return twoDecimals;
    // The two-decimal text is parsed back, so the shorter format starts from the already rounded
    // value; a text that does not parse prints empty.
    const std::optional<Money> shown = Money::parse(twoDecimals);
    return shown ? shown->format(u"#,###"_s) : QString();
}

// A colour number that names no colour of its own (a system colour) leaves the rules black.
QColor ruleColour(qint64 winColor)
{
    const QColor colour = WinColor::toColor(winColor);
    return colour.isValid() ? colour : QColor(Qt::black);
}

// 18 lines make 1 page, 19 make 2, 49 make 2 (18 + 31), and 50 make 3.
int pageCountOf(qint16 lines)
{
    if (lines <= 0)
        return 0;
    if (lines <= Rpt見積書A4L::kFirstPageRows)
        return 1;
    const int rest = lines - Rpt見積書A4L::kFirstPageRows;
    return 1 + rest / Rpt見積書A4L::rowsPerPage + (rest % Rpt見積書A4L::rowsPerPage != 0 ? 1 : 0);
}

} // namespace

// m_header takes m_ruleColor, so m_ruleColor must stay declared before m_header in the class.
Rpt見積書A4L::Rpt見積書A4L(const PrnData& data, const QVector<QuotationLine>& lines,
                         const QuotationPrintSettings& settings)
    : m_data(data)
    , m_lines(lines)
    , m_settings(settings)
    , m_ruleColor(ruleColour(settings.白紙罫線色))
    , m_header(data, settings, m_ruleColor)
    , m_pageCount(qint16(pageCountOf(data.明細行数)))
{
}

PageSetup Rpt見積書A4L::pageSetup() const
{
    PageSetup setup;
    setup.paper = QPageSize::A4;
    setup.orientation = QPageLayout::Landscape;
    const QSize paper = setup.paperSize();
    // A margin from the settings that would push the columns off the side of
    // the paper, or the page footer off its bottom, is cut back to what still
    // fits: every page keeps its 18 or 31 lines and its footer.
    const int tallestBody = qMax(Rpt見積書A4LHeader::firstPageHeight(m_settings.税計算) + kFirstPageRows * kDetailHeight,
                                 Rpt見積書A4LHeader::kLaterPageHeight + rowsPerPage * kDetailHeight);
    const int maxTop = paper.height() - kBottomMargin - kFooterHeight - tallestBody;
    const int maxLeft = paper.width() - kRightMargin - kPrintWidth;
    // The sum is taken in 64 bits so that a huge margin setting cannot overflow before the clamp;
    // a left setting of -500 gives 300 - 500 = -200, clamped to 0.
    const int left = int(std::clamp<qint64>(qint64(kLeftMargin) + m_settings.LeftMargin, 0, maxLeft));
    const int top = int(std::clamp<qint64>(qint64(kTopMargin) + m_settings.TopMargin, 0, maxTop));
    setup.margins = QMargins(left, top, kRightMargin, kBottomMargin);
    return setup;
}

ReportDocument Rpt見積書A4L::run()
{
    PageComposer composer(u"見積書"_s, pageSetup());
    // With no used line the page count stays 0, yet one page still prints so
    // that the head of the quotation can be seen.
    const int pages = qMax<int>(m_pageCount, 1);
    qsizetype next = 0;
    for (int pageNo = 0; pageNo < pages; ++pageNo) {
        composer.beginPage(m_header.PageHeader_Format(pageNo));
        // Reset before the rows so that the footer shows only this page's total.
        m_pageTotal = Money();
        const int rows = pageNo == 0 ? kFirstPageRows : rowsPerPage;
        for (int r = 0; r < rows; ++r, ++next) {
            const QuotationLine* line = next < m_lines.size() ? &m_lines.at(next) : nullptr;
            ReportSection detail = Detail_Format(line);
            Detail_BeforePrint(detail, line);
            composer.addDetail(detail);
        }
        composer.endPage(PageFooter_Format(composer.pageNumber()));
    }
    return composer.document();
}

ReportSection Rpt見積書A4L::storedDetail() const
{
    // Items are added by name so that Detail_Format and Detail_BeforePrint can find them by the
    // same names.
    ReportSection s(kDetailHeight);
    const ReportFont gothic = ReportFont::points(kPゴシック, 12);
    s.addText(u"txt行番号"_s, {142, 0, 425, 283}, {}, mincho(12), Qt::AlignHCenter);
    s.addText(u"txt商品名"_s, {705, 0, 5355, 285}, {}, mincho(12));
    s.addText(u"txt品種"_s, {6165, 0, 1205, 283}, {}, gothic);
    s.addText(u"txt規格"_s, {7441, 0, 2126, 283}, {}, gothic);
    s.addNumber(u"txt数量"_s, {9680, 0, 1204, 283}, {}, mincho(12));
    s.addText(u"txt単位"_s, {11000, 0, 525, 285}, {}, mincho(12), Qt::AlignHCenter);
    s.addNumber(u"txt単価"_s, {11595, 0, 1305, 285}, {}, mincho(12));
    s.addNumber(u"txt金額"_s, {13010, 0, 1320, 285}, {}, mincho(12));
    s.addText(u"txt備考"_s, {14386, 0, 1270, 283}, {}, gothic);
    // Line2 is the bottom rule of the 300-high row; the vertical rules span its full height.
    s.addLine(u"Line2"_s, {70, 298, 15710, 298}).color = m_ruleColor;
    for (const auto& [name, x] : kDetailRules)
        s.addLine(QString::fromUtf16(name), {x, 0, x, 298}).color = m_ruleColor;
    return s;
}

ReportSection Rpt見積書A4L::Detail_Format(const QuotationLine* line) const
{
    ReportSection s = storedDetail();
    // Past the end of the sheet the row stays blank: only its rules print.
    if (!line)
        return s;
    // A line without a number leaves the number column blank.
    if (line->行番号)
        s.item(u"txt行番号"_s).text = QString::number(*line->行番号);
    s.item(u"txt品種"_s).text = line->品種;
    s.item(u"txt規格"_s).text = line->規格;
    s.item(u"txt単位"_s).text = line->単位;
    s.item(u"txt備考"_s).text = line->備考;
    if (line->金額)
        s.item(u"txt金額"_s).text = line->金額->format(u"#,##0"_s);

    // Quantity and price each follow the decimal setting for their own column.
    s.item(u"txt数量"_s).text = decimalText(line->数量, takesDecimals(m_settings.小数, DecimalColumn::Quantity));
    s.item(u"txt単価"_s).text = decimalText(line->単価, takesDecimals(m_settings.小数, DecimalColumn::Price));

    // A long name prints smaller and cut to 50 bytes, never inside a character.
    ReportItem& name = s.item(u"txt商品名"_s);
    name.text = line->名称;
    // Lengths are counted in Shift_JIS bytes: 20 full-width characters make 40 bytes, over 36, so
    // the name drops to 10 points and is cut to 50 bytes; 18 make exactly 36 and stay at 12
    // points.
    if (!name.text.isEmpty() && sjisLength(name.text) > 36) {
        name.text = sjisLeft(name.text, 50);
        name.font.twentieths = 10 * 20;
    }
    return s;
}

void Rpt見積書A4L::Detail_BeforePrint(ReportSection& detail, const QuotationLine* line)
{
    if (!line)
        return;
    // A subtotal line shows only its name and amount, in bold, and its amount is not added to the
    // page total.
    if (line->小計) {
        detail.item(u"txt商品名"_s).font.bold = true;
        detail.item(u"txt金額"_s).font.bold = true;
        detail.item(u"txt単価"_s).text.clear();
        detail.item(u"txt単位"_s).text.clear();
        detail.item(u"txt数量"_s).text.clear();
    } else if (line->金額) {
        m_pageTotal += *line->金額;
    }
}

ReportSection Rpt見積書A4L::PageFooter_Format(int pageNumber) const
{
    ReportSection s(kFooterHeight);
    s.addRoundedRectangle(u"Shape3"_s, {0, 0, 638, 354}).color = m_ruleColor;
    s.addLabel(u"Label29"_s, {71, 71, 496, 283}, u"メモ"_s, mincho(12)).color = m_ruleColor;
    s.addText(u"txtメモ"_s, {705, 75, 10080, 480}, m_data.メモ, mincho(12));
    s.addLabel(u"Label19"_s, {11126, 213, 567, 283}, u"Page  "_s, mincho(11.5));
    s.addText(u"Field1"_s, {11693, 213, 283, 283}, QString::number(pageNumber), mincho(11.5), Qt::AlignRight);
    s.addLabel(u"Label20"_s, {11976, 213, 284, 283}, u"/ "_s, mincho(11.5));
    s.addText(u"tcp"_s, {12300, 213, 283, 283}, QString::number(m_pageCount), mincho(11.5));
    s.addLabel(u"Label27"_s, {12685, 213, 992, 283}, u"ページ計"_s, mincho(12, true), Qt::AlignHCenter);
    // m_pageTotal holds the sum that Detail_BeforePrint gathered over this page's rows.
    s.addNumber(u"txt小計"_s, {13755, 210, 1725, 285}, m_pageTotal.format(u"###,###,###,###"_s),
                mincho(14.5, true));
    s.addLine(u"Line20"_s, {12690, 495, 15555, 495}).color = m_ruleColor;
    return s;
}
