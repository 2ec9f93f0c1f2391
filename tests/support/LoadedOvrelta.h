#pragma once

#include "core/Globals.h"
#include "platform/ui/WindowRegistry.h"
#include "platform/widgets/TextField.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/ScriptedPresenter.h"
#include "tests/support/WindowSteps.h"
#include "workspace/Ovrelta.h"

// The main window loaded, as the program loads it, on the data folder
// `folder`; boxes are answered by `presenter`.
struct LoadedOvrelta
{
    explicit LoadedOvrelta(const QString& folder)
    {
        qputenv("OVRELTA_DATA_DIR", folder.toUtf8());
        window = &WindowRegistry::instance<Ovrelta>();
        loaded = window->Form_Load();
    }
    ~LoadedOvrelta()
    {
        window->Form_Unload();
        WindowRegistry::unloadAllExcept(nullptr);
    }
    LoadedOvrelta(const LoadedOvrelta&) = delete;
    LoadedOvrelta& operator=(const LoadedOvrelta&) = delete;

    template <class T>
    T* find(const char* name) const
    {
        return control<T>(window, QString::fromUtf8(name));
    }

    // Recalls quotation `number` as a user does: types it into txtNo and leaves the field with Enter.
    void recall(int number) const
    {
        TextField* no = find<TextField>("txtNo");
        no->setFocus();
        no->selectAll();
        QTest::keyClicks(no, QString::number(number));
        QTest::keyClick(no, Qt::Key_Return);
    }

    ScriptedPresenter presenter;
    Ovrelta* window = nullptr;
    bool loaded = false;
};
