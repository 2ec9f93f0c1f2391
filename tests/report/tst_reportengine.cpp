/*
 * Exercises the report engine end to end: PageComposer lays sections out on pages in twips,
 * ReportRenderer paints a page, and ReportOutput writes PDFs, configures printers and drives the
 * print preview. Layout is checked three ways: on the composed items' coordinates, on a raster
 * painted at one pixel per 15 twips and scanned for dark pixels, and on PDFs read back through
 * poppler's pdftotext, pdfinfo and pdffonts via PdfText. PdfText::run returns an empty string when
 * a tool is missing or fails, so the PDF checks then fail on empty results rather than being
 * skipped. initTestCase installs the Japanese environment on the application before any test runs.
 */
#include "platform/report/PageComposer.h"
#include "platform/report/ReportRenderer.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/ReportOutput.h"
#include "tests/report/PdfText.h"

#include <QApplication>
#include <QImage>
#include <QPageRanges>
#include <QPrintPreviewDialog>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The font every text item here uses, given in points through ReportFont::points; the PDF test
// requires each font the output uses to be embedded.
const QString kMincho = QStringLiteral("ＭＳ Ｐ明朝");

PageSetup portrait()
{
    PageSetup setup;
    // QMargins takes left, top, right, bottom in twips: composerPlacesSections expects items
    // shifted right by 500 and down by 700, and the footer to end 200 above the paper's bottom
    // edge.
    setup.margins = QMargins(500, 700, 30, 200);
    return setup;
}

