// Runs the real program in a folder of its own and finds its main window.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "framework/CString.h"

class ProgramRunner {
public:
    // Copies the program (or another program of the build, by its Unix path)
    // into a fresh folder (the program keeps its files in "IMG" beside itself)
    // and starts it with extra environment variables, on a desktop of its own,
    // whose foreground no other program of the prefix can take (its windows
    // are found through the runner, and IsShown tells whether one shows). The
    // folder goes with the runner, once the program has ended, unless the
    // current test has failed: then it is kept, and its place is printed.
    // Should the program crash, or end before the test has asked for its end
    // (CloseAndWait, ExpectEnd), the test ends at once, with the exception's
    // code or the exit code in its output.
    explicit ProgramRunner(const wchar_t* folderTag, const std::map<CString, CString>& env = {},
                           const char* programPath = nullptr);
    ~ProgramRunner();
    bool Started() const { return m_process != nullptr; }
    // Waits (bounded) for a top-level window of the process with this caption.
    HWND WaitForWindow(const wchar_t* caption, DWORD timeoutMs);
    // The first shown top-level window of the process that matches; null
    // when there is none.
    HWND FindProcessWindow(const std::function<bool(HWND)>& match) const;
    // Waits for the process to end; returns its exit code, or -1 on time-out.
    int WaitForExit(DWORD timeoutMs);
    // From here on the test ends the program itself (a close it posts, a key),
    // or expects it to close itself (having started an installer, say): its
    // end, but by a crash, no longer ends the test. Said just before the one
    // close or key that should end it: said earlier, it would hide an end the
    // program made by itself.
    void ExpectEnd();
    // Closes the window and waits for the process to end. The program refuses
    // a close while it is busy (its update check runs at start), when its
    // close button is disabled: the close is posted only once the window takes
    // one (TakesAClose) with all that was posted to it handled, and the end is
    // expected only from then on, so a program that ends by itself meanwhile,
    // or closes its window itself, fails the test at once. Returns the exit
    // code; -1, with the test failed and the reason given, when the window
    // was gone before the close or the program did not end within the time.
    int CloseAndWait(HWND window, DWORD timeoutMs);
    // Chooses an item of the main window's popup menu that opens a modal
    // dialog, and tells whether the program took it. The menu opens only while
    // the window takes a close (not busy, no box over it): the item is chosen
    // only then, once all that was posted to it is handled. A command that
    // opens a modal dialog does not return within the grace time; one that
    // returns at once is chosen again only while the program then shows it is
    // busy (its close button disabled, or a box over it). False, with the test
    // failed and the item named, when an idle program did not take it, when
    // it could not be chosen within the time, or when the window is gone.
    bool ChooseMenuItemUntilTaken(HWND window, UINT item, DWORD timeoutMs);
    // The program's desktop, where a thread must be to share its input with
    // the program's.
    HDESK Desktop() const { return m_desktop; }
    const CString& Folder() const { return m_folder; }
    DWORD ProcessId() const { return m_pid; }
    // The performance counter just before the process was created.
    LARGE_INTEGER StartCounter() const { return m_startCounter; }

private:
    void RemoveFolder();

    CString m_folder;
    HANDLE m_process = nullptr;
    HDESK m_desktop = nullptr;
    // Shared with the watch for the program's end, which may outlive the runner.
    std::shared_ptr<std::atomic<bool>> m_endExpected = std::make_shared<std::atomic<bool>>(false);
    DWORD m_pid = 0;
    LARGE_INTEGER m_startCounter{};
};

// Whether the window is shown: it and every window it lies in, up to its
// desktop's, have WS_VISIBLE. IsWindowVisible says no for every window of a
// desktop other than the calling thread's, such as the program's.
bool IsShown(HWND window);
// Whether a rider can press the control now: it is shown and enabled, and so
// is every window it lies in (a box disables the window it is over).
bool CanPress(HWND control);
// Why a rider cannot press the control: it "is gone", "is hidden", "is
// disabled" or "lies in a disabled window (a box is over it)".
std::string WhyNotPressable(HWND control);

// Whether the program's window takes a close now. The main window's close
// button (IDOK) can be pressed only while the program is not busy and no box
// is over it; a window without one (another program's) takes a close at any
// time; a window that is gone takes none.
bool TakesAClose(HWND window);

// Posts a marker to the program's main window and waits until its thread has
// handled it, and so every message posted to it before, as a rider's keys and
// clicks are handled in turn: the marker is the step of the main window's
// progress bar, which nothing steps. A sent message would not do: a busy
// thread takes it before the posted ones. False when the window is gone; a
// window without the bar fails the test, as nothing of it can be waited on. A window whose thread has not handled the marker
// within the time does not handle messages: that is said, naming the window,
// and the test's run ends there, as every later step would wait out its bound.
bool WaitUntilPostedHandled(HWND window, DWORD timeoutMs);

// The Windows form of a Unix path of the build (Wine maps / to Z:).
CString WindowsPathOf(const char* unixPath);
