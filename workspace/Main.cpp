/*
 * Lets one copy run per data folder: a later copy hands over to the running one and ends, or shows
 * why it cannot and ends with exit code 1. The running copy loads the main window, raises it
 * whenever a later copy asks, and runs the event loop. Every registered window is unloaded on the
 * way out, whether loading failed or the loop ended.
 */
#include "workspace/Main.h"

#include "core/Globals.h"
#include "core/MsgDisp.h"
#include "platform/ui/JapaneseEnvironment.h"
#include "platform/ui/MessagePresenter.h"
#include "platform/ui/SingleInstance.h"
#include "platform/ui/WindowRegistry.h"
#include "workspace/Ovrelta.h"

#include <QApplication>
#include <QDir>

namespace {
// How long a later copy waits for the first one to finish its start-up.
constexpr int kHandOverMs = 20000;
}

int Main(QApplication& app)
{
    installJapaneseEnvironment(app);
    installMessageBoxes();

    const QString folder = resolveDataFolder();
    SingleInstance single(folder);
    // Another copy runs on this data folder: bring it forward and end
    // without opening any database. It may still be starting.
    if (single.role() == SingleInstance::Role::Secondary && single.handOver(kHandOverMs))
        return 0;
    // Reached when a running copy did not answer within kHandOverMs, or when it could not be told
    // whether one runs; each case gets its own message.
    if (!single.isPrimary()) {
        MsgDisp(Msg::その他::エラー,
                single.role() == SingleInstance::Role::Secondary
                    ? QStringLiteral("このデータフォルダーでは Ovrelta見積書 がすでに動いていますが、応答がありません。"
                                     "動いている Ovrelta見積書 を終了してから、やり直してください。\n%1")
                          .arg(QDir::toNativeSeparators(folder))
                    : QStringLiteral("このデータフォルダーで Ovrelta見積書 がすでに動いているかどうかを"
                                     "確かめることができませんでした。\n%1")
                          .arg(single.whyUndecided()));
        return 1;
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
    // Listening begins only once the window is loaded and shown, so an activation request always
    // reaches a window that can be raised.
    single.listen();
    const int code = app.exec();
    WindowRegistry::unloadAllExcept(nullptr);
    return code;
}
