#pragma once

#include "platform/db/LockWait.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>

// Another program holding a database file locked (BEGIN EXCLUSIVE), as a
// backup tool or a database browser does, for as long as it lives.
class OtherProgramLock
{
public:
    explicit OtherProgramLock(const QString& path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_held = db.open() && QSqlQuery(QStringLiteral("begin exclusive"), db).isActive();
    }
    ~OtherProgramLock()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (m_held)
                QSqlQuery(QStringLiteral("rollback"), db);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherProgramLock(const OtherProgramLock&) = delete;
    OtherProgramLock& operator=(const OtherProgramLock&) = delete;

    bool held() const { return m_held; }

private:
    const QString m_name = QStringLiteral("other program");
    bool m_held = false;
};

// Runs `action` while another program holds the file at `path` locked, with
// the connection of `waiting` failing at once instead of waiting for the
// lock. False when the lock could not be taken.
inline bool whileLocked(const QString& path, const Database& waiting, const std::function<void()>& action)
{
    const OtherProgramLock lock(path);
    if (!lock.held())
        return false;
    const NoLockWait noWait(waiting);
    action();
    return true;
}
