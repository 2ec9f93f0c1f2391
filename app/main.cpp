/*
 * Names the Qt application, registers the settings, cover and master windows, then returns
 * whatever Main returns as the exit code.
 */
#include "cover/CoverWindows.h"
#include "masters/MasterWindows.h"
#include "settings/SettingsWindows.h"
#include "workspace/Main.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("PrjOvrelta"));
    registerSettingsWindows();
    registerCoverWindows();
    registerMasterWindows();
    return Main(app);
}
