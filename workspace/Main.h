#pragma once

class QApplication;

// The program's entry: lets only one copy run per data folder, then loads and
// shows the main window and runs until it is closed. Returns the exit code.
int Main(QApplication& app);
