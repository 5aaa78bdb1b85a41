// The application object: starts the one main window and ends with it.
#pragma once

#include <windows.h>

class CDialog;

// The exit code of a run whose main window could not be opened; a run that
// opened it ends with 0 once it has closed.
constexpr int kExitMainWindowNotOpened = 2;

class CUpdaterApp {
public:
    // Initialises the common controls and runs the main window modally.
    // Returns FALSE, so the process ends when the main window closes.
    BOOL InitInstance();
    // Registry key under which the application would keep its settings
    // (set for completeness; the program keeps its settings in its own file).
    const wchar_t* m_registryKey = nullptr;
    // The process's exit code: 0, or kExitMainWindowNotOpened.
    int m_exitCode = 0;
};

extern CUpdaterApp theApp;

// Runs the window modally and returns the process's exit code: 0 once it has
// closed; kExitMainWindowNotOpened when the system could not create it (no
// display, no graphics driver), which is said, with the system's error code,
// on the debugger output and the error output.
int RunMainWindow(CDialog& window);
