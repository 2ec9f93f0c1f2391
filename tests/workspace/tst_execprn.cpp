#include "platform/ui/JapaneseEnvironment.h"
#include "tests/report/PdfText.h"
#include "tests/support/QuotationFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/ScriptedPrinterDialog.h"
#include "workspace/ExecPrn.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace QuotationFixture;

class TestExecPrn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewAsksNothing();
    void printingAsksFirst_data();
    void printingAsksFirst();
};

void TestExecPrn::initTestCase()
{
    installJapaneseEnvironment(*qApp);
}

void TestExecPrn::previewAsksNothing()
{
    ScriptedPresenter boxes;
    ScriptedPrinterDialog printers;
    QCOMPARE(ExecPrn(true, true, prnData(0), sheet(19)), PrnOutcome::Previewed);
    QTRY_VERIFY(openPreview());
    QCOMPARE(boxes.shown().size(), 0);
    QCOMPARE(printers.asked, 0);
    QCOMPARE(openPreview()->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    auto* pages = openPreview()->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QTRY_COMPARE(pages->pageCount(), 2);
    openPreview()->close();
    QTRY_VERIFY(!openPreview());
}

void TestExecPrn::printingAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("choosePrinter");
    QTest::addColumn<bool>("printDate");
    QTest::addColumn<PrnOutcome>("outcome");
    QTest::newRow("No prints nothing") << false << true << true << PrnOutcome::Declined;
    QTest::newRow("Yes, printer dialog cancelled") << true << false << true << PrnOutcome::Cancelled;
    QTest::newRow("Yes, printed") << true << true << true << PrnOutcome::Printed;
    QTest::newRow("Yes, printed without the date") << true << true << false << PrnOutcome::Printed;
}

void TestExecPrn::printingAsksFirst()
{
    QFETCH(bool, yes);
    QFETCH(bool, choosePrinter);
    QFETCH(bool, printDate);
    QFETCH(PrnOutcome, outcome);

    QTemporaryDir dir;
    ScriptedPresenter boxes;
    boxes.expect(yes);
    ScriptedPrinterDialog printers;
    if (choosePrinter)
        printers.pdfPath = dir.filePath(QStringLiteral("printed.pdf"));

    // The line count comes from the lines, whatever the record held before.
    PrnData stale = prnData(3);
    QCOMPARE(ExecPrn(false, printDate, stale, sheet(19)), outcome);

    QCOMPARE(boxes.shown().size(), 1);
    QCOMPARE(boxes.unexpected(), 0);
    QCOMPARE(boxes.last().title, QStringLiteral("印刷の確認"));
    QCOMPARE(boxes.last().text, QStringLiteral("見積書を印刷します。よろしいですか"));
    QCOMPARE(boxes.last().buttons, MessageButtons::YesNo);
    QVERIFY(!boxes.last().defaultYes);
    QCOMPARE(printers.asked, yes ? 1 : 0);
    QCOMPARE(printers.pages, yes ? 2 : 0);

    const QVector<PdfText::Page> pages = PdfText::pages(dir.filePath(QStringLiteral("printed.pdf")));
    QCOMPARE(pages.size(), outcome == PrnOutcome::Printed ? 2 : 0);
    if (!pages.isEmpty()) {
        QVERIFY(PdfText::find(pages.at(1), QStringLiteral("品名19")));
        QCOMPARE(PdfText::find(pages.at(0), QStringLiteral("令和7年4月1日")) != nullptr, printDate);
    }
    QVERIFY(!openPreview());
}

QTEST_MAIN(TestExecPrn)
#include "tst_execprn.moc"
