/*
 * Tests the estimate cover sheet's logic apart from its window. It covers CoverSheet's mapping of
 * a design top to a printed top, the eight-line font strings it stores and parses, CoverTemplates'
 * table of named templates, and the page Rpt見積表紙 composes from an array of block records.
 * defaultBlocks() fills those records the way the default design does, and field() finds a block's
 * item on the composed page by the report's field name, so each test changes only the block under
 * test. The last test writes the page to PDF and reads the words' positions back, checking that
 * the page's twip coordinates come out as the expected points.
 */
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/ReportOutput.h"
#include "printing/CoverTemplates.h"
#include "printing/Rpt見積表紙.h"
#include "tests/report/PdfText.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// The default design with a text in every block, at the default layout.
std::array<表紙文字情報, 9> defaultBlocks()
{
    std::array<表紙文字情報, 9> blocks;
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        表紙文字情報& b = blocks[k];
        b.文字 = QStringLiteral("ブロック%1").arg(k);
        // The font goes through fontString and parseFontString, so each block carries what a
        // stored default design loads as, centred.
        CoverSheet::applyFont(b, *CoverSheet::parseFontString(
                                     CoverSheet::fontString(CoverSheet::defaultFontLines(), QStringLiteral("中央"))));
        b.カラー値 = 0;
        b.top = CoverSheet::kDefaultTops[k];
        // 印字top comes from top by the mapping that pageTops checks; block 0's default top, for
        // example, gives 1470.
        b.印字top = CoverSheet::印字topOf(b.top);
    }
    return blocks;
}

const ReportItem* field(const ReportDocument& doc, int block)
{
    // Only page 0 is searched; value(0) yields an empty page when the document has none, and the
    // result is then null.
    const QVector<const ReportItem*> found = doc.pages.value(0).named(Rpt見積表紙::fieldNames()[block]);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

// The cover sheet without its window: the page scale, the stored font
// strings, the template table and the composed page.
class TestCoverSheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageTops_data();
    void pageTops();
    void fontStrings();
    void templatesByBoundName();
    void fieldsOfTheComposedPage_data();
    void fieldsOfTheComposedPage();
    void fontsOfTheComposedPage_data();
    void fontsOfTheComposedPage();
    void printedPageReadBack();
};

void TestCoverSheet::pageTops_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("pageTop");
    // Expected printed tops of the default blocks, in block order.
    const int defaults[] = {1470, 2272, 8554, 9356, 10158, 10960, 11762, 13365};
    for (int k = 0; k < CoverSheet::kBlocks; ++k)
        QTest::addRow("default block %d", k) << int(CoverSheet::kDefaultTops[k]) << defaults[k];
    // Tops outside the default list map too: 1200 gives 2673, and a negative top stays negative
    // (-120 gives -267).
    QTest::newRow("dragged to 1200") << 1200 << 2673;
    QTest::newRow("mock-up bottom") << 6855 << 15270;
    QTest::newRow("above the mock-up") << -120 << -267;
}

void TestCoverSheet::pageTops()
{
    QFETCH(int, top);
    QFETCH(int, pageTop);
    QCOMPARE(CoverSheet::印字topOf(top), pageTop);
}

void TestCoverSheet::fontStrings()
{
    const QString stored = CoverSheet::fontString(CoverSheet::defaultFontLines(), QStringLiteral("中央"));
    // Eight lines joined by CRLF, with the alignment last and no line ending after it; flags are
    // written as True or False and the colour as a number.
    QCOMPARE(stored, QStringLiteral("フォント ＭＳゴシック\r\nサイズ 14\r\n太字 False\r\n斜体 False\r\n下線 False\r\n"
                                    "取り消し線 False\r\nカラー値 0\r\n中央"));

    // A colour line labelled by the font dialog reads as one labelled by the default design.
    const auto font = CoverSheet::parseFontString(
        u"フォント ＭＳ Ｐ明朝\r\nサイズ 10.5\r\n太字 True\r\n斜体 False\r\n下線 True\r\n取り消し線 False\r\nカラー 255\r\n右");
    QVERIFY(font);
    表紙文字情報 block;
    CoverSheet::applyFont(block, *font);
    // The values come back as the text of the font string, so the full-width name keeps its spaces
    // and the size keeps its .5.
    QCOMPARE(block.フォント.toString(), QStringLiteral("ＭＳ Ｐ明朝"));
    QCOMPARE(block.サイズ.toString(), QStringLiteral("10.5"));
    QCOMPARE(block.太字.toString(), QStringLiteral("True"));
    QCOMPARE(block.カラー値.toString(), QStringLiteral("255"));
    QCOMPARE(block.位置.toString(), QStringLiteral("右"));

    // Fewer than eight lines (converted data) give nothing to load.
    QVERIFY(!CoverSheet::parseFontString(u"フォント ＭＳゴシック\r\nサイズ 14\r\n太字 False"));
}

