#include "platform/ui/JapaneseEnvironment.h"
#include "tests/report/PdfText.h"
#include "tests/support/QuotationFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/ScriptedPrinterDialog.h"
#include "tests/support/WindowSteps.h"
#include "workspace/ExecPrn.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

using namespace QuotationFixture;

namespace {

// Ticks the pages box of the real printer dialog and types `pages` into it.
// The box is offered for the print server's printers; PDF has none here.
void typePages(QPrintDialog* dialog, const QString& pages)
{
    auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    button->setEnabled(true);
    text->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    text->setFocus();
    text->selectAll();
    QTest::keyClicks(text, pages);
}

QPushButton* dialogButton(QPrintDialog* dialog, QDialogButtonBox::StandardButton which)
{
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

} // namespace

class TestExecPrn : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void previewAsksNothing();
    void printingAsksFirst_data();
    void printingAsksFirst();
    void previewPrintsThroughThePrinterDialog_data();
    void previewPrintsThroughThePrinterDialog();
    void printerDialogTakesEveryRangeForm_data();
    void printerDialogTakesEveryRangeForm();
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

// Printing from the preview goes through the printer dialog and closes the
// preview; a range that names none of its pages puts out no sheet and leaves
// the preview open.
void TestExecPrn::previewPrintsThroughThePrinterDialog_data()
{
    QTest::addColumn<QString>("ranges"); // empty: every page
    QTest::addColumn<bool>("printed");
    QTest::newRow("every page") << "" << true;
    QTest::newRow("past the last page") << "3" << false;
}

void TestExecPrn::previewPrintsThroughThePrinterDialog()
{
    QFETCH(QString, ranges);
    QFETCH(bool, printed);
    QTemporaryDir dir;
    ScriptedPrinterDialog printers;
    printers.pdfPath = dir.filePath(QStringLiteral("from-preview.pdf"));
    printers.ranges = QPageRanges::fromString(ranges);
    QCOMPARE(ExecPrn(true, true, prnData(0), sheet(19)), PrnOutcome::Previewed);
    QTRY_VERIFY(openPreview());
    QAction* print = nullptr;
    for (QAction* action : openPreview()->findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            print = action;
    QVERIFY(print);
    if (!printed)
        QTest::ignoreMessage(QtWarningMsg, "no page of the report lies in the chosen range");
    print->trigger();
    QCOMPARE(printers.asked, 1);
    QCOMPARE(printers.pages, 2);
    QCOMPARE(QFileInfo(printers.pdfPath).size() > 0, printed);
    if (!printed) {
        QVERIFY(openPreview());
        openPreview()->close();
    }
    QTRY_VERIFY(!openPreview());
}

// The real dialog, left with OK: a range typed in the pages box, or given by
// from and to, reaches the printer. A range that names no page of the report,
// or cannot be read, is told in Japanese and the dialog stays open to correct
// it; a range naming a page beside missing ones prints the pages there are.
void TestExecPrn::printerDialogTakesEveryRangeForm_data()
{
    QTest::addColumn<QString>("pages"); // empty: from 2 to 3
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("told"); // empty: taken
    QTest::newRow("from and to") << "" << "2-3" << "";
    QTest::newRow("one page") << "1" << "1" << "";
    QTest::newRow("a range") << "1-2" << "1-2" << "";
    QTest::newRow("pages and ranges") << "1,3" << "1,3" << "";
    QTest::newRow("a range reaching past the end") << "3-5" << "3-5" << "";
    QTest::newRow("past the last page") << "4" << ""
                                        << "ページ指定「4」のページはありません。\n印刷できるのは 1 から 3 ページまでです。";
    QTest::newRow("a range past the last page")
        << "4-9" << "" << "ページ指定「4-9」のページはありません。\n印刷できるのは 1 から 3 ページまでです。";
    QTest::newRow("page 0") << "0" << "" << "ページ指定「0」を読み取れません。";
    QTest::newRow("not a range") << "a-b" << "" << "ページ指定「a-b」を読み取れません。";
}

void TestExecPrn::printerDialogTakesEveryRangeForm()
{
    QFETCH(QString, pages);
    QFETCH(QString, ranges);
    QFETCH(QString, told);
    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    ScriptedPresenter boxes;
    if (!told.isEmpty())
        boxes.expect(true);
    onNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
        QCOMPARE(dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"))->text(),
                 QStringLiteral("ページ指定"));
        QCOMPARE(dialog->findChild<QGroupBox*>(QStringLiteral("duplex"))->title(), QStringLiteral("両面印刷"));
        QCOMPARE(dialog->findChild<QRadioButton*>(QStringLiteral("duplexLong"))->text(), QStringLiteral("長辺とじ"));
        if (pages.isEmpty()) {
            dialog->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
            dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
            dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
        } else {
            typePages(dialog, pages);
        }
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        if (told.isEmpty())
            return;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))->selectedText(), pages);
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QCOMPARE(printerDialog().choose(printer, 3), told.isEmpty());
    QCOMPARE(boxes.shown().size(), told.isEmpty() ? 0 : 1);
    if (told.isEmpty()) {
        QCOMPARE(printer.printRange(), QPrinter::PageRange);
        QCOMPARE(printer.pageRanges().toString(), ranges);
    } else {
        QVERIFY2(boxes.last().text.startsWith(told), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("ページ指定"));
        QCOMPARE(boxes.last().icon, MessageIcon::Exclamation);
        QCOMPARE(printer.printRange(), QPrinter::AllPages);
    }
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
