#pragma once

#include "tests/support/ProgramPlaces.h"

#include <QLocalSocket>
#include <QProcess>

// From process start to the main window shown and idle: the running copy
// answers a local-socket request only once its event loop runs, which is after
// the start-up has shown the window.
inline bool startOnce(const QString& folder)
{
    const ProgramPlaces places;
    QProcess process;
    process.setProcessEnvironment(places.environment(folder));
    const QString server = places.server(folder);

    process.start(QStringLiteral(OVRELTA_EXE));
    bool answered = false;
    while (!answered && process.state() != QProcess::NotRunning) {
        QLocalSocket socket;
        socket.connectToServer(server);
        if (socket.waitForConnected(50)) {
            socket.write("ping\n");
            answered = socket.waitForReadyRead(60000);
        } else {
            // Waiting on the process, not sleeping, is what notices that it
            // ended before it answered.
            process.waitForFinished(1);
        }
    }
    process.kill();
    process.waitForFinished();
    return answered;
}
