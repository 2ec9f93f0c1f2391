#include "workspace/Main.h"

#include "core/Globals.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "workspace/Ovrelta.h"

#include <QApplication>
#include <QtDebug>

int Main(QApplication& app)
{
    installJapaneseEnvironment(app);
    installMessageBoxes();

    SingleInstance single(resolveDataFolder());
    if (!single.isPrimary()) {
        // Another copy runs on this data folder: bring it forward and end
        // without opening any database or showing any window. A copy that
        // does not answer is still starting, and shows its window once ready.
        if (!single.activatePrimary()) {
            qWarning("The copy already running on this data folder did not answer; it shows its window once ready.");
            return 1;
        }
        return 0;
    }

    Ovrelta& window = WindowRegistry::instance<Ovrelta>();
    QObject::connect(&single, &SingleInstance::activationRequested, &window, [&window] {
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
        window.show();
        window.raise();
        window.activateWindow();
    });
    if (!window.Form_Load()) {
        WindowRegistry::unloadAllExcept(nullptr);
        return 1;
    }
    window.setWindowState(Qt::WindowNoState);
    window.show();
    single.listen();
    const int code = app.exec();
    WindowRegistry::unloadAllExcept(nullptr);
    return code;
}
