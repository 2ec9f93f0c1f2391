#pragma once

#include <functional>

class QWidget;

// The window system's close request (a window manager's close box, Alt+F4,
// the end of a session) to a window that a box blocks never reaches the
// window: Qt drops it. Under X11 the request is seen here first and handed
// to `requested` with the window it is for; Qt then goes on as usual. Without
// X11 nothing is installed.
void watchWindowSystemCloses(std::function<void(QWidget*)> requested);
