/*
 * Builds the quotation pages and either previews them at once or prints them after the user's
 * confirmation, turning the printer's answer into a PrnOutcome; declining returns before any page
 * is built.
 */
#include "workspace/ExecPrn.h"

#include "core/MsgDisp.h"
#include "platform/ui/ReportOutput.h"
#include "printing/QuotationPages.h"

PrnOutcome ExecPrn(bool preview, bool printDate, PrnData data, const QVector<QuotationLine>& lines)
{
    if (!preview && !MsgDisp(Msg::印刷::確認, QStringLiteral("見積書")))
        return PrnOutcome::Declined;

    const ReportDocument document = QuotationPages(printDate, std::move(data), lines);
    if (preview) {
        ReportOutput::preview(document);
        return PrnOutcome::Previewed;
    }
    // Printed and Cancelled map directly; Failed, or any other value, falls through to the final
    // Failed return.
    switch (ReportOutput::print(document)) {
    case ReportOutput::PrintResult::Printed:
        return PrnOutcome::Printed;
    case ReportOutput::PrintResult::Cancelled:
        return PrnOutcome::Cancelled;
    case ReportOutput::PrintResult::Failed:
        break;
    }
    return PrnOutcome::Failed;
}
