#pragma once

#include "platform/report/ReportDocument.h"

class QPagedPaintDevice;
class QPainter;

// Paints composed pages. One unit is one twip: on a 1440-dpi device (the PDF
// writer) nothing is scaled; a printer of another resolution gets a scaled painter.
namespace ReportRenderer {

// Paints one page; the painter's origin must be the paper's top-left corner.
void paintPage(QPainter& painter, const ReportPage& page);

// Paints every page onto a device whose layout is already set; false when the
// device could not be painted on (a printer that failed to start, say).
[[nodiscard]] bool paintDocument(QPagedPaintDevice& device, const ReportDocument& document);

} // namespace ReportRenderer
