#pragma once

// Registers the cover-sheet editor with the window links, so that the main
// window's cover button opens it.
void registerCoverWindows();
