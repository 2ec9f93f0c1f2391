#pragma once

#include "platform/ui/SingleInstance.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The program run as a child process on a data folder, with its local socket
// and its own marker in a temporary folder of the caller's: a copy the caller
// kills leaves nothing behind once this is gone.
class ProgramPlaces
{
public:
    QProcessEnvironment environment(const QString& folder) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("OVRELTA_DATA_DIR"), folder);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("TMPDIR"), m_dir.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
        return env;
    }
    // The first copy's socket on `folder`, as a full path.
    QString server(const QString& folder) const
    {
        return QDir(m_dir.path()).filePath(SingleInstance::serverName(folder));
    }

private:
    QTemporaryDir m_dir;
};
