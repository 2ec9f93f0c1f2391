/*
 * Defines the shared paths and database handles, and works out the data folder.
 */
#include "core/Globals.h"

#include <QCoreApplication>
#include <QDir>

QString dataFolder;
QString dataDbPath;
QString workDbPath;
QString zipDbPath;
Database dbData;
Database dbWork;

QString resolveDataFolder()
{
    const QString marker = qEnvironmentVariable("OVRELTA_DATA_DIR");
    const QString folder = marker.isEmpty()
        ? QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data"))
        : marker;
    // cleanPath strips any trailing slash, so exactly one is added: "x/data/" and "x/data" both
    // give "x/data/".
    return QDir::cleanPath(folder) + QLatin1Char('/');
}
