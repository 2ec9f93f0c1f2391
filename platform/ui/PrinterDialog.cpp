#include "platform/ui/PrinterDialog.h"

#include "platform/message/MessagePresenter.h"
#include "platform/ui/WindowRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>

#include <utility>

namespace {

// The dialog's texts that Qt's Japanese translation lacks, by object name.
const std::pair<const char*, const char16_t*> kUntranslated[] = {
    {"pagesRadioButton", u"ページ指定"}, {"duplex", u"両面印刷"},      {"noDuplex", u"しない"},
    {"duplexLong", u"長辺とじ"},         {"duplexShort", u"短辺とじ"},
};

// Whether `ranges` names at least one of the pages first to last.
bool choosesAPage(const QPageRanges& ranges, int first, int last)
{
    for (const QPageRanges::Range& range : ranges.toRangeList())
        if (range.from <= last && range.to >= first)
            return true;
    return false;
}

// Qt's dialog hands what is typed in its pages box to the print server, then
// finds the printer's own range empty and refuses every range. The range is
// checked and taken here instead and given to the printer once the dialog has
// set it up.
class PagesPrintDialog final : public QPrintDialog
{
public:
    PagesPrintDialog(QPrinter* printer, QWidget* parent)
        : QPrintDialog(printer, parent),
          m_pages(findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"))),
          m_pagesText(findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"))),
          m_all(findChild<QRadioButton*>(QStringLiteral("printAll")))
    {
        for (const auto& [name, text] : kUntranslated) {
            if (auto* button = findChild<QAbstractButton*>(QLatin1String(name)))
                button->setText(QString::fromUtf16(text));
            else if (auto* group = findChild<QGroupBox*>(QLatin1String(name)))
                group->setTitle(QString::fromUtf16(text));
        }
        if (m_pagesText)
            m_pagesText->setToolTip(QStringLiteral("印刷するページを「,」で区切って指定します。範囲は「-」でつなぎます。"
                                                   "例: 3,5-7,9 は 3, 5, 6, 7, 9 ページを印刷します。"));
    }

    void accept() override
    {
        if (!m_pages || !m_pagesText || !m_all || !m_pages->isChecked()) {
            QPrintDialog::accept();
            return;
        }
        const QPageRanges ranges = QPageRanges::fromString(m_pagesText->text());
        if (ranges.isEmpty()) {
            refuse(QStringLiteral("ページ指定「%1」を読み取れません。\n"
                                  "ページを「,」で区切り、範囲を「-」でつないで、重ならないように指定してください。"
                                  "(例: 1,3-5)")
                       .arg(m_pagesText->text()));
            return;
        }
        if (!choosesAPage(ranges, minPage(), maxPage())) {
            refuse(QStringLiteral("ページ指定「%1」のページはありません。\n印刷できるのは %2 から %3 ページまでです。")
                       .arg(m_pagesText->text(), QString::number(minPage()), QString::number(maxPage())));
            return;
        }
        m_all->setChecked(true);
        QPrintDialog::accept();
        if (result() == QDialog::Accepted) {
            printer()->setPrintRange(QPrinter::PageRange);
            printer()->setPageRanges(ranges);
        }
        m_pages->setChecked(true);
    }

private:
    // The dialog stays open on the pages box, for the user to correct it.
    void refuse(const QString& text)
    {
        messagePresenter().present({QStringLiteral("ページ指定"), text, MessageIcon::Exclamation, MessageButtons::Ok});
        m_pagesText->setFocus();
        m_pagesText->selectAll();
    }

    QRadioButton* m_pages;
    QLineEdit* m_pagesText;
    QRadioButton* m_all;
};

class QtPrinterDialog final : public PrinterDialog
{
public:
    bool choose(QPrinter& printer, int pageCount) override
    {
        PagesPrintDialog dialog(&printer, WindowRegistry::dialogParent());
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
