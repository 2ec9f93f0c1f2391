#pragma once

#include "platform/db/Database.h"

#include <QString>

// Process-wide values shared by every window. Empty until the main window's
// start-up sets them; the paths never change afterwards.
extern QString dataFolder;
extern QString dataDbPath;
extern QString workDbPath;
extern QString zipDbPath;
// Two handles on the one connection: the data file and the attached work file.
extern Database dbData;
extern Database dbWork;

inline const QString kDataDbName = QStringLiteral("OvreltaData2K.mdb");
inline const QString kWorkDbName = QStringLiteral("OvreltaWork2K.mdb");
inline const QString kZipDbName = QStringLiteral("yubin2000.mdb");
inline const QString kMainConnection = QStringLiteral("ovrelta");

// The data folder: the developer marker OVRELTA_DATA_DIR when set, else the
// program's folder + "data/".
QString resolveDataFolder();
