#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <memory>

// One running copy per data folder. The first copy holds a lock file in the
// folder for its lifetime and, once its start-up is over, listens on a local
// socket named after the folder; a later copy asks it to come to the front and
// then ends.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True for the first copy (it now holds the lock).
    bool isPrimary() const { return m_primary; }
    // The first copy answers from here on. Called once the window is ready:
    // the start-up runs events while it draws its progress, and an answer
    // then would say the window is ready while it is still busy.
    void listen();
    // From a later copy: asks the first one to show its window. True when it answered.
    [[nodiscard]] bool activatePrimary(int timeoutMs = 3000) const;

    static QString serverName(const QString& folder);

Q_SIGNALS:
    void activationRequested();

private:
    QString m_name;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer m_server;
    bool m_primary = false;
};
