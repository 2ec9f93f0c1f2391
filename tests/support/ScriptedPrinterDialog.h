#pragma once

#include "platform/ui/PrinterDialog.h"

#include <QAction>
#include <QApplication>
#include <QPageRanges>
#include <QPrintPreviewDialog>
#include <QPrinter>

// Answers the printer dialog: cancel (no PDF path), or print to a PDF file,
// the pages of `ranges` when it names any, or choose a printer that will not
// start (`brokenPrinter`: the PDF printer given no file, as a print service
// that cannot open its spool file).
class ScriptedPrinterDialog final : public PrinterDialog
{
public:
    ScriptedPrinterDialog() { setPrinterDialog(this); }
    ~ScriptedPrinterDialog() override { setPrinterDialog(nullptr); }
    ScriptedPrinterDialog(const ScriptedPrinterDialog&) = delete;
    ScriptedPrinterDialog& operator=(const ScriptedPrinterDialog&) = delete;

    bool choose(QPrinter& printer, int pageCount) override
    {
        ++asked;
        pages = pageCount;
        if (brokenPrinter) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            return true;
        }
        if (pdfPath.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        if (!ranges.isEmpty()) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setPageRanges(ranges);
        }
        return true;
    }

    int asked = 0;
    int pages = 0;
    QString pdfPath;
    QPageRanges ranges;
    bool brokenPrinter = false;
};

// The print preview on screen, if one is open.
inline QPrintPreviewDialog* openPreview()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// The preview's own print button.
inline QAction* previewPrintAction(const QPrintPreviewDialog* preview)
{
    for (QAction* action : preview->findChildren<QAction*>())
        if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print"))
            return action;
    return nullptr;
}
