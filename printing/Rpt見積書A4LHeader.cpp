/*
 * Builds the two header sections of the quotation: the full head of the first page and, for later
 * pages, only the caption band with its captions and dividers. The constructor starts from the
 * stored layout, colours it with the rule colour, fills and rearranges the first page from the
 * print data and settings, and only then builds the later page from copies of first-page items.
 * placeAmounts lays out the amounts area in one of three arrangements: tax with an adjustment, tax
 * without one, or no tax.
 */
#include "printing/Rpt見積書A4LHeader.h"

#include "printing/PrintFontOnPage.h"
#include "printing/QuotationFaces.h"

#include <array>

using namespace Qt::StringLiterals;

namespace {

const QString kYen = QStringLiteral("¥");

// A caption's name, left, width and text; every caption shares one top and height, set where it is
// added.
struct Caption
{
    const char16_t* name;
    int left;
    int width;
    const char16_t* text;
};

// The column captions; their band and dividers are the same on every page.
constexpr std::array<Caption, 9> kCaptions{{
    {u"Label34", 213, 354, u"No"},
    {u"Label3", 2126, 2339, u"品　　　　　名"},
    {u"Label31", 6378, 709, u"品　種"},
    {u"Label32", 7512, 1913, u"寸法および規格"},
    {u"Label15", 9850, 993, u"数　量"},
    {u"Label16", 10913, 709, u"単位"},
    {u"Label17", 11906, 921, u"単　価"},
    {u"Label18", 13181, 1063, u"金　 額"},
    {u"Label33", 14669, 851, u"備　考"},
}};

// storedX is where the divider sits in the stored layout and x is where it is moved: Line41 moves
// from 6094 to 6100.
struct Divider
{
    const char16_t* name;
    int storedX;
    int x;
};

// The dividers are stored a little off the detail's vertical rules and are
// moved onto them when the header is formatted.
constexpr std::array<Divider, 8> kDividers{{
    {u"Line44", 638, 638},
    {u"Line41", 6094, 6100},
    {u"Line8", 7370, 7400},
    {u"Line9", 9638, 9620},
    {u"Line10", 10913, 10920},
    {u"Line11", 11551, 11560},
    {u"Line12", 12969, 12940},
    {u"Line43", 14386, 14360},
}};

// Turns the char16_t texts of the tables into QString.
QString str(const char16_t* s)
{
    return QString::fromUtf16(s);
}

ReportFont mincho(double points, bool bold = false)
{
    return ReportFont::points(kP明朝, points, bold);
}

ReportFont gothic(double points, bool bold = false)
{
    return ReportFont::points(kPゴシック, points, bold);
}

} // namespace

