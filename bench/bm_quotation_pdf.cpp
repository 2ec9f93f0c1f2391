/*
 * Times printing a 100-line quotation to a PDF file, from counting lines through A4 layout to
 * writing the file, and requires four pages.
 */
#include "platform/ui/ReportOutput.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "printing/GetLineNum見積明細.h"
#include "printing/Rpt見積書A4L.h"
#include "tests/support/QuotationFixture.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A full sheet from the lines to a written PDF: count, layout, rendering and
// font embedding, as one print to file does.
static void BM_QuotationPdf100Lines(benchmark::State& state)
{
    // The comma expression runs installJapaneseEnvironment once per process; *qApp needs a
    // QApplication already constructed.
    static const bool fontsMapped = (installJapaneseEnvironment(*qApp), true);
    Q_UNUSED(fontsMapped);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("見積書.pdf"));
    const QVector<QuotationLine> lines = QuotationFixture::sheet(100);
    const QuotationPrintSettings settings = QuotationFixture::settings();
    for (auto _ : state) {
        PrnData data = QuotationFixture::prnData(0);
        data.明細行数 = GetLineNum見積明細(lines);
        const ReportDocument doc = Rpt見積書A4L(data, lines, settings).run();
        // A wrong page count or failed write skips the run and leaves the loop. Each iteration
        // overwrites the same file.
        if (doc.pages.size() != 4 || !ReportOutput::writePdf(doc, path)) {
            state.SkipWithError("the quotation did not print to 4 pages");
            break;
        }
    }
}
BENCHMARK(BM_QuotationPdf100Lines)->Unit(benchmark::kMillisecond);
