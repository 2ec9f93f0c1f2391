#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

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
