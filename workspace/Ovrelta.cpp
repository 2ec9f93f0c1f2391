#include "workspace/Ovrelta.h"

#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "platform/ui/WindowRegistry.h"
#include "workspace/CreateNewTable.h"

#include <QCloseEvent>

Ovrelta::Ovrelta()
{
    setObjectName(QStringLiteral("Ovrelta"));
}

bool Ovrelta::Form_Load()
{
    show();

    dataFolder = resolveDataFolder();
    zipDbPath = dataFolder + kZipDbName;
    dataDbPath = dataFolder + kDataDbName;
    workDbPath = dataFolder + kWorkDbName;

    const DbResult opened = DbConnection::open(kMainConnection, dataDbPath, workDbPath,
                                               QStringLiteral("自社情報"), QStringLiteral("w明細"));
    if (!opened) {
        MsgDispFailure(QStringLiteral("データベース %1 を開くことが").arg(opened.what), opened);
        return false;
    }
    dbData = Database(kMainConnection, QStringLiteral("main"));
    dbWork = Database(kMainConnection, QStringLiteral("work"));

    setWindowTitle(QStringLiteral("Ovrelta見積書 Ver ") + kProgramVersion);

    if (const DbResult upgraded = CreateNewTable(dbData, dbWork); !upgraded)
        MsgDispFailure(QStringLiteral("データベースの項目追加が"), upgraded);
    return true;
}

void Ovrelta::Form_Unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    dbData.close();
    dbWork.close();
    DbConnection::close(kMainConnection);
    WindowRegistry::unloadAllExcept(this);
}

void Ovrelta::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}
