#pragma once

#include "platform/report/ReportDocument.h"

#include <QString>

class QPrinter;

// How a laid-out report leaves the program.
namespace ReportOutput {

// What became of an output: done, or what failed and what the user can do,
// in the words of the box that tells it.
struct OutputResult
{
    QString failure; // empty when the output was done
    explicit operator bool() const { return failure.isEmpty(); }
};

// Writes the pages as a PDF file with the fonts embedded. The file is written
// beside `path` and takes its place only once written whole, so a failed
// write leaves what stood there and no cut file.
[[nodiscard]] OutputResult writePdf(const ReportDocument& document, const QString& path);

// Opens the print preview window over the pages and returns at once; the user
// may print from it. The window keeps its own copy of the pages.
void preview(const ReportDocument& document);

// Gives a printer the report's paper and orientation and has it paint from
// the paper's corner, because the pages already carry the report's margins.
void setUpPrinter(QPrinter& printer, const ReportDocument& document);

enum class PrintResult { Printed, Cancelled, Failed };

// Prints after the printer dialog; a cancelled dialog prints nothing. A print
// that fails is told, naming the printer or the file and what to do.
PrintResult print(const ReportDocument& document);

} // namespace ReportOutput
