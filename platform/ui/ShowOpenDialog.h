#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

struct OpenFileInfo
{
    // Descriptions and patterns alternating, separated by "|" ("MDB ファイル(*.mdb)|a.mdb|");
    // several patterns of one filter are separated by ";". Empty lists every file.
    QString Filter;
    qint32 FilterIndex = 1; // 1 for the first filter
    QString DialogTitle;
    QString InitDir;
    // Filled when a file was chosen: its full path and its name alone.
    QString FileName;
    QString FileTitle;
};

// Shows the open-file dialog for an existing file. True when one was chosen;
// on cancel FileName and FileTitle are empty.
[[nodiscard]] bool ShowOpenDialog(QWidget* owner, OpenFileInfo& info);
