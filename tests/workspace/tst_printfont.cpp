#include "core/CompanySettings.h"
#include "core/PrintFont.h"
#include "cover/CoverWindows.h"
#include "cover/Frm表紙.h"
#include "printing/QuotationPrintSettings.h"
#include "printing/Rpt見積書A4L.h"
#include "printing/Rpt見積表紙.h"
#include "tests/support/OvreltaFixture.h"
#include "tests/support/QuotationFixture.h"
#include "tests/support/ScriptedFontDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

// A print font's size is one size, on screen (the company label of the main
// window, the cover editor's font dialog) and on paper (the company field of
// the printed header, a block of the cover sheet).
class TestPrintFont : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sizeOnScreenAndInPrint_data();
    void sizeOnScreenAndInPrint();

private:
    std::unique_ptr<StartedOvrelta> m_started;
};

void TestPrintFont::initTestCase()
{
    m_started = std::make_unique<StartedOvrelta>();
    QVERIFY(m_started->loaded);
}

void TestPrintFont::cleanupTestCase()
{
    m_started.reset();
}

void TestPrintFont::sizeOnScreenAndInPrint_data()
{
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("points"); // 0: the size is not taken

    QTest::newRow("the smallest") << "1" << 1;
    QTest::newRow("a quarter above it") << "1.25" << 1;
    QTest::newRow("rounds up to the smallest") << "0.75" << 1;
    QTest::newRow("half rounds to none") << "0.5" << 0;
    QTest::newRow("half to the even below") << "10.5" << 10;
    QTest::newRow("half to the even above") << "11.5" << 12;
    QTest::newRow("blanks and full-width digits") << " １２ " << 12;
    QTest::newRow("rounds up to 1000") << "999.75" << 1000;
    QTest::newRow("1000") << "1000" << 1000;
    QTest::newRow("between 1000 and the largest") << "1200.5" << 1200;
    QTest::newRow("the largest") << "1638" << 1638;
    QTest::newRow("a quarter beyond the largest") << "1638.25" << 1638;
    QTest::newRow("half beyond rounds to the largest") << "1638.5" << 1638;
    QTest::newRow("beyond the largest") << "1638.75" << 0;
    QTest::newRow("the largest 16-bit number") << "32767" << 0;
    QTest::newRow("far beyond") << "107374183" << 0;
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("negative") << "-12" << 0;
    QTest::newRow("an exponent") << "1e3" << 0;
    QTest::newRow("no number") << "大" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestPrintFont::sizeOnScreenAndInPrint()
{
    QFETCH(QString, size);
    QFETCH(int, points);
    QCOMPARE(WholePointSize(size).value_or(0), points);

    CompanySettings settings = liveSettings();
    settings.cfg自社名 = QStringLiteral("オヴレルタ商会");
    settings.fonts[kFont自社名] = {QStringLiteral("ＭＳ Ｐ明朝"), size, QStringLiteral("False"), QStringLiteral("False"),
                                QStringLiteral("False"), QStringLiteral("False"), QStringLiteral("0")};
    setLiveSettings(settings);

    // A size that is not taken leaves the label's own.
    auto* label = m_started->find<QLabel>("lbl自社名");
    QFont own = label->font();
    own.setPointSize(9);
    label->setFont(own);
    m_started->window->Clear見積書(false);
    QCOMPARE(label->font().pointSize(), points ? points : 9);

    // ... and the layout's own 14 points on paper.
    const ReportDocument doc = Rpt見積書A4L(QuotationFixture::prnData(1), QuotationFixture::sheet(1),
                                            QuotationPrintSettings::from(liveSettings()))
                                   .run();
    const QVector<const ReportItem*> company = doc.pages.at(0).named(QStringLiteral("txt自社名"));
    QCOMPARE(company.size(), 1);
    QCOMPARE(company.first()->font.twentieths, (points ? points : 14) * 20);

    // A cover block: the font dialog opens at the size, or at its own default
    // (0); the page prints it, or the field's own 12 points.
    ScriptedFontDialog fonts;
    fonts.expectCancel();
    registerCoverWindows();
    QTest::mouseClick(m_started->find<QPushButton>("cmd表紙編集"), Qt::LeftButton);
    auto& cover = WindowRegistry::instance<Frm表紙>();
    arr表紙文字[3].文字 = QStringLiteral("御見積書");
    arr表紙文字[3].サイズ = size;
    QTest::mouseClick(control<QPushButton>(&cover, QStringLiteral("cmdFont3")), Qt::LeftButton);
    QCOMPARE(fonts.shown().size(), 1);
    QCOMPARE(fonts.shown().first().preset.pointSize, qreal(points));
    const ReportDocument sheet = Rpt見積表紙(arr表紙文字).run();
    const QVector<const ReportItem*> block = sheet.pages.at(0).named(Rpt見積表紙::fieldNames()[3]);
    QCOMPARE(block.size(), 1);
    QCOMPARE(block.first()->font.twentieths, (points ? points : 12) * 20);
}

QTEST_MAIN(TestPrintFont)
#include "tst_printfont.moc"
