/*
 * Times a quotation cover sheet going from its filled text blocks to a written PDF. The blocks are
 * set up once, outside the loop. Each run then produces the report and writes its page over the
 * same file in a temporary folder.
 */
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/ReportOutput.h"
#include "printing/Rpt見積表紙.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

// A cover sheet with all eight blocks filled, from the design to a written PDF.
static void BM_CoverPdf(benchmark::State& state)
{
    // The static initializer makes installJapaneseEnvironment run only once per process, even when
    // the benchmark function runs again.
    static const bool fontsMapped = (installJapaneseEnvironment(*qApp), true);
    Q_UNUSED(fontsMapped);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("表紙.pdf"));
    std::array<表紙文字情報, 9> blocks;
    const QString fonts[] = {QStringLiteral("ＭＳゴシック"), QStringLiteral("ＭＳ Ｐ明朝")};
    for (int k = 0; k < CoverSheet::kBlocks; ++k) {
        表紙文字情報& b = blocks[k];
        // Blocks 6 and up get a three-line address with CRLF breaks, and the rest get a numbered
        // title.
        b.文字 = k >= 6 ? QStringLiteral("〒100-0001\r\n東京都千代田区千代田1-1\r\nTEL 03-0000-0000")
                       : QStringLiteral("株式会社オヴレルタ商会 御見積書 %1").arg(k);
        b.フォント = fonts[k % 2];
        // Sizes grow with the block index: k = 0 gives 14 and k = 7 gives 28.
        b.サイズ = 14 + 2 * k;
        b.太字 = k % 2 ? QStringLiteral("True") : QStringLiteral("False");
        b.斜体 = b.下線 = b.取り消し線 = QStringLiteral("False");
        b.カラー値 = 0;
        b.位置 = QStringLiteral("中央");
        b.印字top = CoverSheet::印字topOf(CoverSheet::kDefaultTops[k]);
    }
    for (auto _ : state) {
        const ReportDocument doc = Rpt見積表紙(blocks).run();
        // The check fails if the report has any page count other than one or if writing fails. The
        // break then ends the runs at once.
        if (doc.pages.size() != 1 || !ReportOutput::writePdf(doc, path)) {
            state.SkipWithError("the cover sheet did not print to one page");
            break;
        }
    }
}
BENCHMARK(BM_CoverPdf)->Unit(benchmark::kMillisecond);
