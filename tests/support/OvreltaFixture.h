#pragma once

#include "core/Globals.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/TestData.h"
#include "tests/support/WindowSteps.h"
#include "workspace/Ovrelta.h"

#include <functional>

// The main window started on fresh copies of the shipped files, after
// `prepare` has written the rows a test needs on a connection of its own.
// Message boxes are answered by `presenter`.
struct StartedOvrelta
{
    explicit StartedOvrelta(const std::function<void(const Database&)>& prepare = {})
    {
        if (prepare) {
            const QString name = QStringLiteral("prepare");
            if (!DbConnection::open(name, folder.dataPath(), folder.workPath(), {}, {}))
                qFatal("cannot open the test files");
            prepare(Database(name, QStringLiteral("main")));
            DbConnection::close(name);
        }
        qputenv("OVRELTA_DATA_DIR", folder.path().toUtf8());
        window = &WindowRegistry::instance<Ovrelta>();
        loaded = window->Form_Load();
    }
    ~StartedOvrelta()
    {
        window->Form_Unload();
        WindowRegistry::unloadAllExcept(nullptr);
    }
    StartedOvrelta(const StartedOvrelta&) = delete;
    StartedOvrelta& operator=(const StartedOvrelta&) = delete;

    template <class T>
    T* find(const char* name) const
    {
        return control<T>(window, QString::fromUtf8(name));
    }

    EveryModelTested models;
    TempDataFolder folder;
    ScriptedPresenter presenter;
    Ovrelta* window = nullptr;
    bool loaded = false;
};
