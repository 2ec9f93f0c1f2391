#pragma once

// Lets the other subsystems open the master windows by their names.
void registerMasterWindows();
