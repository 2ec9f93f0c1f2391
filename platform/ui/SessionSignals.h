#pragma once

#include <functional>

// The end of the session by a signal (SIGTERM from a shut-down, SIGHUP when
// the terminal or session goes) becomes a call of `ended` from the program's
// event loop, so that the program closes as on any other close request
// instead of being killed in the middle of an action.
void watchSessionSignals(std::function<void()> ended);
