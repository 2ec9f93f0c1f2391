#include "platform/ui/PrinterDialog.h"

#include <QApplication>
#include <QPrintDialog>

namespace {

class QtPrinterDialog final : public PrinterDialog
{
public:
    bool choose(QPrinter& printer, int pageCount) override
    {
        QPrintDialog dialog(&printer, QApplication::activeWindow());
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
