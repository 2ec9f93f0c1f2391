#include "core/WorkFile.h"
#include "cover/CoverWindows.h"
#include "masters/MasterWindows.h"
#include "schema/ShippedDatabases.h"
#include "settings/SettingsWindows.h"
#include "workspace/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjOvrelta"));
    WorkFile::setMaker(&ShippedDatabases::createWorkFile);
    registerSettingsWindows();
    registerCoverWindows();
    registerMasterWindows();
    return Main(app);
}
