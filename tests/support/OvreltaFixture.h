#pragma once

#include "tests/support/LoadedOvrelta.h"
#include "tests/support/ModelTesters.h"
#include "tests/support/TestData.h"

#include <functional>

// Fresh copies of the shipped files, after `prepare` has written the rows a
// test needs on a connection of its own; every item model made from here on
// runs under the model tester.
struct PreparedFolder
{
    explicit PreparedFolder(const std::function<void(const Database&)>& prepare)
    {
        if (prepare)
            fillFolder(folder, prepare);
    }

    EveryModelTested models;
    TempDataFolder folder;
};

// The main window started on a prepared folder. The folder is made before the
// window loads and removed after it has unloaded.
struct StartedOvrelta : PreparedFolder, LoadedOvrelta
{
    explicit StartedOvrelta(const std::function<void(const Database&)>& prepare = {})
        : PreparedFolder(prepare), LoadedOvrelta(folder.path())
    {
    }
};
