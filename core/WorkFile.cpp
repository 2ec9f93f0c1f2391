#include "core/WorkFile.h"

#include <QFile>

#include <cstdio>
#include <thread>

namespace WorkFile {

namespace {
Maker& maker()
{
    static Maker made;
    return made;
}
} // namespace

void setMaker(Maker made)
{
    maker() = std::move(made);
}

DbResult remake(const QString& path)
{
    if (!maker())
        return DbResult::failure(path, QStringLiteral("作業ファイルを作り直せません"));
    // Deleting a file of hundreds of megabytes takes a while: the old file is
    // moved aside and deleted while start-up goes on.
    const QString aside = path + QStringLiteral(".old");
    if (QFile::exists(aside) && !QFile::remove(aside))
        return DbResult::failure(aside, QStringLiteral("ファイルを削除できません"));
    if (QFile::exists(path) && !QFile::rename(path, aside))
        return DbResult::failure(path, QStringLiteral("ファイルを移動できません"));
    // A journal left beside the damaged file would be rolled into the new one.
    for (const QString& suffix : {QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFile::exists(file) && !QFile::remove(file))
            return DbResult::failure(file, QStringLiteral("ファイルを削除できません"));
    }
    std::thread([name = QFile::encodeName(aside)] { std::remove(name.constData()); }).detach();
    return maker()(path);
}

} // namespace WorkFile
