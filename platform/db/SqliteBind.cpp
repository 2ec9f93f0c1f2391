#include "platform/db/SqliteBind.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>

int bindValue(sqlite3_stmt* stmt, int index, const QVariant& value)
{
    const int type = value.userType();
    const bool null = value.isNull() || (type == QMetaType::QString && value.toString().isNull())
        || (type == QMetaType::QByteArray && value.toByteArray().isNull())
        || (type == QMetaType::QDate && !value.toDate().isValid())
        || (type == QMetaType::QTime && !value.toTime().isValid())
        || (type == QMetaType::QDateTime && !value.toDateTime().isValid());
    if (null)
        return sqlite3_bind_null(stmt, index);
    switch (type) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        return sqlite3_bind_int(stmt, index, value.toInt());
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, value.toDouble());
    case QMetaType::UInt:
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, value.toLongLong());
    default: {
        QString text;
        if (type == QMetaType::QDateTime) {
            const QDateTime at = value.toDateTime();
            text = at.toString(at.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                                : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        }
        else if (type == QMetaType::QTime)
            text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
        else
            text = value.toString();
        const QByteArray utf8 = text.toUtf8();
        return sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    }
}

namespace {

// Why this process may not write a file of the connection now, or the
// folder that holds it, where its journal lies (the system's error number);
// 0 when it may write them all.
int refusedWrite(sqlite3* handle, bool folders)
{
    for (const char* schema : {"main", "work"}) {
        const char* file = sqlite3_db_filename(handle, schema);
        if (!file || !*file)
            continue;
        const QByteArray path =
            folders ? QFile::encodeName(QFileInfo(QFile::decodeName(file)).absolutePath()) : QByteArray(file);
        if (access(path.constData(), W_OK) != 0 && errno != ENOENT)
            return errno;
    }
    return 0;
}

} // namespace

DbResult engineFailure(const QString& what, sqlite3* handle)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(handle));
    const int code = sqlite3_extended_errcode(handle);
    // A file made read-only or immutable, or a file system remounted
    // read-only, while the connection had it open for writing: the engine
    // calls the refused write an I/O error. A journal that a read-only folder
    // does not let the engine make: a file it cannot open. The file or its
    // folder says why.
    const int primary = code & 0xff;
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        if (const int cause = refusedWrite(handle, primary == SQLITE_CANTOPEN))
            return DbResult::failure(what, text + QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(strerror(cause))),
                                     SQLITE_READONLY);
    }
    return DbResult::failure(what, text, code);
}
