/*
 * Lays out quotations with Rpt見積書A4L from fixture data, then checks the ReportItems that each page
 * holds by name. It covers pagination, the amount block for each tax and adjustment case, title
 * placement, number formatting, name truncation, subtotals, rule colours, header fonts, the
 * caption band of later pages, and margin clamping. Positions are in twips on an A4 landscape page
 * of 16838 × 11906. Most checks subtract the default margins, so the expected values stay relative
 * to a section. The helpers only search a laid-out page, so every test first runs the report and
 * then queries its pages.
 */
#include "printing/Rpt見積書A4L.h"
#include "tests/support/QuotationFixture.h"

#include <QTest>

using namespace QuotationFixture;

namespace {

// These are the left and top margins that result when the settings add no extra margin, as the "no
// extra margin" row confirms. Item rectangles include them.
constexpr int kLeft = 300;
constexpr int kTop = 800;

// Returns the texts in the order the page holds the items, or an empty list when no item has that
// name.
QStringList texts(const ReportPage& page, const QString& name)
{
    QStringList out;
    for (const ReportItem* i : page.named(name))
        out << i->text;
    return out;
}

// Returns nullptr when the name is absent, so tests can assert that an item is missing with
// QVERIFY(!item(...)).
const ReportItem* item(const ReportPage& page, const QString& name)
{
    const auto found = page.named(name);
    return found.isEmpty() ? nullptr : found.first();
}

// A one-line quotation laid out with `s`; returns its first page.
ReportPage firstPage(const PrnData& data, const QuotationPrintSettings& s, const QVector<QuotationLine>& lines = sheet(1))
{
    // value(0) yields an empty ReportPage when nothing was laid out, so a later lookup fails its
    // check instead of reading past the end.
    return Rpt見積書A4L(data, lines, s).run().pages.value(0);
}

// An item's top-left corner within its section (the margins taken off).
QPoint sectionPos(const ReportItem* i)
{
    return i->rect.topLeft() - QPoint(kLeft, kTop);
}

} // namespace

class TestQuotationLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagination_data();
    void pagination();
    void amountBlock_data();
    void amountBlock();
    void titlePosition_data();
    void titlePosition();
    void numberFormats_data();
    void numberFormats();
    void longNames_data();
    void longNames();
    void subtotalsAndPageTotals();
    void ruleColour();
    void headerFontsFromSettings();
    void laterPagesShowOnlyTheCaptionBand();
    void marginsKeepThePageOnThePaper_data();
    void marginsKeepThePageOnThePaper();
};

// The first page holds 18 rows and each later page holds 31. For example, 50 lines need 18 + 31 =
// 49 rows plus one more, so the third page starts at No. 50 and is still ruled and numbered for
// all 31 rows. For 100 lines, pages 1 to 3 take 80 lines, so page 4 numbers 81 to 100 in 20 rows
// and leaves 11 rows blank. With no lines there is still one page, but the page count prints 0.
void TestQuotationLayout::pagination_data()
{
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("pageCountText");
    QTest::addColumn<int>("lastPageFirstNo");
    QTest::addColumn<int>("lastPageNumbered");

    QTest::newRow("no line: one page, page count 0") << 0 << 1 << "0" << 1 << 18;
    QTest::newRow("1 line") << 1 << 1 << "1" << 1 << 18;
    QTest::newRow("18 lines fill the first page") << 18 << 1 << "1" << 1 << 18;
    QTest::newRow("19 lines need a second page") << 19 << 2 << "2" << 19 << 31;
    QTest::newRow("49 lines fill two pages") << 49 << 2 << "2" << 19 << 31;
    QTest::newRow("50 lines need a third page") << 50 << 3 << "3" << 50 << 31;
    QTest::newRow("100 lines: 81 to 100 and 11 blank rows") << 100 << 4 << "4" << 81 << 20;
}

