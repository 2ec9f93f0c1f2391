#pragma once

#include "platform/db/Database.h"

#include <QStringList>
#include <QTemporaryDir>

#include <functional>

// A temporary data folder holding fresh copies of the shipped databases.
class TempDataFolder
{
public:
    TempDataFolder();
    bool isValid() const { return m_valid; }
    QString path() const { return m_dir.path() + QLatin1Char('/'); }
    QString dataPath() const;
    QString workPath() const;

private:
    QTemporaryDir m_dir;
    bool m_valid = false;
};

// A temporary folder with both files open on a connection of its own,
// as the program opens them: data as "main", work attached as "work".
class TestDatabases
{
public:
    TestDatabases();
    ~TestDatabases();
    TestDatabases(const TestDatabases&) = delete;
    TestDatabases& operator=(const TestDatabases&) = delete;

    bool isOpen() const { return data.isOpen(); }
    const TempDataFolder& folder() const { return m_folder; }

    Database data;
    Database work;

private:
    TempDataFolder m_folder;
    QString m_connection;
};

// Writes rows into `folder`'s files through `fill`, on a connection of its own
// that is closed afterwards; files that cannot be opened end the run.
void fillFolder(const TempDataFolder& folder, const std::function<void(const Database&)>& fill);

// Set-up that must succeed: a failure ends the run, naming `what` and the engine's text.
void require(const DbResult& result, const char* what);

// The value of a read that must succeed: a failed read ends the run.
template <typename T>
T readValue(const DbRead<T>& read)
{
    require(read.result, "read");
    return read.value;
}

// The first value a query reads; a failed read ends the run.
QVariant scalarOf(const Database& db, const QString& sql, const QVariantList& values = {});

// The first column of a query's rows as text, Null as "<null>".
QStringList columnValues(const Database& db, const QString& sql, const QVariantList& values = {});
