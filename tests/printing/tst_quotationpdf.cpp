/*
 * Prints quotations to PDF through ReportOutput::writePdf in a temporary directory, then reads the
 * words and fonts back through PdfText. The test checks that text lands on the right pages and at
 * the positions the layout gives, after converting twips to points within a tolerance. Every font
 * must be embedded, with both expected families present. The widest numbers each field can hold
 * must stay inside their boxes. initTestCase installs the Japanese environment once, before any
 * PDF is written.
 */
#include "platform/ui/ReportOutput.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "printing/Rpt見積書A4L.h"
#include "tests/report/PdfText.h"
#include "tests/support/QuotationFixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace QuotationFixture;

namespace {

// Twips of the layout to the points pdftotext reports.
constexpr double pt(int twips)
{
    // There are 20 twips to a point, so the 300-twip left margin is 15 pt.
    return twips / 20.0;
}

// The tolerance is in points and is allowed on each compared edge or centre.
constexpr double kTolerance = 2.0;

} // namespace

class TestQuotationPdf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void printedPagesReadBack();
    void widestNumbersStayInTheirBoxes_data();
    void widestNumbersStayInTheirBoxes();
};

void TestQuotationPdf::initTestCase()
{
    installJapaneseEnvironment(*qApp);
}

void TestQuotationPdf::printedPagesReadBack()
{
    // Fifty lines take 18 + 31 + 1 rows, which is three pages, with the last line alone on the
    // third.
    QVector<QuotationLine> lines = sheet(50);
    lines[0].品種 = QStringLiteral("SUS304");
    const ReportDocument doc = Rpt見積書A4L(prnData(50), lines, settings()).run();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("見積書.pdf"));
    QVERIFY(ReportOutput::writePdf(doc, pdf));

    const QVector<PdfText::Page> pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 3);

    const PdfText::Page& first = pages.at(0);
    for (const char* text : {"お見積書", "山田工業株式会社", "御中", "¥555,500", "505,000", "オヴレルタ商会",
                             "令和7年4月1日", "1024", "倉庫棚の改修", "運搬費を含みます"})
        QVERIFY2(PdfText::find(first, QString::fromUtf8(text)), text);
    // The title prints only on the first page.
    QVERIFY(!PdfText::find(pages.at(1), QStringLiteral("お見積書")));
    QVERIFY(PdfText::find(pages.at(2), QStringLiteral("品名50")));
    // The sheet has 50 used lines, so no 51st name may appear.
    QVERIFY(!PdfText::find(pages.at(2), QStringLiteral("品名51")));

    // Row 1: the name starts at its box, the amount ends at its box.
    const int left = 300;
    const int bodyTop = 800 + 4470;
    const PdfText::Word* name = PdfText::find(first, QStringLiteral("品名1"));
    QVERIFY(name);
    // The name starts at its box, 705 twips right of the left margin.
    QVERIFY(qAbs(name->box.left() - pt(left + 705)) < kTolerance);
    QVERIFY(qAbs(name->box.top() - pt(bodyTop)) < kTolerance);
    const PdfText::Word* kind = PdfText::find(first, QStringLiteral("SUS304"));
    QVERIFY(kind);
    QVERIFY(qAbs(kind->box.left() - pt(left + 6165)) < kTolerance);

    // The title stands centred in its box at the right.
    const PdfText::Word* title = PdfText::find(first, QStringLiteral("お見積書"));
    // The title box spans 12900 to 15451 in the section, so its centre is 300 + 12900 + 1275 =
    // 14475 twips, about 723.8 pt.
    QVERIFY(qAbs(title->box.center().x() - pt(left + 12900 + 2551 / 2)) < kTolerance);
    QVERIFY(qAbs(title->box.top() - pt(800)) < kTolerance);

    // The page total and the page numbers sit in the footer above the bottom margin.
    for (int p = 0; p < 3; ++p) {
        const PdfText::Word* caption = PdfText::find(pages.at(p), QStringLiteral("ページ計"));
        QVERIFY(caption);
        // The caption stands 213 twips below the top of the 705-high footer on every page.
        QVERIFY(qAbs(caption->box.top() - pt(11906 - 200 - 705 + 213)) < kTolerance);
    }
    const PdfText::Word* total = PdfText::find(first, QStringLiteral("17,100"));
    QVERIFY(total);
    // The page total is right-aligned, so its right edge is at 300 + 13755 + 1725 = 15780 twips.
    QVERIFY(qAbs(total->box.right() - pt(left + 13755 + 1725)) < kTolerance);

    const QVector<PdfText::Font> fonts = PdfText::fonts(pdf);
    QVERIFY(!fonts.isEmpty());
    QStringList names;
    for (const PdfText::Font& f : fonts) {
        // Any font left unembedded fails the test and is reported by name.
        QVERIFY2(f.embedded, qPrintable(f.name));
        names << f.name;
    }
    QVERIFY2(names.contains(QStringLiteral("IPAPMincho")), qPrintable(names.join(u' ')));
    QVERIFY2(names.contains(QStringLiteral("IPAPGothic")), qPrintable(names.join(u' ')));
}

void TestQuotationPdf::widestNumbersStayInTheirBoxes_data()
{
    // The printed text and the left and right edges of its box, in twips of the page.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("boxLeft");
    QTest::addColumn<int>("boxRight");
    // The quantity box, for example, spans 9980 to 11184 twips.
    QTest::newRow("quantity") << "-999,999.99" << 300 + 9680 << 300 + 9680 + 1204;
    QTest::newRow("unit price") << "99,999,999.99" << 300 + 11595 << 300 + 11595 + 1305;
    QTest::newRow("line amount") << "-9,999,999,999" << 300 + 13010 << 300 + 13010 + 1320;
    QTest::newRow("page total") << "-10,000,000,000" << 300 + 13755 << 300 + 13755 + 1725;
    QTest::newRow("quotation amount") << "¥99,999,999,999" << 300 + 1488 << 300 + 1488 + 2622;
}

void TestQuotationPdf::widestNumbersStayInTheirBoxes()
{
    QFETCH(QString, text);
    QFETCH(int, boxLeft);
    QFETCH(int, boxRight);

    QVector<QuotationLine> lines = sheet(2);
    lines[0].数量 = Money::parse(QStringLiteral("-999999.99"));
    lines[0].単価 = Money::parse(QStringLiteral("99999999.99"));
    // The second line's −1 brings the page total to −9,999,999,999 − 1 = −10,000,000,000, one
    // digit wider than any line amount.
    lines[0].金額 = yen(-9999999999);
    lines[1].金額 = yen(-1);
    PrnData data = prnData(2);
    data.見積金額 = yen(99999999999);
    QuotationPrintSettings s = settings();
    // Quantity and price print with two decimals so they reach their widest forms.
    s.小数 = DecimalUse::QuantityAndPrice;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("見積書.pdf"));
    QVERIFY(ReportOutput::writePdf(Rpt見積書A4L(data, lines, s).run(), pdf));

    const QVector<PdfText::Page> pages = PdfText::pages(pdf);
    // Two lines fit on one page, so every number is looked up on that page.
    QCOMPARE(pages.size(), 1);
    const PdfText::Word* word = PdfText::find(pages.first(), text);
    QVERIFY(word);
    // A number cut at the side of its box would read as a smaller one.
    QVERIFY2(word->box.left() >= pt(boxLeft) - kTolerance, qPrintable(QString::number(word->box.left())));
    QVERIFY2(word->box.right() <= pt(boxRight) + kTolerance, qPrintable(QString::number(word->box.right())));
}

QTEST_MAIN(TestQuotationPdf)
#include "tst_quotationpdf.moc"