// The stored positions, which fillFirstPage and placeAmounts later move, resize, hide and fill;
// the default texts of the text fields here are all replaced by fillFirstPage.
ReportSection Rpt見積書A4LHeader::storedLayout()
{
    ReportSection s(4605);
    s.addLabel(u"lblタイトル"_s, {6307, 0, 2551, 354}, u"お見積書"_s, gothic(18, true), Qt::AlignHCenter);
    s.addLine(u"Line1"_s, {90, 380, 15700, 380}).penWidth = 45;
    s.addText(u"txt宛名情報"_s, {283, 445, 5882, 760}, {}, mincho(10));
    s.addText(u"txt顧客名"_s, {283, 1240, 4819, 425}, {}, mincho(16));
    s.addText(u"txt敬称"_s, {5130, 1240, 720, 360}, u"敬称"_s, mincho(16));
    s.addLine(u"Line19"_s, {270, 1600, 5850, 1600});
    s.addLabel(u"Label2"_s, {1630, 1720, 3614, 240}, u"下記のとおりお見積り申し上げます"_s, mincho(10, true));
    s.addLabel(u"Label28"_s, {150, 2055, 992, 284}, u"件　　　名"_s, mincho(11.5));
    s.addText(u"txt件名"_s, {1220, 2055, 4464, 284}, {}, mincho(11.5));
    s.addLabel(u"Label10"_s, {150, 2339, 992, 283}, u"有効期限"_s, mincho(11.5));
    s.addText(u"txt有効期限"_s, {1220, 2339, 4039, 283}, u"有効期限"_s, mincho(11.5));
    s.addLabel(u"Label11"_s, {150, 2622, 992, 213}, u"支払条件"_s, mincho(11.5));
    s.addText(u"txt支払条件"_s, {1220, 2622, 4039, 284}, u"支払条件"_s, mincho(11.5));
    s.addLabel(u"Label12"_s, {5400, 2339, 1205, 283}, u"受渡場所"_s, mincho(11.5));
    s.addText(u"txt受渡場所"_s, {6700, 2339, 4465, 212}, u"受渡場所"_s, mincho(11.5));
    s.addLabel(u"Label13"_s, {5400, 2622, 1205, 283}, u"納　　　期"_s, mincho(11.5));
    s.addText(u"txt納期"_s, {6700, 2622, 4465, 284}, u"納期"_s, mincho(11.5));
    s.addLabel(u"lbl調整額"_s, {354, 2906, 2622, 283}, u"調  整  額"_s, mincho(14.5, true));
    s.addNumber(u"txt調整額"_s, {1488, 2906, 2622, 250}, {}, mincho(14.5, true));
    s.addLabel(u"lbl税抜計"_s, {2906, 2976, 1346, 284}, u"税　抜　計"_s, mincho(14.5, true));
    s.addNumber(u"txt税抜計"_s, {4323, 2976, 2622, 284}, {}, mincho(14.5, true));
    // lbl税 and lbl合計 share a row here; placeAmounts moves them apart when tax is calculated and
    // hides lbl税 when it is not.
    s.addLabel(u"lbl税"_s, {283, 3331, 1347, 283}, u"税 　　  額"_s, mincho(14.5, true));
    s.addNumber(u"txt税額"_s, {4535, 3331, 2622, 283}, {}, mincho(14.5, true));
    s.addLabel(u"lbl合計"_s, {354, 3331, 1347, 283}, u"合計金額"_s, mincho(14.5, true));
    s.addNumber(u"txt合計金額"_s, {1701, 3331, 2622, 283}, {}, mincho(18, true));
    s.addLine(u"Line合計"_s, {283, 3614, 4606, 3614});
    s.addLabel(u"Lbl税メッセージ"_s, {567, 3472, 3402, 284}, u"但し消費税は含まれていません。"_s, mincho(11.5));
    s.addRoundedRectangle(u"Shape1"_s, {11409, 567, 4252, 709});
    s.addLabel(u"Label9"_s, {11650, 645, 885, 270}, u"日　　付"_s, mincho(11.5));
    s.addText(u"txtCday"_s, {13110, 638, 2055, 283}, {}, mincho(11.5));
    s.addLine(u"Line21"_s, {11430, 915, 15660, 915});
    s.addLine(u"Line37"_s, {12800, 567, 12800, 1276});
    s.addLabel(u"Label14"_s, {11650, 990, 885, 285}, u"番　　号"_s, mincho(11.5));
    s.addText(u"txtNo"_s, {13110, 980, 1205, 284}, {}, mincho(11.5));
    s.addText(u"txt自社名"_s, {11340, 1350, 4365, 420}, u"自社名"_s, mincho(14, true));
    s.addText(u"txt自社情報"_s, {11339, 1843, 4393, 1050}, u"自社情報"_s, mincho(10));
    s.addRectangle(u"Shape2"_s, {11340, 2970, 4350, 930});
    s.addText(u"txt印鑑1"_s, {11415, 3045, 885, 210}, {}, gothic(10), Qt::AlignHCenter);
    s.addText(u"txt印鑑2"_s, {12500, 3047, 950, 213}, {}, gothic(10), Qt::AlignHCenter);
    s.addText(u"txt印鑑3"_s, {13540, 3045, 1065, 210}, {}, gothic(10), Qt::AlignHCenter);
    s.addText(u"txt印鑑4"_s, {14670, 3045, 885, 210}, {}, gothic(10), Qt::AlignHCenter);
    s.addLine(u"Line36"_s, {11340, 3255, 15675, 3255});
    s.addLine(u"Line32"_s, {12402, 2976, 12402, 3898});
    s.addLine(u"Line33"_s, {13520, 2976, 13520, 3898});
    s.addLine(u"Line34"_s, {14630, 2976, 14630, 3898});
    s.addRectangle(u"Shape4"_s, {71, 4110, 15650, 425});
    for (const Caption& c : kCaptions)
        s.addLabel(str(c.name), {c.left, 4110, c.width, 284}, str(c.text), mincho(12, true), Qt::AlignHCenter);
    // Dividers start at their stored x and span 4039 to 4465; fillFirstPage moves them onto the
    // detail rules.
    for (const Divider& d : kDividers)
        s.addLine(str(d.name), {d.storedX, 4039, d.storedX, 4465});
    return s;
}

