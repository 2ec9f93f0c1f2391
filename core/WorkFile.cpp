#include "core/WorkFile.h"

#include <QFile>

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
    // A journal left beside the damaged file would be rolled into the new one.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"),
                                  QStringLiteral("-shm")}) {
        const QString file = path + suffix;
        if (QFile::exists(file) && !QFile::remove(file))
            return DbResult::failure(file, QStringLiteral("ファイルを削除できません"));
    }
    return maker()(path);
}

} // namespace WorkFile
