#include "core/WorkFile.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace WorkFile {

namespace {

// What a closed session leaves is small (its lists emptied); the start
// checks a file of up to this many pages page by page.
constexpr quint32 kKeptPages = 1024;

Maker& maker()
{
    static Maker made;
    return made;
}

FaultAt& faultAt()
{
    static FaultAt fault;
    return fault;
}

const QString kJournals[] = {QStringLiteral("-journal"), QStringLiteral("-wal")};
// Where the old file's journal waits while the new file takes the name: the
// engine would roll it into the new file, and the old file needs it back if
// the new one cannot take its place.
const QString kJournalAside = QStringLiteral(".journal-aside");

QByteArray nameOf(const QString& path)
{
    return QFile::encodeName(path);
}

// A failed system call told as the engine tells the same cause, so that the
// user gets the advice for a full disk or a read-only folder.
DbResult systemFailure(const QString& path, int error)
{
    int code = SQLITE_IOERR;
    if (error == ENOSPC || error == EDQUOT)
        code = SQLITE_FULL;
    else if (error == EROFS || error == EACCES || error == EPERM)
        code = SQLITE_READONLY;
    return DbResult::failure(path, QString::fromLocal8Bit(std::strerror(error)), code);
}

DbResult syncFile(const QString& path, int flags)
{
    const int fd = ::open(nameOf(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return systemFailure(path, errno);
    const int synced = ::fsync(fd);
    const int error = errno;
    ::close(fd);
    return synced == 0 ? DbResult{} : systemFailure(path, error);
}

quint32 bigEndian(const QByteArray& bytes, int offset, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

bool nonEmpty(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

// Whether a file left as it is would make the start read it whole, keep
// freed pages, or roll a journal into it. Read from the file's header.
bool stale(const QString& path)
{
    for (const QString& journal : kJournals)
        if (nonEmpty(path + journal) || nonEmpty(path + journal + kJournalAside))
            return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return true;
    const quint32 pageSize = bigEndian(header, 16, 2) == 1 ? 65536 : bigEndian(header, 16, 2);
    const bool fullVacuum = bigEndian(header, 52, 4) != 0 && bigEndian(header, 64, 4) == 0;
    return !fullVacuum || pageSize == 0 || quint64(file.size()) > quint64(kKeptPages) * pageSize;
}

// Whether another process holds a lock on the file (the engine locks with
// fcntl): such a file is in use, not left over.
bool heldByOther(const QString& path)
{
    const int fd = ::open(nameOf(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct flock lock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
    ::close(fd);
    return held;
}

// Deleting files of hundreds of megabytes takes a while: the start goes on.
void deleteInBackground(QList<QByteArray> names)
{
    if (names.isEmpty())
        return;
    std::thread([names = std::move(names)] {
        for (const QByteArray& name : names)
            ::unlink(name.constData());
    }).detach();
}

Fault faultBefore(Step step)
{
    return faultAt() ? faultAt()(step) : Fault::None;
}

} // namespace

void setMaker(Maker made)
{
    maker() = std::move(made);
}

void setFaultAt(FaultAt fault)
{
    faultAt() = std::move(fault);
}

DbResult prepare(const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    if (heldByOther(path) || !stale(path)) {
        // Left by a start killed while it gave the space back.
        QList<QByteArray> left;
        for (const QString& file : {path + QStringLiteral(".old"), path + kJournals[0] + kJournalAside})
            if (QFileInfo::exists(file))
                left << nameOf(file);
        deleteInBackground(std::move(left));
        return {};
    }
    return remake(path);
}

DbResult remake(const QString& path)
{
    if (!maker())
        return DbResult::failure(path, QStringLiteral("作業ファイルを作り直せません"));
    const QString fresh = path + QStringLiteral(".new");
    const QString aside = path + QStringLiteral(".old");
    const QString folder = QFileInfo(path).absolutePath();
    // Left by a remake that was killed. A journal it set aside goes back to
    // the old file, which stays whole if this remake fails too.
    QStringList left{fresh, fresh + QStringLiteral(".creating"), aside};
    for (const QString& journal : kJournals)
        if (!QFileInfo::exists(path + journal)
            && ::rename(nameOf(path + journal + kJournalAside).constData(), nameOf(path + journal).constData()) != 0)
            left << path + journal + kJournalAside;
    for (const QString& file : std::as_const(left))
        if (::unlink(nameOf(file).constData()) != 0 && errno != ENOENT)
            return systemFailure(file, errno);
    bool keptOld = false;
    QStringList setAside;
    const auto putBack = [&] {
        for (const QString& journal : std::as_const(setAside))
            ::rename(nameOf(journal + kJournalAside).constData(), nameOf(journal).constData());
    };
    const std::array<std::pair<Step, std::function<DbResult()>>, 5> steps{{
        {Step::Build,
         [&] {
             // Said in the folder's own words, which the engine would tell
             // only as a file it cannot open.
             const int fd = ::open(nameOf(fresh).constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
             if (fd < 0)
                 return systemFailure(fresh, errno);
             ::close(fd);
             ::unlink(nameOf(fresh).constData());
             return maker()(fresh);
         }},
        {Step::Sync, [&] { return syncFile(fresh, O_RDWR); }},
        // A second name keeps the old file's space from being freed inside the
        // rename; where none can be made the rename frees it.
        {Step::KeepOld,
         [&] {
             keptOld = ::link(nameOf(path).constData(), nameOf(aside).constData()) == 0;
             return DbResult{};
         }},
        {Step::SetJournalAside,
         [&] {
             for (const QString& journal : kJournals) {
                 const QString to = path + journal + kJournalAside;
                 if (::rename(nameOf(path + journal).constData(), nameOf(to).constData()) == 0)
                     setAside << path + journal;
                 else if (errno != ENOENT)
                     return systemFailure(path + journal, errno);
             }
             return DbResult{};
         }},
        {Step::Replace,
         [&] {
             return ::rename(nameOf(fresh).constData(), nameOf(path).constData()) == 0 ? DbResult{}
                                                                                      : systemFailure(path, errno);
         }},
    }};
    for (const auto& [step, run] : steps) {
        const Fault fault = faultBefore(step);
        if (fault == Fault::Killed)
            return DbResult::failure(path, QStringLiteral("stopped"));
        if (const DbResult r = fault == Fault::Full ? systemFailure(path, ENOSPC) : run(); !r) {
            putBack();
            ::unlink(nameOf(fresh).constData());
            if (keptOld)
                ::unlink(nameOf(aside).constData());
            return r.about(path);
        }
    }
    // Only a crash of the system could undo the rename if this fails, and
    // then the old file is back in its place.
    ignoreResult(syncFile(folder, O_RDONLY | O_DIRECTORY));
    QList<QByteArray> gone;
    if (keptOld)
        gone << nameOf(aside);
    for (const QString& journal : std::as_const(setAside))
        gone << nameOf(journal + kJournalAside);
    deleteInBackground(std::move(gone));
    return {};
}

} // namespace WorkFile