void TestQuotationLayout::pagination()
{
    QFETCH(int, used);
    QFETCH(int, pages);
    QFETCH(QString, pageCountText);
    QFETCH(int, lastPageFirstNo);
    QFETCH(int, lastPageNumbered);

    // The line count passed to prnData matches the number of named lines in the sheet.
    const ReportDocument doc = Rpt見積書A4L(prnData(qint16(used)), sheet(used), settings()).run();
    QCOMPARE(doc.pages.size(), pages);
    QCOMPARE(doc.setup.orientation, QPageLayout::Landscape);
    QCOMPARE(doc.setup.paperSize(), QSize(16838, 11906));

    for (int p = 0; p < pages; ++p) {
        const ReportPage& page = doc.pages.at(p);
        const bool first = p == 0;
        // The body starts 4470 twips below the top margin on the first page, under the full
        // header. On later pages it starts 440 twips down, under the caption band only.
        const int rows = first ? 18 : 31;
        const int bodyTop = kTop + (first ? 4470 : 440);
        // Every row of the page is ruled, printed or blank.
        const auto rules = page.named(QStringLiteral("Line2"));
        QCOMPARE(rules.size(), rows);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(rules.at(r)->line, QLine(kLeft + 70, bodyTop + r * 300 + 298, kLeft + 15710, bodyTop + r * 300 + 298));

        const auto numbers = page.named(QStringLiteral("txt行番号"));
        // Numbering runs on across pages: page index p ≥ 1 starts at 19 + (p − 1) × 31, so the
        // third page (p = 2) starts at 50.
        const int firstNo = first ? 1 : 19 + (p - 1) * 31;
        // Only the last page may number fewer rows than it rules; every earlier page numbers all
        // of its rows.
        const int numbered = p == pages - 1 ? lastPageNumbered : rows;
        QCOMPARE(numbers.size(), numbered);
        for (int r = 0; r < numbered; ++r) {
            QCOMPARE(numbers.at(r)->text, QString::number(firstNo + r));
            QCOMPARE(numbers.at(r)->rect, QRect(kLeft + 142, bodyTop + r * 300, 425, 283));
        }
        if (p == pages - 1)
            QCOMPARE(firstNo, lastPageFirstNo);

        QCOMPARE(texts(page, QStringLiteral("Field1")), QStringList{QString::number(p + 1)});
        QCOMPARE(texts(page, QStringLiteral("tcp")), QStringList{pageCountText});
        // The footer stands against the bottom margin of 200 twips.
        QCOMPARE(item(page, QStringLiteral("Label29"))->rect.topLeft(), QPoint(kLeft + 71, 11906 - 200 - 705 + 71));
    }

    // Only the used lines carry names; the last one printed is the last used.
    const ReportPage& last = doc.pages.last();
    const QStringList names = texts(last, QStringLiteral("txt商品名"));
    // With no used lines there may be no name to compare, so the check is skipped.
    if (used > 0)
        QCOMPARE(names.last(), QStringLiteral("品名%1").arg(used));
}

