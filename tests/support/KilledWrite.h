#pragma once

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sqlite3.h>

// Leaves the database file at `path` as a process killed in the middle of
// `statements` leaves it: pages of the write already in the file, and the
// journal that undoes them beside it. The write runs with the program's
// journal mode and a small cache, so that its pages reach the file as a large
// write's do; the files are copied before the write is undone. False when a
// step failed.
inline bool leaveKilledWrite(const QString& path, const char* statements)
{
    const QString journal = path + QStringLiteral("-journal");
    const QString kept = path + QStringLiteral(".killed");
    sqlite3* db = nullptr;
    bool copied = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
        && sqlite3_exec(db, "pragma journal_mode = truncate; pragma cache_size = 16; begin", nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK
        && QFileInfo(journal).size() > 0 && QFile::copy(path, kept) && QFile::copy(journal, kept + QStringLiteral("-journal"));
    sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return copied && QFile::remove(path) && QFile::remove(journal) && QFile::rename(kept, path)
        && QFile::rename(kept + QStringLiteral("-journal"), journal);
}
