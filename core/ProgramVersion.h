#pragma once

#include <QString>

// The program's version and the date of its last update: the main window's
// caption, the stamp of the settings row and the version box carry them.
inline const QString kProgramVersion = QStringLiteral("1.12");
inline const QString kProgramLastUpdate = QStringLiteral("2005/11/04");
