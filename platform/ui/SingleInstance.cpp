#include "platform/ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

namespace {
const QByteArray kActivate = "activate\n";
}

QString SingleInstance::serverName(const QString& folder)
{
    const QByteArray key = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()).toUtf8();
    return QStringLiteral("ovrelta-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(16));
}

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_name(serverName(folder))
{
    m_lock = std::make_unique<QLockFile>(QDir(folder).filePath(QStringLiteral(".ovrelta.lock")));
    m_lock->setStaleLockTime(0);
    // A folder where no lock can be made (missing, read-only) is left to the
    // start-up, which reports the database files it cannot open.
    m_primary = m_lock->tryLock(0) || m_lock->error() != QLockFile::LockFailedError;
    if (!m_primary)
        return;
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
}

void SingleInstance::listen()
{
    if (!m_primary || m_server.isListening())
        return;
    QLocalServer::removeServer(m_name);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(m_name);
}

SingleInstance::~SingleInstance()
{
    m_server.close();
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
