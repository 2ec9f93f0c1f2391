#include "platform/ui/ReportOutput.h"

#include "platform/ui/PrinterDialog.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/report/ReportRenderer.h"

#include <QAction>
#include <QApplication>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QtDebug>

#include <memory>

namespace {

// The pages the printer's range chooses; all of them when it chooses none.
ReportDocument pagesInRange(const ReportDocument& document, const QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange)
        return document;
    const QPageRanges ranges = printer.pageRanges();
    ReportDocument chosen = document;
    chosen.pages.clear();
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        if (ranges.contains(int(i) + 1))
            chosen.pages.append(document.pages.at(i));
    }
    return chosen;
}

// The preview's own print button.
QAction* printAction(const QPrintPreviewDialog& dialog)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

} // namespace

namespace ReportOutput {

void setUpPrinter(QPrinter& printer, const ReportDocument& document)
{
    // Paper and orientation are set one by one: a printer refuses a whole
    // layout whose margins lie inside its unprintable border, and would then
    // keep its own paper and orientation.
    printer.setPageSize(QPageSize(document.setup.paper));
    printer.setPageOrientation(document.setup.orientation);
    printer.setFullPage(true);
    printer.setDocName(document.title);
}

bool writePdf(const ReportDocument& document, const QString& path)
{
    QPdfWriter writer(path);
    writer.setResolution(1440);
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    writer.setPageLayout(document.setup.pageLayout());
    return ReportRenderer::paintDocument(writer, document);
}

void preview(const ReportDocument& document)
{
    auto* dialog = new QPrintPreviewDialog(WindowRegistry::dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(document.title);
    setUpPrinter(*dialog->printer(), document);
    auto pages = std::make_shared<const ReportDocument>(document);
    // The preview paints every page; should its print button not be found,
    // its own printing paints through here with the range its dialog chose.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [pages](QPrinter* printer) {
        if (!ReportRenderer::paintDocument(*printer, pagesInRange(*pages, *printer)))
            qWarning("the report could not be painted on the printer");
    });
    // Printing from the preview goes through the program's printer dialog,
    // whose pages box takes every range it offers; a printed report closes it.
    if (QAction* print = printAction(*dialog)) {
        QObject::disconnect(print, nullptr, dialog, nullptr);
        QObject::connect(print, &QAction::triggered, dialog, [dialog, pages] {
            if (ReportOutput::print(*pages) == PrintResult::Printed)
                dialog->close();
        });
    }
    // Modeless: the window it was opened from stays usable while it is open.
    dialog->setModal(false);
    dialog->show();
}

PrintResult print(const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    if (!printerDialog().choose(printer, int(document.pages.size())))
        return PrintResult::Cancelled;
    // The dialog may have changed the paper; the report is laid out for its own.
    setUpPrinter(printer, document);
    const ReportDocument chosen = pagesInRange(document, printer);
    // A printer given no page would still put out one blank sheet.
    if (chosen.pages.isEmpty()) {
        qWarning("no page of the report lies in the chosen range");
        return PrintResult::Failed;
    }
    if (!ReportRenderer::paintDocument(printer, chosen)) {
        qWarning("the report could not be printed");
        return PrintResult::Failed;
    }
    return PrintResult::Printed;
}

} // namespace ReportOutput
