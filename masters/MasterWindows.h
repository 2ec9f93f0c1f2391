#pragma once

// Registers the master windows with the window links, so that the main
// window's buttons open them by name.
void registerMasterWindows();
