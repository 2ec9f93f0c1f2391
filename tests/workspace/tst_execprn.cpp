/*
 * Tests quotation printing: ExecPrn either opens a preview or asks for confirmation and prints,
 * and each test checks the boxes shown, the printer choices made and the PDF written.
 * ScriptedPresenter queues answers with expect and records every box shown, while
 * ScriptedPrinterDialog counts how often a printer is asked for and says where its PDF goes. The
 * anonymous-namespace helpers shape the environment: FullDisk caps file size through RLIMIT_FSIZE,
 * TemporaryFolder redirects TMPDIR, and Route and Fault name the entry points and failures that
 * the last test combines. Preview checks use QTRY macros and close the preview before the test
 * ends.
 */
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/ReportOutput.h"
#include "printing/Rpt見積表紙.h"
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

#include <sys/resource.h>

#include <csignal>
#include <optional>

using namespace QuotationFixture;

namespace {

// Ticks the pages box of the real printer dialog and types `pages` into it.
// The box is offered for the print server's printers; PDF has none here.
void typePages(QPrintDialog* dialog, const QString& pages)
{
    // These object names are those of the widgets inside Qt's own print dialog form.
    auto* button = dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
    auto* text = dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
    // Enabled by hand because the box is disabled for PDF output, and a click on a disabled button
    // does nothing.
    button->setEnabled(true);
    text->setEnabled(true);
    QTest::mouseClick(button, Qt::LeftButton);
    text->setFocus();
    // Selecting first makes the typed text replace what the box held instead of being added to it.
    text->selectAll();
    QTest::keyClicks(text, pages);
}

QPushButton* dialogButton(QPrintDialog* dialog, QDialogButtonBox::StandardButton which)
{
    // Takes the dialog's first button box, from which Ok and Cancel are pressed like a user would.
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

// A disk that fills after `bytes`: a write past them fails, as on a full disk.
class FullDisk
{
public:
    // SIGXFSZ is ignored so that a write over the limit fails with an error instead of ending the
    // test process; the previous handler is kept to be put back.
    explicit FullDisk(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN))
    {
        // Only the soft limit is lowered and the hard limit stays, which is what lets the
        // destructor raise it again.
        getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit small = m_limit;
        small.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk()
    {
        // The limit is restored before the handler, so no write in between can exceed it under the
        // old handler.
        setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int);
};

// The temporary folder set to `path` while it lives.
class TemporaryFolder
{
public:
    // On Unix, Qt's temporary path is read from TMPDIR, so code asking for the temporary folder
    // gets `path` while this object lives.
    explicit TemporaryFolder(const QString& path) : m_old(qgetenv("TMPDIR")) { qputenv("TMPDIR", path.toLocal8Bit()); }
    ~TemporaryFolder() { qputenv("TMPDIR", m_old); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

private:
    QByteArray m_old;
};

// Where printing starts: ExecPrn from the panel, the quotation preview's print action, or the
// cover sheet preview's.
enum class Route { Panel, Preview, Cover };
// Each failure failedOutputIsTold provokes; the two printer faults set brokenPrinter, and the last
// one also makes TMPDIR point at a file.
enum class Fault { NoFolder, FolderIsFile, DiskFull, Printer, PrinterWithoutTemporaryFolder };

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
    void failedOutputIsTold_data();
    void failedOutputIsTold();
};

void TestExecPrn::initTestCase()
{
    // Installed once so dialogs and messages show Japanese text, which the label and message
    // checks rely on.
    installJapaneseEnvironment(*qApp);
}

void TestExecPrn::previewAsksNothing()
{
    ScriptedPresenter boxes;
    ScriptedPrinterDialog printers;
    // In preview mode ExecPrn returns Previewed without a box or printer choice, and the sheet
    // from sheet(19) fills the two pages checked below.
    QCOMPARE(ExecPrn(true, true, prnData(0), sheet(19)), PrnOutcome::Previewed);
    QTRY_VERIFY(openPreview());
    QCOMPARE(boxes.shown().size(), 0);
    QCOMPARE(printers.asked, 0);
    QCOMPARE(openPreview()->printer()->pageLayout().orientation(), QPageLayout::Landscape);
    auto* pages = openPreview()->findChild<QPrintPreviewWidget*>();
    QVERIFY(pages);
    QTRY_COMPARE(pages->pageCount(), 2);
    // Closed here so that a leftover preview cannot satisfy openPreview() in a later test.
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
    // Page 3 lies past the two-page report, so no sheet comes out and one box is expected.
    QTest::newRow("past the last page") << "3" << false;
}

void TestExecPrn::previewPrintsThroughThePrinterDialog()
{
    QFETCH(QString, ranges);
    QFETCH(bool, printed);
    QTemporaryDir dir;
    ScriptedPrinterDialog printers;
    printers.pdfPath = dir.filePath(QStringLiteral("from-preview.pdf"));
    // An empty string gives an empty QPageRanges, which this row treats as every page.
    printers.ranges = QPageRanges::fromString(ranges);
    QCOMPARE(ExecPrn(true, true, prnData(0), sheet(19)), PrnOutcome::Previewed);
    QTRY_VERIFY(openPreview());
    QAction* print = previewPrintAction(openPreview());
    QVERIFY(print);
    // Created after the preview opens, so only boxes raised by the print action are counted; one
    // Yes is queued for the range that misses every page.
    ScriptedPresenter boxes;
    if (!printed)
        boxes.expect(true);
    print->trigger();
    QCOMPARE(printers.asked, 1);
    // The dialog is told the report has 2 pages whatever range was picked.
    QCOMPARE(printers.pages, 2);
    // A non-empty file proves a sheet was put out, because QFileInfo gives size 0 for a file that
    // does not exist.
    QCOMPARE(QFileInfo(printers.pdfPath).size() > 0, printed);
    QCOMPARE(boxes.shown().size(), printed ? 0 : 1);
    if (!printed)
        QVERIFY2(boxes.last().text.startsWith(QStringLiteral("選んだページ範囲に、この帳票のページがありません。")),
                 qPrintable(boxes.last().text));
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
    // A range starting at page 3 but reaching 5 is kept as typed, and the page that exists is
    // printed.
    QTest::newRow("a range reaching past the end") << "3-5" << "3-5" << "";
    // Page 4 is past the 3 pages passed to choose below, so the message names the range and the
    // printable pages 1 to 3.
    QTest::newRow("past the last page") << "4" << ""
                                        << "ページ指定「4」のページはありません。\n印刷できるのは 1 から 3 ページまでです。";
    QTest::newRow("a range past the last page")
        << "4-9" << "" << "ページ指定「4-9」のページはありません。\n印刷できるのは 1 から 3 ページまでです。";
    // Page 0 cannot be read as a page number at all, so it gets the unreadable message instead of
    // the missing-page one.
    QTest::newRow("page 0") << "0" << "" << "ページ指定「0」を読み取れません。";
    QTest::newRow("not a range") << "a-b" << "" << "ページ指定「a-b」を読み取れません。";
}

void TestExecPrn::printerDialogTakesEveryRangeForm()
{
    QFETCH(QString, pages);
    QFETCH(QString, ranges);
    QFETCH(QString, told);
    QTemporaryDir dir;
    // A real QPrinter writing PDF, handed to the real dialog that the lambda below drives.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("range.pdf")));
    ScriptedPresenter boxes;
    if (!told.isEmpty())
        boxes.expect(true);
    // The lambda runs on the next QPrintDialog to appear, which is the one choose opens below.
    onNextDialog<QPrintDialog>([&](QPrintDialog* dialog) {
        QCOMPARE(dialog->findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"))->text(),
                 QStringLiteral("ページ指定"));
        QCOMPARE(dialog->findChild<QGroupBox*>(QStringLiteral("duplex"))->title(), QStringLiteral("両面印刷"));
        QCOMPARE(dialog->findChild<QRadioButton*>(QStringLiteral("duplexLong"))->text(), QStringLiteral("長辺とじ"));
        if (pages.isEmpty()) {
            // The from/to form: ticking printRange with 2 and 3 in the spin boxes makes the
            // printer hold the range 2-3.
            dialog->findChild<QRadioButton*>(QStringLiteral("printRange"))->setChecked(true);
            dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
            dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
        } else {
            typePages(dialog, pages);
        }
        // After OK a rejected range leaves the dialog open, so the lambda checks that the typed
        // text is selected for correction and then cancels.
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        if (told.isEmpty())
            return;
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))->selectedText(), pages);
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    // choose is told the report has 3 pages, and it returns true only when a range was taken, not
    // after Cancel.
    QCOMPARE(printerDialog().choose(printer, 3), told.isEmpty());
    QCOMPARE(boxes.shown().size(), told.isEmpty() ? 0 : 1);
    if (told.isEmpty()) {
        QCOMPARE(printer.printRange(), QPrinter::PageRange);
        QCOMPARE(printer.pageRanges().toString(), ranges);
    } else {
        QVERIFY2(boxes.last().text.startsWith(told), qPrintable(boxes.last().text));
        QCOMPARE(boxes.last().title, QStringLiteral("ページ指定"));
        QCOMPARE(boxes.last().icon, MessageIcon::Exclamation);
        // After a rejected range and Cancel the printer still prints all pages, so the bad range
        // never reaches it.
        QCOMPARE(printer.printRange(), QPrinter::AllPages);
    }
}

void TestExecPrn::printingAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("choosePrinter");
    QTest::addColumn<bool>("printDate");
    QTest::addColumn<PrnOutcome>("outcome");
    // No at the confirmation returns Declined and no printer is asked for.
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
    // With pdfPath left empty the printer choice is cancelled, which the second row expects as
    // Cancelled.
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
    // The confirmation defaults to No, so pressing Enter alone does not print.
    QVERIFY(!boxes.last().defaultYes);
    QCOMPARE(printers.asked, yes ? 1 : 0);
    QCOMPARE(printers.pages, yes ? 2 : 0);