// Each shown entry reads "name x,y" or "name x,y,h", with an optional third value for the item
// height. Tax with an adjustment moves the total to x 4800 and its rule to 6300–8240. Without tax,
// the tax message appears at 567,3660, and any adjustment takes the slot above the total.
void TestQuotationLayout::amountBlock_data()
{
    QTest::addColumn<bool>("tax");
    QTest::addColumn<bool>("adjusted");
    // "name x,y" for every item shown; positions within the header section.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QLine>("totalRule");

    QTest::newRow("tax on, no adjustment")
        << true << false
        << QStringList{"lbl税抜計 354,2900", "txt税抜計 1488,2900", "lbl税 354,3200", "txt税額 1488,3200",
                       "lbl合計 354,3520", "txt合計金額 1488,3520,320"}
        << QStringList{"lbl調整額", "txt調整額", "Lbl税メッセージ"} << QLine(283, 3870, 4400, 3870);
    QTest::newRow("tax on, adjustment")
        << true << true
        << QStringList{"lbl税抜計 354,2900", "txt税抜計 1488,2900", "lbl税 354,3200", "txt税額 1488,3200",
                       "lbl調整額 354,3520", "txt調整額 1488,3520", "lbl合計 4800,3520", "txt合計金額 5600,3520,340"}
        << QStringList{"Lbl税メッセージ"} << QLine(6300, 3870, 8240, 3870);
    QTest::newRow("tax off, no adjustment")
        << false << false
        << QStringList{"lbl合計 354,3200", "txt合計金額 1701,3200,283", "Lbl税メッセージ 567,3660"}
        << QStringList{"lbl税抜計", "txt税抜計", "lbl税", "txt税額", "lbl調整額", "txt調整額"}
        << QLine(283, 3520, 4380, 3520);
    QTest::newRow("tax off, adjustment")
        << false << true
        << QStringList{"lbl調整額 354,2906", "txt調整額 1700,2906", "lbl合計 354,3200", "txt合計金額 1701,3200,283",
                       "Lbl税メッセージ 567,3660"}
        << QStringList{"lbl税抜計", "txt税抜計", "lbl税", "txt税額"} << QLine(283, 3520, 4380, 3520);
}

void TestQuotationLayout::amountBlock()
{
    QFETCH(bool, tax);
    QFETCH(bool, adjusted);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, hidden);
    QFETCH(QLine, totalRule);

    QuotationPrintSettings s = settings();
    s.税計算 = tax;
    PrnData data = prnData(1);
    if (adjusted)
        data.調整額 = yen(-5500);
    const ReportPage page = firstPage(data, s);

    for (const QString& expected : shown) {
        const QString name = expected.section(u' ', 0, 0);
        const QStringList pos = expected.section(u' ', 1).split(u',');
        const ReportItem* i = item(page, name);
        QVERIFY2(i, qPrintable(name));
        QCOMPARE(sectionPos(i), QPoint(pos.at(0).toInt(), pos.at(1).toInt()));
        if (pos.size() > 2)
            QCOMPARE(i->rect.height(), pos.at(2).toInt());
    }
    for (const QString& name : hidden)
        QVERIFY2(!item(page, name), qPrintable(name));
    QCOMPARE(item(page, QStringLiteral("Line合計"))->line, totalRule.translated(kLeft, kTop));

    // The printed total is ¥555,500 in all four cases. The adjustment prints with a minus sign and
    // no yen sign.
    QCOMPARE(item(page, QStringLiteral("txt合計金額"))->text, QStringLiteral("¥555,500"));
    if (adjusted)
        QCOMPARE(item(page, QStringLiteral("txt調整額"))->text, QStringLiteral("-5,500"));
    // Shape4 keeps the same top, 4030 twips down, whichever amount block is shown.
    QCOMPARE(page.named(QStringLiteral("Shape4")).first()->rect.top() - kTop, 4030);
}

// 左, 中央 and 右 put the title at 600, 6300 and 12900. An empty value or any other word falls back to
// the 右 position.
void TestQuotationLayout::titlePosition_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("left");
    QTest::newRow("左") << "左" << 600;
    QTest::newRow("中央") << "中央" << 6300;
    QTest::newRow("右") << "右" << 12900;
    QTest::newRow("empty") << "" << 12900;
    QTest::newRow("anything else") << "center" << 12900;
}

void TestQuotationLayout::titlePosition()
{
    QFETCH(QString, position);
    QFETCH(int, left);
    QuotationPrintSettings s = settings();
    s.タイトル印字位置 = position;
    const ReportPage page = firstPage(prnData(1), s);
    const ReportItem* title = item(page, QStringLiteral("lblタイトル"));
    QVERIFY(title);
    QCOMPARE(title->text, QStringLiteral("お見積書"));
    // The title box is always 2551 × 354 at the top margin; only its x position changes.
    QCOMPARE(title->rect, QRect(kLeft + left, kTop, 2551, 354));
    QCOMPARE(title->font, ReportFont::points(QStringLiteral("ＭＳ Ｐゴシック"), 18, true));
}

