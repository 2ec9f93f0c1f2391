#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray kActivate = "activate\n";

struct Attempt
{
    int fd = -1;
    int error = 0;
};

// Locks the marker at `path`, made if missing. A folder the user cannot write
// still lets an existing marker be locked: the lock needs no writing.
Attempt lockMarker(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The copy that held the marker removes it as it ends: a lock taken on
    // the removed file is taken again on the one now under the name.
    for (int tries = 0; tries < 8; ++tries) {
        int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const int openError = errno;
        if (fd < 0)
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return {-1, openError};
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return {-1, error};
        }
        struct stat held{};
        struct stat named{};
        if (::fstat(fd, &held) == 0 && ::stat(name.constData(), &named) == 0 && held.st_dev == named.st_dev
            && held.st_ino == named.st_ino)
            return {fd, 0};
        ::close(fd);
    }
    return {-1, EAGAIN};
}

// Where the user's own marker lies: the session's runtime folder, else the
// temporary folder, under a name of the user's.
QString userMarker(const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return QDir(runtime).filePath(name + QStringLiteral(".lock"));
    return QDir(QDir::tempPath()).filePath(QStringLiteral("%1-%2.lock").arg(name).arg(::getuid()));
}

} // namespace

QString SingleInstance::serverName(const QString& folder)
{
    // The same folder reached through a link is the same folder.
    const QFileInfo info(folder);
    const QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    return QStringLiteral("ovrelta-")
        + QString::fromLatin1(QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder), m_name(serverName(folder))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(kActivate.trimmed()))
                    Q_EMIT activationRequested();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    takeMarkers();
}

// Primary when it holds every marker it can lock and at least one; a marker
// another copy holds makes it the second copy. One that can be neither
// locked nor found held (a missing folder, a runtime folder that is gone)
// decides nothing: the other one decides.
void SingleInstance::takeMarkers()
{
    QStringList unusable;
    for (const QString& path : {QDir(m_folder).filePath(QStringLiteral(".ovrelta.lock")), userMarker(m_name)}) {
        const Attempt attempt = lockMarker(path);
        if (attempt.fd >= 0) {
            m_held.push_back({path, attempt.fd});
        } else if (attempt.error == EWOULDBLOCK) {
            release();
            m_role = Role::Secondary;
            return;
        } else {
            unusable << QDir::toNativeSeparators(path) + QStringLiteral(": ")
                    + QString::fromLocal8Bit(std::strerror(attempt.error));
        }
    }
    m_role = m_held.empty() ? Role::Undecided : Role::Primary;
    m_why = m_held.empty() ? unusable.join(QLatin1Char('\n')) : QString();
}

void SingleInstance::release()
{
    // Removed while still locked: a copy that opened it meanwhile finds it
    // gone once it holds the lock, and locks the file under the name instead.
    for (const Marker& marker : m_held) {
        ::unlink(QFile::encodeName(marker.path).constData());
        ::close(marker.fd);
    }
    m_held.clear();
}

void SingleInstance::listen()
{
    if (!isPrimary() || m_server.isListening())
        return;
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
    release();
}

bool SingleInstance::activatePrimary(int timeoutMs) const
{
    QLocalSocket socket;
    socket.connectToServer(m_name);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kActivate);
    socket.flush();
    return socket.waitForReadyRead(timeoutMs);
}

bool SingleInstance::handOver(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (m_role != Role::Primary) {
        // The first copy answers once its start-up is over.
        if (activatePrimary(int(std::clamp<qint64>(deadline.remainingTime(), 1, 3000))))
            return true;
        takeMarkers();
        if (isPrimary() || deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
    return false;
}