    // A missing file reads as no pages, which covers the Declined and Cancelled rows.
    const QVector<PdfText::Page> pages = PdfText::pages(dir.filePath(QStringLiteral("printed.pdf")));
    QCOMPARE(pages.size(), outcome == PrnOutcome::Printed ? 2 : 0);
    if (!pages.isEmpty()) {
        // The text 品名19 must appear on the second page.
        QVERIFY(PdfText::find(pages.at(1), QStringLiteral("品名19")));
        // 令和7年4月1日 appears on the first page only when printDate is set.
        QCOMPARE(PdfText::find(pages.at(0), QStringLiteral("令和7年4月1日")) != nullptr, printDate);
    }
    QVERIFY(!openPreview());
}

// An output that fails, from the panel's 印刷, the quotation preview's print
// button or the cover sheet preview's, is told in a box naming the file or
// the printer and what to do; the preview stays open to try again, and a PDF
// file is never left cut: what stood at its place stays, and nothing else is left.
void TestExecPrn::failedOutputIsTold_data()
{
    QTest::addColumn<Route>("route");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("told"); // %1 the PDF file, %2 its folder, %3 the temporary folder
    // Expected message openings; the placeholders are filled in the test once the folders are
    // known.
    const std::pair<Fault, const char16_t*> faults[] = {
        {Fault::NoFolder, u"PDFファイル「%1」を作れませんでした。\nフォルダ「%2」がないか、書き込めません。"},
        {Fault::FolderIsFile, u"PDFファイル「%1」を作れませんでした。\nフォルダ「%2」がないか、書き込めません。"},
        {Fault::DiskFull, u"PDFファイル「%1」を書き終えられませんでした。ファイルは書き換えていません。\n"
                          u"ディスクの空きが足りないかもしれません。"},
        {Fault::Printer, u"プリンタで印刷できませんでした。\nプリンタの電源と接続、印刷サービス(CUPS)が動いている"},
        {Fault::PrinterWithoutTemporaryFolder, u"プリンタで印刷できませんでした。\n一時フォルダ「%3」に印刷データを"
                                               u"書き込めません。"},
    };
    const std::pair<Route, const char*> routes[] = {
        {Route::Panel, "panel"}, {Route::Preview, "preview"}, {Route::Cover, "cover"}};
    // Each fault is paired with each route, giving 15 rows named "panel 1" to "cover 5" and
    // numbered in fault order.
    for (const auto& [route, where] : routes) {
        int row = 0;
        for (const auto& [fault, told] : faults)
            QTest::addRow("%s %d", where, ++row) << route << fault << QString::fromUtf16(told);
    }
}