// Every setting is crossed with every value. "数量+単価" with an ASCII plus turns on decimals for both
// quantity and price. "数量＋単価" with a full-width plus matches no choice and behaves like "しない" or
// "". Decimal output keeps two places with thousands separators, such as 2.50 and 1,234.50. Whole
// output rounds halves up, so 2.5 gives 3 and 1234.5 gives 1,235. A zero quantity or price prints
// nothing when whole but 0.00 with decimals. The amount is always whole, prints 0 for zero, and
// prints nothing for a null value.
void TestQuotationLayout::numberFormats_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<std::optional<Money>>("value");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("amount");

    struct Value
    {
        const char* name;
        std::optional<Money> value;
        const char* decimals;
        const char* whole;
        const char* amount;
    };
    const Value values[] = {
        {"Null", std::nullopt, "", "", ""},
        {"0", yen(0), "0.00", "", "0"},
        {"2.5", Money::fromRaw(25000), "2.50", "3", "3"},
        {"1234.5", Money::fromRaw(12345000), "1,234.50", "1,235", "1,235"},
        {"-50", yen(-50), "-50.00", "-50", "-50"},
    };
    struct Setting
    {
        const char* name;
        bool quantityDecimals;
        bool priceDecimals;
    };
    const Setting settingsTable[] = {
        {"しない", false, false}, {"数量+単価", true, true}, {"数量", true, false},
        {"単価", false, true},   {"", false, false},       {"数量＋単価", false, false},
    };
    for (const Setting& s : settingsTable) {
        for (const Value& v : values) {
            QTest::addRow("%s / %s", s.name, v.name)
                << QString::fromUtf8(s.name) << v.value
                << QString::fromUtf8(s.quantityDecimals ? v.decimals : v.whole)
                << QString::fromUtf8(s.priceDecimals ? v.decimals : v.whole) << QString::fromUtf8(v.amount);
        }
    }
}

void TestQuotationLayout::numberFormats()
{
    QFETCH(QString, setting);
    QFETCH(std::optional<Money>, value);
    QFETCH(QString, quantity);
    QFETCH(QString, price);
    QFETCH(QString, amount);

    QuotationPrintSettings s = settings();
    s.小数 = parseDecimalUse(setting);
    QVector<QuotationLine> lines = sheet(0);
    lines[0].名称 = QStringLiteral("品");
    lines[0].数量 = value;
    lines[0].単価 = value;
    lines[0].金額 = value;
    const ReportPage page = firstPage(prnData(1), s, lines);
    auto firstRowText = [&](const char16_t* name) {
        const auto found = page.named(QString::fromUtf16(name));
        // Only an item at the first body row's top counts, so a missing item or one from another
        // row reads as empty text.
        return !found.isEmpty() && found.first()->rect.top() == kTop + 4470 ? found.first()->text : QString();
    };
    QCOMPARE(firstRowText(u"txt数量"), quantity);
    QCOMPARE(firstRowText(u"txt単価"), price);
    QCOMPARE(firstRowText(u"txt金額"), amount);
}

// Names are measured in bytes: a kanji counts as 2, while ASCII and half-width kana count as 1. Up
// to 36 bytes print at 12 point and longer names at 10 point. Names are cut to 50 bytes, so 30
// kanji (60 bytes) become 25. "A" plus 30 kanji keeps 1 + 24 × 2 = 49 bytes, because the next
// kanji would reach 51. Forty half-width kana make 40 bytes, so they stay whole but drop to 10
// point.
void TestQuotationLayout::longNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("points");

    const QString kanji18 = QString(18, QChar(u'漢'));
    QTest::newRow("36 bytes at 12 point") << kanji18 << kanji18 << 12;
    QTest::newRow("37 bytes at 10 point") << kanji18 + u'A' << kanji18 + u'A' << 10;
    QTest::newRow("cut at 50 bytes") << QString(30, QChar(u'漢')) << QString(25, QChar(u'漢')) << 10;
    QTest::newRow("a character straddling byte 50 is dropped whole")
        << u'A' + QString(30, QChar(u'漢')) << u'A' + QString(24, QChar(u'漢')) << 10;
    QTest::newRow("half-width kana count one byte")
        << QString(40, QChar(u'ｱ')) << QString(40, QChar(u'ｱ')) << 10;
}