Rpt見積書A4LHeader::Rpt見積書A4LHeader(const PrnData& data, const QuotationPrintSettings& settings,
                                     const QColor& ruleColor)
    : m_first(storedLayout())
{
    // Every item that is not a Text item takes the rule colour, and the caption labels are set to
    // it by name as well.
    for (ReportItem& item : m_first.items()) {
        if (item.kind != ReportItem::Kind::Text)
            item.color = ruleColor;
    }
    for (const Caption& c : kCaptions)
        m_first.item(str(c.name)).color = ruleColor;
    // The band narrows from 15650 to 15640 before the later page copies it.
    m_first.item(u"Shape4"_s).rect.setWidth(15640);
    fillFirstPage(data, settings);
    buildLaterPage();
}

void Rpt見積書A4LHeader::fillFirstPage(const PrnData& data, const QuotationPrintSettings& settings)
{
    ReportSection& s = m_first;
    // The height depends on the tax setting through firstPageHeight.
    s.setHeight(firstPageHeight(settings.税計算));
    // The band moves up from 4110 to 4030 while the captions stay at 4110, so they sit 80 inside
    // it.
    s.item(u"Shape4"_s).rect.moveTop(4030);
    for (const Divider& d : kDividers)
        s.item(str(d.name)).line = QLine(d.x, 4039, d.x, 4435);

    s.item(u"txtNo"_s).text = data.伝票番号;
    s.item(u"txtCday"_s).text = data.日付;
    ReportItem& title = s.item(u"lblタイトル"_s);
    // "左" puts the title at 600, "中央" puts it at 6300, and any other value, empty included, puts
    // it at 12900.
    if (settings.タイトル印字位置 == u"左")
        title.rect.moveLeft(600);
    else if (settings.タイトル印字位置 == u"中央")
        title.rect.moveLeft(6300);
    else
        title.rect.moveLeft(12900);
    s.item(u"txt自社情報"_s).text = settings.自社情報;
    s.item(u"txt自社名"_s).text = settings.自社名;
    s.item(u"txt顧客名"_s).text = data.顧客名;
    s.item(u"txt宛名情報"_s).text = data.顧客情報;
    s.item(u"txt有効期限"_s).text = data.有効期限;
    s.item(u"txt支払条件"_s).text = data.支払条件;
    s.item(u"txt受渡場所"_s).text = data.受渡場所;
    s.item(u"txt納期"_s).text = data.納期;
    s.item(u"txt件名"_s).text = data.件名;

    // Only the company name, the company information, the customer name and the address block take
    // a print font from the settings.
    applyPrintFont(s.item(u"txt自社名"_s), settings.fonts[kFont自社名]);
    applyPrintFont(s.item(u"txt自社情報"_s), settings.fonts[kFont自社情報]);
    applyPrintFont(s.item(u"txt顧客名"_s), settings.fonts[kFont顧客名]);
    applyPrintFont(s.item(u"txt宛名情報"_s), settings.fonts[kFont顧客情報]);

    s.item(u"txt印鑑1"_s).text = data.印鑑1;
    s.item(u"txt印鑑2"_s).text = data.印鑑2;
    s.item(u"txt印鑑3"_s).text = data.印鑑3;
    s.item(u"txt印鑑4"_s).text = data.印鑑4;

    placeAmounts(data, settings.税計算);
    s.item(u"txt敬称"_s).text = data.敬称;
}