void TestExecPrn::failedOutputIsTold()
{
    QFETCH(Route, route);
    QFETCH(Fault, fault);
    QFETCH(QString, told);

    QTemporaryDir dir;
    QString folder = dir.path();
    // A folder under the temporary directory that is never created.
    if (fault == Fault::NoFolder)
        folder = dir.filePath(QStringLiteral("なし"));
    if (fault == Fault::FolderIsFile) {
        // A plain file made where the folder should be, so the PDF path runs through a file.
        folder = dir.filePath(QStringLiteral("ファイル"));
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    ScriptedPrinterDialog printers;
    printers.pdfPath = folder + QStringLiteral("/見積書.pdf");
    printers.brokenPrinter = fault == Fault::Printer || fault == Fault::PrinterWithoutTemporaryFolder;
    const QByteArray earlier = "%PDF- the quotation printed before";
    // An earlier PDF is written first, so the test can show that a failed write leaves its bytes
    // untouched.
    if (fault == Fault::DiskFull) {
        QFile file(printers.pdfPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), earlier.size());
    }
    // A file where the temporary folder should be: no one can write in it.
    const QString temporary = dir.filePath(QStringLiteral("一時"));
    std::optional<TemporaryFolder> unwritable;
    if (fault == Fault::PrinterWithoutTemporaryFolder) {
        QFile file(temporary);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // TMPDIR now names a file, in which no file can be created.
        unwritable.emplace(temporary);
    }

    ScriptedPresenter boxes;
    // One Yes answers the error box; the panel route first shows the print confirmation, which
    // needs a second Yes.
    boxes.expect(true);
    if (route == Route::Panel)
        boxes.expect(true);
    std::optional<FullDisk> full;
    if (route == Route::Panel) {
        // The limit is set only after the files above are written, so those writes are not cut by
        // it.
        if (fault == Fault::DiskFull)
            full.emplace(1024);
        QCOMPARE(ExecPrn(false, true, prnData(0), sheet(19)), PrnOutcome::Failed);
    } else {
        if (route == Route::Preview) {
            QCOMPARE(ExecPrn(true, true, prnData(0), sheet(19)), PrnOutcome::Previewed);
        } else {
            // The cover sheet route: nine text blocks, only the first filled, run through Rpt見積表紙
            // and shown in a preview.
            std::array<表紙文字情報, 9> blocks{};
            blocks[0].文字 = QStringLiteral("御見積書");
            ReportOutput::preview(Rpt見積表紙(blocks).run());
        }
        QTRY_VERIFY(openPreview());
        QAction* print = previewPrintAction(openPreview());
        QVERIFY(print);
        // Set after the preview has opened, so building the preview is not limited.
        if (fault == Fault::DiskFull)
            full.emplace(1024);
        print->trigger();
    }
    // Both are undone before the checks, so reading files back and later tests run without the
    // size cap and with the old TMPDIR.
    full.reset();
    unwritable.reset();

    QCOMPARE(printers.asked, 1);
    QCOMPARE(boxes.unexpected(), 0);
    QCOMPARE(boxes.pending(), 0);
    QCOMPARE(boxes.last().title, QStringLiteral("エラー"));
    QCOMPARE(boxes.last().icon, MessageIcon::Critical);
    // The paths are inserted with native separators, in the form the message shows them.
    const QString text = QString(told)
                             .replace(QStringLiteral("%1"), QDir::toNativeSeparators(printers.pdfPath))
                             .replace(QStringLiteral("%2"), QDir::toNativeSeparators(folder))
                             .replace(QStringLiteral("%3"), QDir::toNativeSeparators(temporary));
    QVERIFY2(boxes.last().text.startsWith(text), qPrintable(boxes.last().text));
    QVERIFY2(boxes.last().text.contains(QStringLiteral("もう一度印刷してください。")), qPrintable(boxes.last().text));

    // Hidden files are listed too, so that any other file left in the folder is counted.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    if (fault == Fault::DiskFull) {
        // Only the earlier file remains, and its content must match it byte for byte.
        QCOMPARE(left, QStringList{QStringLiteral("見積書.pdf")});
        QFile file(printers.pdfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    } else {
        QVERIFY(!QFileInfo::exists(printers.pdfPath));
        // The files the test itself made; any further entry would be something the failed output
        // left behind.
        QStringList planted;
        if (fault == Fault::FolderIsFile)
            planted << QStringLiteral("ファイル");
        if (fault == Fault::PrinterWithoutTemporaryFolder)
            planted << QStringLiteral("一時");
        QCOMPARE(left, planted);
    }
    // The preview routes keep the preview open for another try, so it is closed here.
    if (route != Route::Panel) {
        QVERIFY(openPreview());
        openPreview()->close();
    }
    QTRY_VERIFY(!openPreview());
}

QTEST_MAIN(TestExecPrn)
#include "tst_execprn.moc"