void TestQuotationLayout::longNames()
{
    QFETCH(QString, name);
    QFETCH(QString, printed);
    QFETCH(int, points);
    QVector<QuotationLine> lines = sheet(1);
    lines[0].名称 = name;
    const ReportPage page = firstPage(prnData(1), settings(), lines);
    const ReportItem* i = item(page, QStringLiteral("txt商品名"));
    QVERIFY(i);
    QCOMPARE(i->text, printed);
    // Font sizes are stored in twentieths of a point.
    QCOMPARE(i->font.twentieths, points * 20);
}

void TestQuotationLayout::subtotalsAndPageTotals()
{
    // Page 1: 100 + 200 + a subtotal of 300 + a line of 50 without a name;
    // page 2: lines without amounts only.
    QVector<QuotationLine> lines = sheet(2);
    // Quantity, unit and unit price are set on the subtotal line so the test can show they are
    // left out of its row.
    QuotationLine& subtotal = lines[2];
    subtotal.名称 = QStringLiteral(" 小 計");
    subtotal.小計 = true;
    subtotal.数量 = yen(9);
    subtotal.単位 = QStringLiteral("式");
    subtotal.単価 = yen(9);
    subtotal.金額 = yen(300);
    lines[3].金額 = Money::fromRaw(500000);
    lines[20].名称 = QStringLiteral("注記");
    const ReportDocument doc = Rpt見積書A4L(prnData(21), lines, settings()).run();
    QCOMPARE(doc.pages.size(), 2);

    const ReportPage& page = doc.pages.at(0);
    const auto names = page.named(QStringLiteral("txt商品名"));
    QCOMPARE(names.at(2)->text, QStringLiteral(" 小 計"));
    QVERIFY(names.at(2)->font.bold);
    QVERIFY(!names.at(1)->font.bold);
    const auto amounts = page.named(QStringLiteral("txt金額"));
    QCOMPARE(amounts.at(2)->text, QStringLiteral("300"));
    QVERIFY(amounts.at(2)->font.bold);
    QVERIFY(!amounts.at(0)->font.bold);
    // The subtotal row prints no quantity, unit or unit price.
    QCOMPARE(page.named(QStringLiteral("txt数量")).size(), 2);
    QCOMPARE(page.named(QStringLiteral("txt単位")).size(), 2);
    QCOMPARE(page.named(QStringLiteral("txt単価")).size(), 2);

    // The page total is 100 + 200 + 50 = 350, which leaves out the subtotal line's 300. The second
    // page has no total at all.
    QCOMPARE(texts(page, QStringLiteral("txt小計")), QStringList{QStringLiteral("350")});
    QCOMPARE(texts(page, QStringLiteral("Label27")), QStringList{QStringLiteral("ページ計")});
    QCOMPARE(texts(doc.pages.at(1), QStringLiteral("txt小計")), QStringList{});
}

