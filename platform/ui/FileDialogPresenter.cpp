/*
 * Shows open-file dialogs through a replaceable global presenter; the built-in one runs Qt's
 * non-native QFileDialog modally, limited to one existing file, and returns its path, or an empty
 * string when cancelled.
 */
#include "platform/ui/FileDialogPresenter.h"

#include <QFileDialog>

namespace {

class QtFileDialogPresenter final : public FileDialogPresenter
{
public:
    QString openFile(const OpenFileRequest& request) override
    {
        QFileDialog dialog(request.owner, request.title, request.initialFolder);
        // Qt's own dialog matches name filters without regard to case, as the
        // file names of the linked applications' databases were written.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        // The filter combo shows only each filter's description, not its patterns.
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        if (!request.nameFilters.isEmpty()) {
            dialog.setNameFilters(request.nameFilters);
            // QStringList::value returns an empty string for an index out of range instead of
            // failing.
            dialog.selectNameFilter(request.nameFilters.value(request.selectedFilter));
        }
        if (dialog.exec() != QDialog::Accepted)
            return {};
        // value(0) yields an empty path if the dialog returned no file.
        return dialog.selectedFiles().value(0);
    }
};

QtFileDialogPresenter g_qtPresenter;
FileDialogPresenter* g_presenter = &g_qtPresenter;

} // namespace

FileDialogPresenter& fileDialogPresenter()
{
    return *g_presenter;
}

void setFileDialogPresenter(FileDialogPresenter* presenter)
{
    g_presenter = presenter ? presenter : &g_qtPresenter;
}
