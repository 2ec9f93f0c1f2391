#include "platform/ui/ReportOutput.h"

#include "platform/message/MessagePresenter.h"
#include "platform/ui/PrinterDialog.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/report/ReportRenderer.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageRanges>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QtDebug>

#include <memory>

namespace {

// The pages the printer's range chooses; all of them when it chooses none.
ReportDocument pagesInRange(const ReportDocument& document, const QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange)
        return document;
    const QPageRanges ranges = printer.pageRanges();
    ReportDocument chosen = document;
    chosen.pages.clear();
    for (qsizetype i = 0; i < document.pages.size(); ++i) {
        if (ranges.contains(int(i) + 1))
            chosen.pages.append(document.pages.at(i));
    }
    return chosen;
}

// The preview's own print button.
QAction* printAction(const QPrintPreviewDialog& dialog)
{
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QAction* action : dialog.findChildren<QAction*>())
        if (action->text() == caption)
            return action;
    return nullptr;
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// The engine's own words go last, for whoever helps the user.
QString withCause(const QString& text, const QString& cause)
{
    return cause.isEmpty() ? text : text + QStringLiteral("\n\n") + cause;
}

// A printer that would not start. The print service spools the pages through
// a file in the temporary folder, so one that cannot be written there is named.
QString printerFailure(const QPrinter& printer)
{
    const QString name = printer.printerName().isEmpty() ? QStringLiteral("プリンタ")
                                                         : QStringLiteral("プリンタ「%1」").arg(printer.printerName());
    QString text = name + QStringLiteral("で印刷できませんでした。\n");
    if (QTemporaryFile spool; !spool.open())
        return text
            + QStringLiteral("一時フォルダ「%1」に印刷データを書き込めません。フォルダがあり、空きと書き込みの権限が"
                             "あることを確かめてから、もう一度印刷してください。")
                  .arg(nativePath(QDir::tempPath()));
    return text
        + QStringLiteral("プリンタの電源と接続、印刷サービス(CUPS)が動いていることを確かめてから、"
                         "もう一度印刷してください。");
}

void tell(const QString& failure)
{
    messagePresenter().present({QStringLiteral("エラー"), failure, MessageIcon::Critical, MessageButtons::Ok});
}

} // namespace

namespace ReportOutput {

void setUpPrinter(QPrinter& printer, const ReportDocument& document)
{
    // Paper and orientation are set one by one: a printer refuses a whole
    // layout whose margins lie inside its unprintable border, and would then
    // keep its own paper and orientation.
    printer.setPageSize(QPageSize(document.setup.paper));
    printer.setPageOrientation(document.setup.orientation);
    printer.setFullPage(true);
    printer.setDocName(document.title);
}

OutputResult writePdf(const ReportDocument& document, const QString& path)
{
    const auto cutShort = [&path](const QString& cause) {
        return OutputResult{withCause(QStringLiteral("PDFファイル「%1」を書き終えられませんでした。ファイルは書き換えていません。\n"
                                                     "ディスクの空きが足りないかもしれません。空きを作るか別の場所を選んで、"
                                                     "もう一度印刷してください。")
                                          .arg(nativePath(path)),
                                      cause)};
    };
    // The file is written unbuffered and in one piece: a disk that fills up
    // takes only part of a write without calling it a failure, and the PDF
    // engine reports no failed write at all.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {withCause(QStringLiteral("PDFファイル「%1」を作れませんでした。\n"
                                         "フォルダ「%2」がないか、書き込めません。書き込めるフォルダを選んで、"
                                         "もう一度印刷してください。")
                              .arg(nativePath(path), nativePath(QFileInfo(path).absolutePath())),
                          file.errorString())};
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool painted = false;
    {
        QPdfWriter writer(&pdf);
        writer.setResolution(1440);
        writer.setTitle(document.title);
        writer.setCreator(QCoreApplication::applicationName());
        writer.setPageLayout(document.setup.pageLayout());
        painted = ReportRenderer::paintDocument(writer, document);
    }
    // A file not committed is discarded with its object.
    if (!painted || file.write(pdf.data()) != pdf.data().size())
        return cutShort(file.error() == QFileDevice::NoError ? QString() : file.errorString());
    if (!file.commit())
        return cutShort(file.errorString());
    return {};
}

void preview(const ReportDocument& document)
{
    auto* dialog = new QPrintPreviewDialog(WindowRegistry::dialogParent());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(document.title);
    setUpPrinter(*dialog->printer(), document);
    auto pages = std::make_shared<const ReportDocument>(document);
    // The preview paints every page; should its print button not be found,
    // its own printing paints through here with the range its dialog chose.
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog, [pages](QPrinter* printer) {
        if (!ReportRenderer::paintDocument(*printer, pagesInRange(*pages, *printer)))
            qWarning("the report could not be painted on the printer");
    });
    // Printing from the preview goes through the program's printer dialog,
    // whose pages box takes every range it offers; a printed report closes it.
    if (QAction* print = printAction(*dialog)) {
        QObject::disconnect(print, nullptr, dialog, nullptr);
        QObject::connect(print, &QAction::triggered, dialog, [dialog, pages] {
            if (ReportOutput::print(*pages) == PrintResult::Printed)
                dialog->close();
        });
    }
    // Modeless: the window it was opened from stays usable while it is open.
    dialog->setModal(false);
    dialog->show();
}

PrintResult print(const ReportDocument& document)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, document);
    if (!printerDialog().choose(printer, int(document.pages.size())))
        return PrintResult::Cancelled;
    // The dialog may have changed the paper; the report is laid out for its own.
    setUpPrinter(printer, document);
    const ReportDocument chosen = pagesInRange(document, printer);
    QString failure;
    // A printer given no page would still put out one blank sheet.
    if (chosen.pages.isEmpty())
        failure = QStringLiteral("選んだページ範囲に、この帳票のページがありません。\n"
                                 "ページ指定を確かめて、もう一度印刷してください。");
    else if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        failure = writePdf(chosen, printer.outputFileName()).failure;
    else if (!ReportRenderer::paintDocument(printer, chosen))
        failure = printerFailure(printer);
    if (failure.isEmpty())
        return PrintResult::Printed;
    tell(failure);
    return PrintResult::Failed;
}

} // namespace ReportOutput