// Renders one page at one pixel per 15 twips (the old screen's pixel).
QImage raster(const ReportPage& page, const QSize& paper)
{
    // QSize division rounds, so A4 in twips (11906 x 16838) gives a 794 x 1123 image; filling it
    // with white first makes every unpainted pixel read as no ink.
    QImage image(paper / 15, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Painting stays in twips after this scale: a box at x 1500 twips lands on pixel 100.
    painter.scale(1.0 / 15, 1.0 / 15);
    ReportRenderer::paintPage(painter, page);
    return image;
}

bool inkIn(const QImage& image, const QRect& area)
{
    // Clamps the inclusive QRect bounds to the image, so an area running off an edge is allowed; a
    // pixel counts as ink only when its gray is below 160, so light edge pixels do not count.
    for (int y = qMax(0, area.top()); y <= qMin(image.height() - 1, area.bottom()); ++y) {
        for (int x = qMax(0, area.left()); x <= qMin(image.width() - 1, area.right()); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

// A printer with an unprintable border of 12 points, which refuses a page
// layout whose margins reach into it, as the system's printers do.
class BorderedPrinter final : public QPrinter
{
public:
    // Output goes to a PDF, so the test needs no installed printer.
    BorderedPrinter() { setOutputFormat(QPrinter::PdfFormat); }

    bool setPageLayout(const QPageLayout& layout) override
    {
        const QMarginsF m = layout.margins(QPageLayout::Point);
        // Returning false without calling the base keeps the printer's previous layout, so any
        // margin under 12 points is refused.
        if (qMin(qMin(m.left(), m.right()), qMin(m.top(), m.bottom())) < 12)
            return false;
        return QPrinter::setPageLayout(layout);
    }
};

} // namespace

class TestReportEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void composerPlacesSections();
    void pdfIsLaidOutInTwips();
    void clipAndLineWidth();
    void printerTakesPaperAndOrientation();
    void printingFromThePreviewHonoursThePageRange();
};

void TestReportEngine::initTestCase()
{
    installJapaneseEnvironment(*qApp);
}

void TestReportEngine::composerPlacesSections()
{
    ReportSection header(1000);
    header.addText(QStringLiteral("title"), {100, 50, 2000, 300}, QStringLiteral("見出し"), ReportFont::points(kMincho, 12));
    // The hidden item and the text with no content are expected to be left off the page: each page
    // counts only the title, the three rules and the frame (1 + 3 + 1).
    header.addText(QStringLiteral("hidden"), {0, 0, 100, 100}, QStringLiteral("x"), {}).visible = false;
    header.addText(QStringLiteral("empty"), {0, 0, 100, 100}, {}, {});
    ReportSection detail(300);
    detail.addLine(QStringLiteral("rule"), {0, 298, 4000, 298});
    ReportSection footer(400);
    footer.addRectangle(QStringLiteral("frame"), {10, 20, 300, 200});

    PageComposer composer(QStringLiteral("t"), portrait());
    for (int page = 1; page <= 2; ++page) {
        // Each beginPage starts a new page, so pageNumber counts 1 and then 2 across the loop.
        composer.beginPage(header);
        QCOMPARE(composer.pageNumber(), page);
        for (int row = 0; row < 3; ++row)
            composer.addDetail(detail);
        composer.endPage(footer);
    }
    const ReportDocument doc = composer.document();
    QCOMPARE(doc.pages.size(), 2);
    // The default paper is A4 in twips: 11906 x 16838.
    QCOMPARE(doc.setup.paperSize(), QSize(11906, 16838));
    for (const ReportPage& page : doc.pages) {
        QCOMPARE(page.items.size(), 1 + 3 + 1);
        // Header items move by the margins: x 100 + 500 = 600, y 50 + 700 = 750.
        QCOMPARE(page.named(QStringLiteral("title")).first()->rect, QRect(600, 750, 2000, 300));
        const auto rules = page.named(QStringLiteral("rule"));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(rules.at(row)->line, QLine(500, 700 + 1000 + row * 300 + 298, 4500, 700 + 1000 + row * 300 + 298));
        // The footer sits against the bottom margin: its top is 16838 - 200 - 400 = 16238, so the
        // frame at y 20 is at 16258, and x 10 + 500 = 510.
        QCOMPARE(page.named(QStringLiteral("frame")).first()->rect, QRect(510, 16838 - 200 - 400 + 20, 300, 200));
    }
}

void TestReportEngine::pdfIsLaidOutInTwips()
{
    PageSetup setup;
    setup.orientation = QPageLayout::Landscape;
    ReportSection body(2000);
    body.addText(QStringLiteral("left"), {1000, 400, 3000, 300}, QStringLiteral("左寄せ"), ReportFont::points(kMincho, 12));
    body.addText(QStringLiteral("right"), {1000, 1000, 3000, 300}, QStringLiteral("1,234"),
                 ReportFont::points(kMincho, 12), Qt::AlignRight);
    // Ten wide characters (about 100 pt) in a box 75 pt wide.
    const QString wide = QStringLiteral("ＡＡＡＡＡＡＡＡＡＡ");
    // The box is 1500 twips wide and starts at 1000, so it ends at 2500 twips, which is 125 pt,
    // the bound the checks below use for the field and the label.
    body.addText(QStringLiteral("field"), {1000, 1400, 1500, 300}, wide, ReportFont::points(kMincho, 12));
    body.addLabel(QStringLiteral("label"), {1000, 1700, 1500, 300}, QStringLiteral("ＢＢＢＢＢＢＢＢＢＢ"),
                  ReportFont::points(kMincho, 12));
    PageComposer composer(QStringLiteral("t"), setup);
    composer.beginPage(body);
    composer.endPage({});

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    QVERIFY(ReportOutput::writePdf(composer.document(), pdf));
    const QString info = PdfText::run(QStringLiteral("pdfinfo"), {pdf});
    // Landscape A4 is 842 x 595 points; pdfinfo prints the page size in this form.
    QVERIFY2(info.contains(QStringLiteral("842 x 595 pts (A4)")), qPrintable(info));
    const QVector<PdfText::Page> pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfText::Word* left = PdfText::find(pages.first(), QStringLiteral("左寄せ"));
    QVERIFY(left);
    // Twips become points by dividing by 20: x 1000 gives 50 pt, y 400 gives 20 pt, and a 12-point
    // font gives a box about 12 pt high. These checks expect the default PageSetup to place the
    // section at the paper's corner.
    QVERIFY(qAbs(left->box.left() - 50.0) < 0.5);
    QVERIFY(qAbs(left->box.top() - 20.0) < 1.0);
    QVERIFY(qAbs(left->box.height() - 12.0) < 1.0);
    const PdfText::Word* right = PdfText::find(pages.first(), QStringLiteral("1,234"));
    QVERIFY(right);
    // Right-aligned text ends at the box's right edge: (1000 + 3000) / 20 = 200 pt.
    QVERIFY(qAbs(right->box.right() - 200.0) < 0.5);
    // The field runs on under its clip; the label is condensed into its box.
    const PdfText::Word* field = PdfText::find(pages.first(), QStringLiteral("ＡＡＡ"));
    QVERIFY(field);
    // pdftotext reports the whole string even where painting was clipped, so the field's phrase
    // must end well past the box's 125 pt edge, while the label's must end just inside it.
    QVERIFY(field->box.right() > 135.0);
    const PdfText::Word* label = PdfText::find(pages.first(), QStringLiteral("ＢＢＢ"));
    QVERIFY(label);
    QVERIFY(label->box.right() <= 125.5);
    QVERIFY(label->box.right() > 120.0);
    // pdffonts reports each font's embedding; every font must be embedded, and a failure message
    // names the font that is not.
    for (const PdfText::Font& f : PdfText::fonts(pdf))
        QVERIFY2(f.embedded, qPrintable(f.name));
}

void TestReportEngine::clipAndLineWidth()
{
    ReportSection body(3000);
    body.addText(QStringLiteral("field"), {1500, 300, 1500, 300}, QStringLiteral("ＷＷＷＷＷＷＷＷＷＷ"),
                 ReportFont::points(kMincho, 12));
    body.addText(QStringLiteral("block"), {1500, 900, 3000, 300},
                 QStringLiteral("一行目\r\n二行目\r\n三行目"), ReportFont::points(kMincho, 12));
    body.addLine(QStringLiteral("rule"), {1500, 2000, 6000, 2000}).penWidth = 45;
    PageComposer composer(QStringLiteral("t"), PageSetup{});
    composer.beginPage(body);
    composer.endPage({});
    const QImage image = raster(composer.document().pages.first(), PageSetup{}.paperSize());

    // Ten wide characters run past their 1500-twip box (pixels 100 to 199) and are cut there.
    QVERIFY(inkIn(image, {100, 20, 100, 20}));
    // Pixels 200..299 in rows 15..44, right of the box and a little above and below it, must stay
    // blank.
    QVERIFY(!inkIn(image, {200, 15, 100, 30}));
    // Three lines in a box one line high (pixels 60 to 79): the lines below it are cut at its bottom.
    QVERIFY(inkIn(image, {100, 60, 200, 20}));
    // Rows 80..129 below the box must stay blank, because the second and third lines are cut.
    QVERIFY(!inkIn(image, {100, 80, 200, 50}));
    // A 45-twip rule is three pixels thick.
    int thickness = 0;
    // The rule at y 2000 twips falls near pixel row 133; column 250 (3750 twips) lies inside its
    // 1500..6000 span, and rows 125..141 cover it with room on both sides. 45 / 15 = 3 pixels.
    for (int y = 125; y < 142; ++y)
        thickness += qGray(image.pixel(250, y)) < 128 ? 1 : 0;
    QCOMPARE(thickness, 3);
}

void TestReportEngine::printerTakesPaperAndOrientation()
{
    BorderedPrinter printer;
    printer.setPageSize(QPageSize(QPageSize::B5));
    printer.setPageOrientation(QPageLayout::Portrait);
    ReportDocument document;
    document.title = QStringLiteral("見積書");
    document.setup.orientation = QPageLayout::Landscape;
    // The printer starts on B5 portrait; setUpPrinter must replace these with the document's A4
    // landscape although the printer refuses margins under 12 points, and must also set full-page
    // mode and the document title.
    ReportOutput::setUpPrinter(printer, document);
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(printer.fullPage());
    QCOMPARE(printer.docName(), QStringLiteral("見積書"));
}

// The preview hands its printer to the report both to show the pages and to
// print them; printing takes only the pages the printer dialog chose.
void TestReportEngine::printingFromThePreviewHonoursThePageRange()
{
    PageComposer composer(QStringLiteral("t"), PageSetup{});
    for (const QString& text : {QStringLiteral("一頁"), QStringLiteral("二頁"), QStringLiteral("三頁")}) {
        ReportSection body(2000);
        body.addText(QStringLiteral("field"), {1000, 400, 3000, 300}, text, ReportFont::points(kMincho, 12));
        composer.beginPage(body);
        composer.endPage({});
    }
    ReportOutput::preview(composer.document());
    QPrintPreviewDialog* dialog = nullptr;
    // Keeps the first QPrintPreviewDialog found among the top-level widgets, which preview is
    // expected to leave open.
    for (QWidget* w : QApplication::topLevelWidgets())
        dialog = dialog ? dialog : qobject_cast<QPrintPreviewDialog*>(w);
    QVERIFY(dialog);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("t.pdf"));
    QPrinter* printer = dialog->printer();
    printer->setOutputFileName(pdf);
    printer->setPrintRange(QPrinter::PageRange);
    // The range 2-2 selects only the second page, so the PDF must hold one page with the single
    // phrase 二頁.
    printer->setPageRanges(QPageRanges::fromString(QStringLiteral("2-2")));
    // Emitting the signal directly makes the report paint into the printer as printing from the
    // dialog would, and the printer writes to the PDF file set above.
    Q_EMIT dialog->paintRequested(printer);
    dialog->close();

    const QVector<PdfText::Page> pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().size(), 1);
    QCOMPARE(pages.first().first().text, QStringLiteral("二頁"));
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
