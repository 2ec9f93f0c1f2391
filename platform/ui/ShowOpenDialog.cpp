/*
 * Turns an OpenFileInfo into a request for the file dialog presenter, converting its
 * pipe-separated filter into Qt name filters, and copies the chosen path and its file name back.
 */
#include "platform/ui/ShowOpenDialog.h"

#include "platform/ui/FileDialogPresenter.h"

#include <QFileInfo>

namespace {

QStringList nameFilters(const QString& filter)
{
    QStringList pieces = filter.split(QLatin1Char('|'));
    if (!pieces.isEmpty() && pieces.last().isEmpty())
        pieces.removeLast();
    QStringList filters;
    // A description without its pattern is incomplete and left out.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        const QStringList patterns = pieces[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "Text|*.txt;*.csv|" becomes "Text (*.txt *.csv)"; an empty Filter yields no filters.
        filters << pieces[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

} // namespace

bool ShowOpenDialog(QWidget* owner, OpenFileInfo& info)
{
    OpenFileRequest request;
    request.owner = owner;
    request.title = info.DialogTitle;
    request.initialFolder = info.InitDir;
    request.nameFilters = nameFilters(info.Filter);
    const int index = info.FilterIndex - 1;
    // FilterIndex counts from 1; zero, a negative index or one past the last filter falls back to
    // the first.
    request.selectedFilter = index >= 0 && index < request.nameFilters.size() ? index : 0;

    const QString chosen = fileDialogPresenter().openFile(request);
    info.FileName = chosen;
    info.FileTitle = chosen.isEmpty() ? QString() : QFileInfo(chosen).fileName();
    return !chosen.isEmpty();
}