void TestQuotationLayout::ruleColour()
{
    QuotationPrintSettings s = settings();
    s.白紙罫線色 = 0x0000FF; // Windows colour number for red
    const ReportDocument doc = Rpt見積書A4L(prnData(20), sheet(20), s).run();
    // These text items take the rule colour along with every item that is not text; all other text
    // stays black.
    const QStringList coloured{"Label34", "Label3", "Label31", "Label32", "Label15",
                               "Label16", "Label17", "Label18", "Label33", "Label29"};
    int rules = 0;
    for (const ReportPage& page : doc.pages) {
        for (const ReportItem& i : page.items) {
            const bool expectRed = i.kind != ReportItem::Kind::Text || coloured.contains(i.name);
            QVERIFY2(i.color == (expectRed ? QColor(Qt::red) : QColor(Qt::black)), qPrintable(i.name));
            rules += i.kind == ReportItem::Kind::Line ? 1 : 0;
        }
    }
    // First page 17 header rules, later page 8; 11 per detail row; 1 per footer.
    QCOMPARE(rules, 17 + 8 + 11 * (18 + 31) + 2);
    QCOMPARE(doc.pages.at(0).named(QStringLiteral("Line1")).first()->penWidth, 45);
    QCOMPARE(doc.pages.at(0).named(QStringLiteral("Line19")).first()->penWidth, 15);
}

void TestQuotationLayout::headerFontsFromSettings()
{
    // Font records are strings in the order family, size, bold, italic, underline, strike-out,
    // colour. "True" and "-1" read as true. The colour accepts a trailing CR LF, and 255 gives
    // red.
    QuotationPrintSettings s = settings();
    s.fonts[kFont顧客名] = {QStringLiteral("ＭＳ ゴシック"), QStringLiteral("10.5"), QStringLiteral("True"),
                          QStringLiteral("False"), QStringLiteral("True"), QStringLiteral("0"),
                          QStringLiteral("255\r\n")};
    s.fonts[kFont自社名] = {QStringLiteral("ＭＳ 明朝"), QStringLiteral("11.5"), QStringLiteral("False"),
                          QStringLiteral("-1"), QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("0")};
    // A font record holding nothing readable leaves the layout's own font.
    s.fonts[kFont顧客情報] = {};
    const ReportPage page = firstPage(prnData(1), s);

    const ReportItem* customer = item(page, QStringLiteral("txt顧客名"));
    QCOMPARE(customer->font.family, QStringLiteral("ＭＳ ゴシック"));
    // Sizes round to a whole point with halves going to the even number: 10.5 gives 10 and 11.5
    // gives 12.
    QCOMPARE(customer->font.twentieths, 10 * 20);
    QVERIFY(customer->font.bold);
    QVERIFY(customer->font.underline);
    QVERIFY(!customer->font.strikeOut);
    QCOMPARE(customer->color, QColor(Qt::red));

    const ReportItem* company = item(page, QStringLiteral("txt自社名"));
    QCOMPARE(company->font.twentieths, 12 * 20);
    QVERIFY(!company->font.bold);
    QVERIFY(company->font.italic);
    QCOMPARE(company->text, QStringLiteral("オヴレルタ商会"));

    const ReportItem* address = item(page, QStringLiteral("txt宛名情報"));
    // The cleared record keeps the layout's default font and black colour.
    QCOMPARE(address->font, ReportFont::points(QStringLiteral("ＭＳ Ｐ明朝"), 10));
    QCOMPARE(address->color, QColor(Qt::black));
}

