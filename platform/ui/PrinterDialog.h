#pragma once

class QPrinter;

// Where the user chooses a printer before a report prints: the print dialog in
// the program, a script in tests.
class PrinterDialog
{
public:
    virtual ~PrinterDialog() = default;
    // Lets the user set up `printer` for a report of `pageCount` pages; false
    // when the dialog was cancelled.
    [[nodiscard]] virtual bool choose(QPrinter& printer, int pageCount) = 0;
};

PrinterDialog& printerDialog();
// Installs another dialog (tests); nullptr restores the real one. Not owned.
void setPrinterDialog(PrinterDialog* dialog);
