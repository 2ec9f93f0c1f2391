#include "platform/ui/PrinterDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

namespace {

// Qt's dialog hands what is typed in its pages box to the print server, then
// finds the printer's own range empty and refuses every range. The range is
// taken here instead and given to the printer once the dialog has set it up.
class PagesPrintDialog final : public QPrintDialog
{
public:
    using QPrintDialog::QPrintDialog;

    void accept() override
    {
        auto* pages = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* pagesText = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        auto* all = findChild<QRadioButton*>(QStringLiteral("printAll"));
        const QPageRanges ranges =
            pages && pagesText && all && pages->isChecked() ? QPageRanges::fromString(pagesText->text()) : QPageRanges();
        if (ranges.isEmpty()) {
            QPrintDialog::accept();
            return;
        }
        all->setChecked(true);
        QPrintDialog::accept();
        if (result() == QDialog::Accepted) {
            printer()->setPrintRange(QPrinter::PageRange);
            printer()->setPageRanges(ranges);
        }
        pages->setChecked(true);
    }
};

class QtPrinterDialog final : public PrinterDialog
{
public:
    bool choose(QPrinter& printer, int pageCount) override
    {
        PagesPrintDialog dialog(&printer, QApplication::activeWindow());
        dialog.setMinMax(1, qMax(1, pageCount));
        return dialog.exec() == QDialog::Accepted;
    }
};

PrinterDialog* g_installed = nullptr;

} // namespace

PrinterDialog& printerDialog()
{
    static QtPrinterDialog real;
    return g_installed ? *g_installed : real;
}

void setPrinterDialog(PrinterDialog* dialog)
{
    g_installed = dialog;
}