void TestQuotationLayout::laterPagesShowOnlyTheCaptionBand()
{
    const ReportDocument doc = Rpt見積書A4L(prnData(19), sheet(19), settings()).run();
    const ReportPage& first = doc.pages.at(0);
    const ReportPage& later = doc.pages.at(1);
    // Only the first page carries the customer block. It prints the first seal caption and lays
    // out no second seal item.
    QVERIFY(item(first, QStringLiteral("txt顧客名")));
    QCOMPARE(texts(first, QStringLiteral("txtNo")), QStringList{"1024"});
    QCOMPARE(texts(first, QStringLiteral("txt印鑑1")), QStringList{"承認"});
    QVERIFY(!item(first, QStringLiteral("txt印鑑2")));

    QSet<QString> header;
    for (const ReportItem& i : later.items) {
        // Text items keep a default line and line items keep a default rectangle, so both tests
        // together judge each item by its own geometry against the band's bottom at 440.
        if (i.rect.top() < kTop + 440 && i.line.y1() < kTop + 440)
            header.insert(i.name);
    }
    QCOMPARE(header, (QSet<QString>{"Shape4", "Label34", "Label3", "Label31", "Label32", "Label15", "Label16",
                                    "Label17", "Label18", "Label33", "Line44", "Line41", "Line8", "Line9",
                                    "Line10", "Line11", "Line12", "Line43"}));
    QCOMPARE(item(later, QStringLiteral("Shape4"))->rect, QRect(kLeft + 71, kTop + 20, 15640, 425));
    QCOMPARE(item(later, QStringLiteral("Label3"))->rect.top(), kTop + 100);
    QCOMPARE(item(later, QStringLiteral("Line41"))->line, QLine(kLeft + 6100, kTop + 20, kLeft + 6100, kTop + 430));
    // On later pages the caption band's rules move up by 4019 twips, from 4039 on the first page
    // to 20.
    QCOMPARE(item(first, QStringLiteral("Line41"))->line, QLine(kLeft + 6100, kTop + 4039, kLeft + 6100, kTop + 4435));
}

// The settings add to the default 800 top and 300 left margins, clamped so the page still fits on
// the paper. Top: 11906 − 200 − 705 − 4470 − 5400 = 1131 leaves exactly room for the first page's
// 18 rows. With tax off the limit is 1151, 20 twips lower. Left: 16838 − 30 − 15780 = 1028.
// Negative settings stop at 0.
void TestQuotationLayout::marginsKeepThePageOnThePaper_data()
{
    QTest::addColumn<int>("topSetting");
    QTest::addColumn<int>("leftSetting");
    QTest::addColumn<bool>("tax");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");

    QTest::newRow("no extra margin") << 0 << 0 << true << 800 << 300;
    QTest::newRow("within the room left") << 300 << 500 << true << 1100 << 800;
    // 11906 − 200 (bottom) − 705 (footer) − 4470 (header) − 18 × 300 rows
    QTest::newRow("top limited, tax on") << 2000 << 0 << true << 1131 << 300;
    QTest::newRow("top limited, tax off") << 2000 << 0 << false << 1151 << 300;
    // 16838 − 30 (right) − 15780 (print width)
    QTest::newRow("left limited") << 0 << 5000 << true << 800 << 1028;
    QTest::newRow("negative margins stop at the paper edge") << -5000 << -5000 << true << 0 << 0;
}

void TestQuotationLayout::marginsKeepThePageOnThePaper()
{
    QFETCH(int, topSetting);
    QFETCH(int, leftSetting);
    QFETCH(bool, tax);
    QFETCH(int, top);
    QFETCH(int, left);

    QuotationPrintSettings s = settings();
    s.TopMargin = topSetting;
    s.LeftMargin = leftSetting;
    s.税計算 = tax;
    const ReportDocument doc = Rpt見積書A4L(prnData(19), sheet(19), s).run();
    QCOMPARE(doc.setup.margins.top(), top);
    QCOMPARE(doc.setup.margins.left(), left);
    // Every page must keep its last row rule above the footer, its footer inside the paper height,
    // and its caption box inside the paper width.
    for (const ReportPage& page : doc.pages) {
        const auto rows = page.named(QStringLiteral("Line2"));
        const int lastRowBottom = rows.last()->line.y1();
        const int footerTop = item(page, QStringLiteral("Shape3"))->rect.top();
        QVERIFY2(lastRowBottom <= footerTop, qPrintable(QString::number(lastRowBottom)));
        QVERIFY(footerTop + 705 <= 11906);
        QVERIFY(item(page, QStringLiteral("Shape4"))->rect.right() < 16838);
    }
}

QTEST_MAIN(TestQuotationLayout)
#include "tst_quotationlayout.moc"
