#pragma once

// The program from its first window to its last: the Qt application, the main window and the
// process's exit status.

class CCalyxoApp {
public:
    // Runs the main window until it closes (by the user or by SIGTERM/SIGINT); 0 after a
    // normal end.
    int Run(int argc, char** argv);

private:
    // Shows the main window and runs the event loop until it has closed.
    bool InitInstance();
    int ExitInstance();

    int exitCode_ = 0;
};