void TestCoverSheet::templatesByBoundName()
{
    TestDatabases db;
    QVERIFY(db.isOpen());
    // A name containing an apostrophe must be stored, read, overwritten and removed unchanged.
    const QString name = QStringLiteral("O'Brien 様");
    std::array<QString, CoverSheet::kBlocks> texts;
    std::array<QString, CoverSheet::kBlocks> fonts;
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        texts[k] = QStringLiteral("文%1").arg(k);
        fonts[k] = CoverSheet::fontString(CoverSheet::defaultFontLines(), QStringLiteral("左"));
    }
    QVERIFY(CoverTemplates::store(db.data, name, texts, fonts));
    std::optional<CoverTemplateRow> row = readValue(CoverTemplates::read(db.data, name));
    QVERIFY(row);
    QCOMPARE(row->texts[7].toString(), QStringLiteral("文7"));
    // Storing texts and fonts sets no layout, so the tops read back as null.
    QVERIFY(row->tops[0].isNull());

    std::array<qint32, CoverSheet::kBlocks> lefts;
    lefts.fill(480);
    std::array<qint32, CoverSheet::kBlocks> tops = CoverSheet::kDefaultTops;
    tops[0] = -120;
    // storeLayout only updates an existing row, and found says whether the name had one.
    const CoverTemplates::LayoutResult layout = CoverTemplates::storeLayout(db.data, name, lefts, tops);
    QVERIFY(layout.result && layout.found);

    // Overwriting keeps the stored layout and leaves one row.
    texts[0] = QStringLiteral("新しい題");
    // Storing again under the same name replaces the texts and fonts in place, as the row count
    // below confirms.
    QVERIFY(CoverTemplates::store(db.data, name, texts, fonts));
    row = readValue(CoverTemplates::read(db.data, name));
    QCOMPARE(row->texts[0].toString(), QStringLiteral("新しい題"));
    QCOMPARE(row->tops[0].toInt(), -120);
    QCOMPARE(scalarOf(db.data, QStringLiteral("select count(*) from 表紙情報")).toInt(), 1);

    // copyNames fills the work database's name table; one stored template gives exactly one name.
    QVERIFY(CoverTemplates::copyNames(db.work));
    QCOMPARE(columnValues(db.work, QStringLiteral("select テンプレート名 from w表紙テンプレート名")), QStringList{name});

    // A trigger that aborts every delete makes remove() fail, so the test can check that the
    // engine's message reaches engineText.
    exec(db.data, QStringLiteral("create trigger refuse before delete on 表紙情報 "
                                 "begin select raise(abort, 'forced failure'); end"));
    const DbResult refused = CoverTemplates::remove(db.data, name);
    QVERIFY(!refused);
    QVERIFY(refused.engineText.contains(QStringLiteral("forced failure")));
    exec(db.data, QStringLiteral("drop trigger refuse"));
    QVERIFY(CoverTemplates::remove(db.data, name));
    QVERIFY(!readValue(CoverTemplates::read(db.data, name)));
    // Once the row is gone, storeLayout has nothing to update and reports found as false.
    QVERIFY(!CoverTemplates::storeLayout(db.data, name, lefts, tops).found);
}

