#pragma once

#include <QString>
#include <QStringList>

class QWidget;

struct OpenFileRequest
{
    QWidget* owner = nullptr;
    QString title;
    QString initialFolder;
    // In QFileDialog's form, "description (pattern pattern …)"; empty lists every file.
    QStringList nameFilters;
    int selectedFilter = 0; // index into nameFilters
};

// Where file dialogs are shown: Qt's own dialog in the program, a script in tests.
class FileDialogPresenter
{
public:
    virtual ~FileDialogPresenter() = default;
    // The chosen existing file's full path; empty when the user cancelled.
    virtual QString openFile(const OpenFileRequest& request) = 0;
};

FileDialogPresenter& fileDialogPresenter();
// Installs another presenter (tests); nullptr restores the real one. Not owned.
void setFileDialogPresenter(FileDialogPresenter* presenter);