void Rpt見積書A4LHeader::placeAmounts(const PrnData& data, bool 税計算)
{
    ReportSection& s = m_first;
    ReportItem& total = s.item(u"txt合計金額"_s);
    ReportItem& totalLabel = s.item(u"lbl合計"_s);
    ReportItem& adjustment = s.item(u"txt調整額"_s);
    ReportItem& adjustmentLabel = s.item(u"lbl調整額"_s);
    ReportItem& net = s.item(u"txt税抜計"_s);
    ReportItem& netLabel = s.item(u"lbl税抜計"_s);
    ReportItem& tax = s.item(u"txt税額"_s);
    ReportItem& taxLabel = s.item(u"lbl税"_s);
    ReportItem& rule = s.item(u"Line合計"_s);
    ReportItem& message = s.item(u"Lbl税メッセージ"_s);

    // Japanese fonts of the old platform drew the backslash of "\1,000" as a
    // yen sign; the IPA fonts draw a backslash, so the yen sign is written out.
    if (data.見積金額)
        total.text = kYen + data.見積金額->format(u"#,###"_s);
    // Whether an adjustment exists decides its visibility and, with tax, where the total goes.
    const bool hasAdjustment = data.調整額.has_value();
    if (hasAdjustment)
        adjustment.text = data.調整額->format(u"#,###"_s);
    adjustment.visible = hasAdjustment;
    adjustmentLabel.visible = hasAdjustment;

    // With tax the amounts stack on the left: net at 2900, tax at 3200, then the row at 3520.
    if (税計算) {
        netLabel.moveTo(354, 2900);
        net.moveTo(1488, 2900);
        taxLabel.moveTo(354, 3200);
        tax.moveTo(1488, 3200);
        // An adjustment takes the left of the 3520 row and the total moves right to 5600, with its
        // rule under it at 3870; without one, the total takes the left slot.
        if (hasAdjustment) {
            adjustmentLabel.moveTo(354, 3520);
            adjustment.moveTo(1488, 3520);
            totalLabel.moveTo(4800, 3520);
            total.moveTo(5600, 3520);
            total.rect.setHeight(340);
            rule.line = QLine(6300, 3870, 8240, 3870);
        } else {
            totalLabel.moveTo(354, 3520);
            total.moveTo(1488, 3520);
            total.rect.setHeight(320);
            rule.line = QLine(283, 3870, 4400, 3870);
        }
        // The note that tax is not included is hidden whenever tax is calculated.
        message.visible = false;
        if (data.税抜計)
            net.text = data.税抜計->format(u"#,###"_s);
        if (data.消費税)
            tax.text = data.消費税->format(u"#,###"_s);
    } else {
        // Without tax the net and tax fields keep their empty stored text, so only their labels
        // need hiding.
        netLabel.visible = false;
        taxLabel.visible = false;
        adjustmentLabel.moveTo(354, 2906);
        adjustment.moveTo(1700, 2906);
        // Only the tops move: the total keeps its stored left at 1701 and its label at 354, with
        // the rule below at 3520 and the note under it at 3660.
        totalLabel.rect.moveTop(3200);
        total.rect.moveTop(3200);
        rule.line = QLine(283, 3520, 4380, 3520);
        message.rect.moveTop(3660);
    }
}

void Rpt見積書A4LHeader::buildLaterPage()
{
    m_later = ReportSection(kLaterPageHeight);
    // Each item is copied from the first page, so its colour and the 15640 width carry over; its
    // position is then set afresh.
    ReportItem band = m_first.item(u"Shape4"_s);
    band.moveTo(71, 20);
    m_later.items().append(band);
    for (const Caption& c : kCaptions) {
        ReportItem caption = m_first.item(str(c.name));
        // Captions go to 100, 80 below the band at 20, the same offset as 4110 below 4030 on the
        // first page.
        caption.rect.moveTop(100);
        m_later.items().append(caption);
    }
    for (const Divider& d : kDividers) {
        ReportItem divider = m_first.item(str(d.name));
        // Dividers take their final x, as on the first page, over the later band's height.
        divider.line = QLine(d.x, 20, d.x, 430);
        m_later.items().append(divider);
    }
}
