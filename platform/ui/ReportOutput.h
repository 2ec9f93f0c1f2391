#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPrinter;

// How a laid-out report leaves the program.
namespace ReportOutput {

// Writes the pages as a PDF file with the fonts embedded; false when the file
// could not be written.
[[nodiscard]] bool writePdf(const ReportDocument& document, const QString& path);

// Opens the print preview window over the pages and returns at once; the user
// may print from it. The window keeps its own copy of the pages.
void preview(const ReportDocument& document);

// Gives a printer the report's paper and orientation and has it paint from
// the paper's corner, because the pages already carry the report's margins.
void setUpPrinter(QPrinter& printer, const ReportDocument& document);

enum class PrintResult { Printed, Cancelled, Failed };

// Prints after the printer dialog; a cancelled dialog prints nothing.
PrintResult print(const ReportDocument& document);

} // namespace ReportOutput