void TestCoverSheet::fieldsOfTheComposedPage_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("alignment");
    QTest::addColumn<int>("top");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<int>("flags");
    // Paper coordinates: the left margin 1100 and the top margin 800 added to the design.
    QTest::newRow("title centred") << 0 << "中央" << 1470 << QRect(1505, 2270, 8880, 630) << int(Qt::AlignHCenter);
    QTest::newRow("subtitle right") << 3 << "右" << 9356 << QRect(1500, 10156, 8880, 495) << int(Qt::AlignRight);
    QTest::newRow("name left") << 4 << "左" << 10158 << QRect(1500, 10958, 8880, 496) << int(Qt::AlignLeft);
    // An alignment the page does not know, such as 上, prints centred.
    QTest::newRow("unknown alignment centred") << 5 << "上" << 10960 << QRect(1500, 11760, 8880, 496)
                                               << int(Qt::AlignHCenter);
    // A printed top is used as given, whether low on the page (15270 + 800 = 16070) or negative
    // (-267 + 800 = 533).
    QTest::newRow("information, dragged to the bottom") << 6 << "中央" << 15270 << QRect(1500, 16070, 8880, 1417)
                                                        << int(Qt::AlignHCenter);
    QTest::newRow("information, above the page header") << 7 << "中央" << -267 << QRect(1500, 533, 8880, 1417)
                                                        << int(Qt::AlignHCenter);
}

void TestCoverSheet::fieldsOfTheComposedPage()
{
    QFETCH(int, block);
    QFETCH(QString, alignment);
    QFETCH(int, top);
    QFETCH(QRect, rect);
    QFETCH(int, flags);
    std::array<表紙文字情報, 9> blocks = defaultBlocks();
    // Only 印字top is changed, not top, so the rect must follow the printed top alone.
    blocks[block].位置 = alignment;
    blocks[block].印字top = top;
    const ReportDocument doc = Rpt見積表紙(blocks).run();
    QCOMPARE(doc.pages.size(), 1);
    QCOMPARE(doc.setup.orientation, QPageLayout::Portrait);
    QCOMPARE(doc.setup.paper, QPageSize::A4);
    const ReportItem* item = field(doc, block);
    QVERIFY(item);
    QCOMPARE(item->rect, rect);
    QCOMPARE(int(item->alignment), flags);
    QCOMPARE(item->text, QStringLiteral("ブロック%1").arg(block));
    // The field is drawn on a white background whatever the block's settings.
    QCOMPARE(item->background, QColor(Qt::white));
}

void TestCoverSheet::fontsOfTheComposedPage_data()
{
    QTest::addColumn<QVariant>("flag");
    QTest::addColumn<QVariant>("size");
    QTest::addColumn<QVariant>("colour");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("twentieths");
    QTest::addColumn<QColor>("printed");
    // 14 points are 280 twentieths of a point.
    QTest::newRow("default") << QVariant(u"False"_qs) << QVariant(u"14"_qs) << QVariant(0) << false << 280
                             << QColor(Qt::black);
    // Whole points, halves to the even size, as the header's fonts.
    QTest::newRow("True is bold") << QVariant(u"True"_qs) << QVariant(10.5) << QVariant(u"255"_qs) << true << 200
                                  << QColor(Qt::red);
    // A stored -1 counts as bold just as True does; 11.5 goes to the even 12 (240), as 10.5 goes
    // to 10 (200) in the row above.
    QTest::newRow("-1 is bold") << QVariant(-1) << QVariant(11.5) << QVariant(0) << true << 240 << QColor(Qt::black);
    // A flag that is neither yes nor no keeps the design's regular face.
    QTest::newRow("empty flag keeps the design") << QVariant(u""_qs) << QVariant(u"14"_qs) << QVariant(0) << false
                                                 << 280 << QColor(Qt::black);
    // The design is regular, so the empty flag and lower-case false both print without bold.
    QTest::newRow("lower-case false is not bold") << QVariant(u"false"_qs) << QVariant(u"14"_qs) << QVariant(0)
                                                  << false << 280 << QColor(Qt::black);
    // A value that cannot be used keeps the field's design: 12 points, regular, black.
    QTest::newRow("Null values keep the design") << QVariant() << QVariant() << QVariant() << false << 240
                                                 << QColor(Qt::black);
    // Text that is no number, in the size or in the colour, falls back to the design's 12 points
    // and black.
    QTest::newRow("size no number") << QVariant(u"False"_qs) << QVariant(u"大"_qs) << QVariant(u"x"_qs) << false
                                    << 240 << QColor(Qt::black);
    // 1638 points give 32760 twentieths, the largest size these cases accept; 1638.5 rounds to the
    // even 1638 and stays within range.
    QTest::newRow("largest size") << QVariant(u"False"_qs) << QVariant(u"1638"_qs) << QVariant(0) << false << 32760
                                  << QColor(Qt::black);
    QTest::newRow("1638.5 rounds to the largest") << QVariant(u"False"_qs) << QVariant(u"1638.5"_qs) << QVariant(0)
                                                  << false << 32760 << QColor(Qt::black);
    // Sizes that are too small, too large, not finite or negative all fall back to the design's 12
    // points (240).
    for (const char16_t* size : {u"0.5", u"107374183", u"1e300", u"inf", u"nan", u"-12"})
        QTest::addRow("size %s", qPrintable(QString::fromUtf16(size)))
            << QVariant(u"False"_qs) << QVariant(QString::fromUtf16(size)) << QVariant(0) << false << 240
            << QColor(Qt::black);
}

