#pragma once

#include "core/Globals.h"
#include "platform/ui/WindowRegistry.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/WindowSteps.h"
#include "workspace/Ovrelta.h"

// The main window loaded, as the program loads it, on a data folder the
// benchmark keeps between runs; boxes are answered by `presenter`.
struct WindowOnFolder
{
    explicit WindowOnFolder(const QString& folder)
    {
        qputenv("OVRELTA_DATA_DIR", folder.toUtf8());
        window = &WindowRegistry::instance<Ovrelta>();
        loaded = window->Form_Load();
    }
    ~WindowOnFolder()
    {
        window->Form_Unload();
        WindowRegistry::unloadAllExcept(nullptr);
    }
    WindowOnFolder(const WindowOnFolder&) = delete;
    WindowOnFolder& operator=(const WindowOnFolder&) = delete;

    template <class T>
    T* find(const char* name) const
    {
        return control<T>(window, QString::fromUtf8(name));
    }

    ScriptedPresenter presenter;
    Ovrelta* window = nullptr;
    bool loaded = false;
};
