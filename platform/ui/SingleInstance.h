#pragma once

#include <QLocalServer>
#include <QObject>

#include <vector>

// One running copy per data folder. The first copy holds a lock for its
// lifetime on a marker in the folder (seen by copies of other users and
// hosts) and on one in the user's runtime folder (which works when the data
// folder cannot be written), and, once its start-up is over, listens on a
// local socket named after the folder; a later copy asks it to come to the
// front and then ends. The locks are the system's: they end with the process
// that holds them, so that no marker a dead copy left, whatever it holds,
// stops a start.
class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Role { Primary, Secondary, Undecided };

    explicit SingleInstance(const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    Role role() const { return m_role; }
    // True for the first copy (it now holds the locks).
    bool isPrimary() const { return m_role == Role::Primary; }
    // Why no marker could be locked, for an undecided copy.
    QString whyUndecided() const { return m_why; }
    // The first copy answers from here on. Called once the window is ready:
    // the start-up runs events while it draws its progress, and an answer
    // then would say the window is ready while it is still busy.
    void listen();
    // From a later copy: asks the first one to show its window. True when it answered.
    [[nodiscard]] bool activatePrimary(int timeoutMs = 3000) const;
    // From a later copy: asks until the first copy answers (true), or has
    // ended so that this copy is now the first (false, and isPrimary()), or
    // `timeoutMs` has passed (false).
    [[nodiscard]] bool handOver(int timeoutMs);

    static QString serverName(const QString& folder);

Q_SIGNALS:
    void activationRequested();

private:
    struct Marker
    {
        QString path;
        int fd = -1;
    };
    void takeMarkers();
    void release();

    QString m_folder;
    QString m_name;
    std::vector<Marker> m_held;
    QLocalServer m_server;
    Role m_role = Role::Undecided;
    QString m_why;
};