void TestCoverSheet::fontsOfTheComposedPage()
{
    QFETCH(QVariant, flag);
    QFETCH(QVariant, size);
    QFETCH(QVariant, colour);
    QFETCH(bool, bold);
    QFETCH(int, twentieths);
    QFETCH(QColor, printed);
    std::array<表紙文字情報, 9> blocks = defaultBlocks();
    // Only block 2 carries the values under test, and its family must stay the design's ＭＳゴシック
    // whatever they are.
    blocks[2].太字 = flag;
    blocks[2].サイズ = size;
    blocks[2].カラー値 = colour;
    const ReportDocument page = Rpt見積表紙(blocks).run();
    const ReportItem* item = field(page, 2);
    QVERIFY(item);
    QCOMPARE(item->font.bold, bold);
    QCOMPARE(item->font.twentieths, twentieths);
    QCOMPARE(item->color, printed);
    QCOMPARE(item->font.family, QStringLiteral("ＭＳゴシック"));
}

void TestCoverSheet::printedPageReadBack()
{
    installJapaneseEnvironment(*qApp);
    std::array<表紙文字情報, 9> blocks = defaultBlocks();
    // An empty text must print nothing, so no word for block 1 may be found on the page.
    blocks[1].文字 = QString();
    blocks[3].位置 = QStringLiteral("右");
    blocks[4].位置 = QStringLiteral("左");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("表紙.pdf"));
    QVERIFY(ReportOutput::writePdf(Rpt見積表紙(blocks).run(), pdf));
    const QVector<PdfText::Page> pages = PdfText::pages(pdf);
    QCOMPARE(pages.size(), 1);
    const PdfText::Page& page = pages.first();

    // Points are twentieths of the twips of the page; the text starts at its field's top.
    constexpr double kTolerance = 2.0;
    const auto at = [&page](int block) { return PdfText::find(page, QStringLiteral("ブロック%1").arg(block)); };
    QVERIFY(!at(1));
    for (int k : {0, 2, 5, 6, 7}) {
        const PdfText::Word* w = at(k);
        QVERIFY2(w, qPrintable(QString::number(k)));
        // A centred field runs from 1100 + 400 = 1500 twips and is 8880 wide, so its centre lies
        // at 5940 twips, or 297 points; this check allows half a point more than the others.
        QVERIFY(qAbs(w->box.center().x() - (1100 + 400 + 8880 / 2) / 20.0) < kTolerance + 0.5);
        // The top is the margin 800 plus 印字top, in points: for block 0, (800 + 1470) / 20 = 113.5.
        QVERIFY(qAbs(w->box.top() - (800 + blocks[k].印字top) / 20.0) < kTolerance);
    }
    // Right-aligned block 3 must end at the field's right edge, 10380 twips or 519 points;
    // left-aligned block 4 must start at 1500 twips, or 75 points.
    QVERIFY(qAbs(at(3)->box.right() - (1100 + 400 + 8880) / 20.0) < kTolerance);
    QVERIFY(qAbs(at(4)->box.left() - (1100 + 400) / 20.0) < kTolerance);
}

QTEST_MAIN(TestCoverSheet)
#include "tst_coversheet.moc"
