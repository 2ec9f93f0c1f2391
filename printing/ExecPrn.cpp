/*
 * Composes the quotation and either previews it or, once the user confirms, prints it, turning the
 * output's result into a PrnOutcome.
 */
#include "printing/ExecPrn.h"

#include "core/MsgDisp.h"
#include "platform/report/ReportOutput.h"
#include "printing/GetLineNum見積明細.h"
#include "printing/Rpt見積書A4L.h"

PrnOutcome ExecPrn(bool preview, bool printDate, PrnData data, const QVector<見積明細行>& lines)
{
    // A preview is never confirmed; a declined print composes nothing.
    if (!preview && !MsgDisp(QStringLiteral("印刷"), QStringLiteral("確認"), QStringLiteral("見積書")))
        return PrnOutcome::Declined;

    if (!printDate)
        data.日付.clear();
    data.明細行数 = GetLineNum見積明細(lines);
    const ReportDocument document = Rpt見積書A4L(data, lines).run();
    if (preview) {
        ReportOutput::preview(document);
        return PrnOutcome::Previewed;
    }
    switch (ReportOutput::print(document)) {
    case ReportOutput::PrintResult::Printed:
        return PrnOutcome::Printed;
    case ReportOutput::PrintResult::Cancelled:
        return PrnOutcome::Cancelled;
    // A failed print leaves the switch and ends on the shared Failed return.
    case ReportOutput::PrintResult::Failed:
        break;
    }
    return PrnOutcome::Failed;
}
