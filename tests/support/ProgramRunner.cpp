#include "support/ProgramRunner.h"

#include <gtest/gtest.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/startup/UpdaterApp.h"
#include "framework/File.h"
#include "framework/Sync.h"
#include "res/resource.h"
#include "support/TempFolder.h"

CString WindowsPathOf(const char* unixPath)
{
    CString p = CString::FromUtf8(unixPath);
    if (p.GetLength() > 1 && p[1] == L':') return p;
    p.Replace(L'/', L'\\');
    return L"Z:" + p;
}

namespace {

// Kept for a look at what the program left: its files, "IMG", its logs.
void SayFolderIsKept(const CString& folder)
{
    using UnixFileName = char*(CDECL*)(const wchar_t*);
    const auto unixFileName = reinterpret_cast<UnixFileName>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
    char* unixPath = unixFileName ? unixFileName(folder) : nullptr;
    std::printf("The failed test's program folder is kept: %s%s%s\n", folder.ToUtf8().c_str(), unixPath ? " = " : "",
                unixPath ? unixPath : "");
    std::fflush(stdout);
    if (unixPath) ::HeapFree(::GetProcessHeap(), 0, unixPath);
}

// What the program's exit code says of its end: a crash (an exception's
// code), a window it could not open (its own code for that), or an end of its
// own.
std::string HowTheProgramEnded(DWORD code)
{
    char text[96];
    if (code >= 0x80000000u)
        std::snprintf(text, sizeof text, "crashed: exception %08lx", static_cast<unsigned long>(code));
    else if (code == kExitMainWindowNotOpened)
        std::snprintf(text, sizeof text, "could not open its window (exit code %lu)", static_cast<unsigned long>(code));
    else
        std::snprintf(text, sizeof text, "ended by itself with exit code %lu", static_cast<unsigned long>(code));
    return text;
}

// An end of the program that the test did not ask for fails the test at once,
// whatever the test waits for: a thread of the test waits for the program's
// end, and unless the test expected it, or when its exit code is an
// exception's (0xc0000005 for an access violation), says so and ends the test.
// Wine has already written a crash's address to the output the program shares
// with the test (the test prefix starts no debugger); abort(), a failed assert
// and std::terminate end the program with exit code 3.
void EndTheTestShouldTheProgramEnd(HANDLE process, DWORD pid, const CString& folder,
                                   std::shared_ptr<const std::atomic<bool>> endExpected)
{
    HANDLE watched = nullptr;
    if (!::DuplicateHandle(::GetCurrentProcess(), process, ::GetCurrentProcess(), &watched, 0, FALSE,
                           DUPLICATE_SAME_ACCESS))
        return;
    StartDetachedThread(
        [watched, pid, folder, endExpected] {
            ::WaitForSingleObject(watched, INFINITE);
            DWORD code = 0;
            ::GetExitCodeProcess(watched, &code);
            ::CloseHandle(watched);
            if (code < 0x80000000u && endExpected->load()) return;
            std::fflush(stdout);
            std::fprintf(stderr, "The program under test (process %lu) %s; the test ends here\n",
                         static_cast<unsigned long>(pid), HowTheProgramEnded(code).c_str());
            std::fflush(stderr);
            SayFolderIsKept(folder);
            ::TerminateProcess(::GetCurrentProcess(), 1);
        },
        L"the watch for the program's end");
}

}  // namespace

ProgramRunner::ProgramRunner(const wchar_t* folderTag, const std::map<CString, CString>& env,
                             const char* programPath)
{
    m_folder = UniqueTempPath(L"torvik_" + CString(folderTag));
    EnsureFolder(m_folder);
    const CString source = WindowsPathOf(programPath ? programPath : TORVIK_PROGRAM_PATH);
    CString exe = m_folder + L"\\" + source.Mid(source.ReverseFind(L'\\') + 1);
    if (!::CopyFileW(source, exe, FALSE)) {
        std::printf("The program could not be copied to %s: error %lu\n", exe.ToUtf8().c_str(), ::GetLastError());
        return;
    }

    // Environment block: ours plus the extra variables.
    std::wstring block;
    wchar_t* current = ::GetEnvironmentStringsW();
    for (const wchar_t* p = current; *p; p += wcslen(p) + 1) {
        CString entry(p);
        int eq = entry.Find(L'=', 1);
        if (eq > 0 && env.count(entry.Left(eq))) continue;
        block += p;
        block += L'\0';
    }
    ::FreeEnvironmentStringsW(current);
    for (const auto& [key, value] : env) {
        block += (key + L"=" + value).str();
        block += L'\0';
    }
    block += L'\0';

    // A desktop of the program's own: the foreground, and with it the
    // keyboard focus, are a desktop's, and another program of the prefix that
    // takes the shared desktop's foreground (a benchmark, a test beside this
    // one) would deactivate the program's window; a dialog given back its
    // activation selects its focused box's text, which the next typed key
    // replaces, and a window that loses its activation cancels a click that
    // was pressed but not yet released. The program's children (an installer
    // it starts) share its desktop.
    CString desktopName = m_folder.Mid(m_folder.ReverseFind(L'\\') + 1);
    m_desktop = ::CreateDesktopW(desktopName, nullptr, nullptr, 0, GENERIC_ALL, nullptr);
    if (!m_desktop) {
        std::printf("No desktop could be made for the program: error %lu\n", ::GetLastError());
        return;
    }
    STARTUPINFOW si{};
    si.cb = sizeof si;
    si.lpDesktop = desktopName.GetBuffer();
    PROCESS_INFORMATION pi{};
    CString cmd = L"\"" + exe + L"\"";
    const auto start = [&] {
        ::QueryPerformanceCounter(&m_startCounter);
        return ::CreateProcessW(exe, cmd.GetBuffer(), nullptr, nullptr, FALSE, CREATE_UNICODE_ENVIRONMENT,
                                block.data(), m_folder, &si, &pi) != FALSE;
    };
    // Under load Wine loses about one start in 2,000: CreateProcessW fails
    // with ERROR_INTERNAL_ERROR when the new process ends before Wine's own
    // start-up in it has finished, before any code of the program has run.
    // Such a start is tried once more, saying so; a second one in a row, or
    // any other failure, fails the start.
    bool started = start();
    if (!started && ::GetLastError() == ERROR_INTERNAL_ERROR) {
        std::printf("Wine lost the program's start (error %ld, before any of its code ran); it is started once more\n",
                    ERROR_INTERNAL_ERROR);
        std::fflush(stdout);
        started = start();
    }
    if (started) {
        ::CloseHandle(pi.hThread);
        m_process = pi.hProcess;
        m_pid = pi.dwProcessId;
        EndTheTestShouldTheProgramEnd(m_process, m_pid, m_folder, m_endExpected);
    } else {
        std::printf("The program could not be started from %s: error %lu\n", exe.ToUtf8().c_str(), ::GetLastError());
    }
}

ProgramRunner::~ProgramRunner()
{
    ExpectEnd();
    if (m_process) {
        if (::WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT) ::TerminateProcess(m_process, 9);
        ::WaitForSingleObject(m_process, 5000);
        ::CloseHandle(m_process);
    }
    if (m_desktop) ::CloseDesktop(m_desktop);
    RemoveFolder();
}

void ProgramRunner::RemoveFolder()
{
    if (m_folder.IsEmpty()) return;
    if (testing::Test::HasFailure()) {
        SayFolderIsKept(m_folder);
        return;
    }
    // The files of a process that has just ended may stay locked a moment.
    const std::filesystem::path folder(m_folder.str());
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
        if (!std::filesystem::exists(folder, error)) return;
        ::Sleep(100);
    }
    std::printf("The program folder %s could not be removed\n", m_folder.ToUtf8().c_str());
}

namespace {
struct FindData {
    DWORD pid;
    const std::function<bool(HWND)>* match;
    HWND found;
};

BOOL CALLBACK FindTopLevel(HWND hwnd, LPARAM param)
{
    auto* data = reinterpret_cast<FindData*>(param);
    DWORD pid = 0;
    ::GetWindowThreadProcessId(hwnd, &pid);
    if (pid != data->pid || !IsShown(hwnd) || !(*data->match)(hwnd)) return TRUE;
    data->found = hwnd;
    return FALSE;
}
}  // namespace

HWND ProgramRunner::FindProcessWindow(const std::function<bool(HWND)>& match) const
{
    FindData data{m_pid, &match, nullptr};
    if (m_desktop) ::EnumDesktopWindows(m_desktop, &FindTopLevel, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

HWND ProgramRunner::WaitForWindow(const wchar_t* caption, DWORD timeoutMs)
{
    auto hasCaption = [caption](HWND hwnd) {
        wchar_t text[256] = {};
        ::GetWindowTextW(hwnd, text, 256);
        return wcscmp(text, caption) == 0;
    };
    ULONGLONG end = ::GetTickCount64() + timeoutMs;
    while (::GetTickCount64() < end) {
        if (HWND found = FindProcessWindow(hasCaption)) return found;
        if (::WaitForSingleObject(m_process, 100) == WAIT_OBJECT_0) {
            std::printf("The program ended before its window \"%s\" showed: it %s\n", CString(caption).ToUtf8().c_str(),
                        HowTheProgramEnded(static_cast<DWORD>(WaitForExit(0))).c_str());
            return nullptr;
        }
    }
    return nullptr;
}

int ProgramRunner::WaitForExit(DWORD timeoutMs)
{
    if (!m_process || ::WaitForSingleObject(m_process, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    ::GetExitCodeProcess(m_process, &code);
    return static_cast<int>(code);
}

void ProgramRunner::ExpectEnd() { m_endExpected->store(true); }

int ProgramRunner::CloseAndWait(HWND window, DWORD timeoutMs)
{
    const ULONGLONG start = ::GetTickCount64();
    const ULONGLONG end = start + timeoutMs;
    ULONGLONG firstClose = 0;
    while (::GetTickCount64() < end) {
        // Until the first close is posted, a window that is gone is one the
        // program closed itself, and an end is the program's own, which the
        // watch reports.
        if (!m_endExpected->load() && !::IsWindow(window)) {
            ADD_FAILURE() << "The program closed its window itself before the test asked it to close";
            return -1;
        }
        // A close the program posted to itself, or one that the window's last
        // message would refuse, is handled before the test's close is posted;
        // a close that meets a program gone busy again is refused and asked again.
        const DWORD left = static_cast<DWORD>(end - std::min(end, ::GetTickCount64()));
        // Another program's window (no close button, no marker) takes a
        // close at any time.
        const bool programsMain = ::GetDlgItem(window, IDC_PROGRESS) != nullptr;
        const bool takesAClose =
            TakesAClose(window) && (!programsMain || (WaitUntilPostedHandled(window, left) && TakesAClose(window)));
        if (takesAClose) {
            ExpectEnd();
            if (!firstClose) firstClose = ::GetTickCount64();
            ::PostMessageW(window, WM_CLOSE, 0, 0);
        }
        const int code = WaitForExit(takesAClose ? 250 : 100);
        if (code != -1) {
            if (!m_endExpected->load()) ADD_FAILURE() << "the program ended by itself before it could be closed";
            return code;
        }
    }
    const auto seconds = [](ULONGLONG from, ULONGLONG to) { return static_cast<double>(to - from) / 1000.0; };
    if (!firstClose) {
        ADD_FAILURE() << "The program could not be closed: in " << seconds(start, end)
                      << " s its window never took a close (the program stayed busy, or a box stayed over it): its "
                         "close button "
                      << WhyNotPressable(::GetDlgItem(window, IDOK));
    } else {
        ADD_FAILURE() << "The program did not end in the " << seconds(firstClose, end)
                      << " s after the test posted its close: it did not take the close";
    }
    return -1;
}

std::string WhyNotPressable(HWND control)
{
    return !::IsWindow(control)          ? "is gone"
           : !IsShown(control) ? "is hidden"
           : !::IsWindowEnabled(control) ? "is disabled"
           : CanPress(control)           ? "can be pressed"
                                         : "lies in a disabled window (a box is over it)";
}

bool TakesAClose(HWND window)
{
    if (!::IsWindow(window)) return false;
    const HWND close = ::GetDlgItem(window, IDOK);
    return !close || CanPress(close);
}

bool WaitUntilPostedHandled(HWND window, DWORD timeoutMs)
{
    if (!::IsWindow(window)) return false;
    const HWND bar = ::GetDlgItem(window, IDC_PROGRESS);
    if (!bar) {
        ADD_FAILURE() << "only the program's main window can be waited on: the window " << window
                      << " has no progress bar to take the marker";
        return false;
    }
    const auto step = [bar] {
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(bar, PBM_GETSTEP, 0, 0, SMTO_NORMAL, 5000, &result);
        return result;
    };
    const DWORD_PTR marker = step() == 41 ? 42 : 41;
    ::PostMessageW(bar, PBM_SETSTEP, marker, 0);
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    for (;;) {
        if (!::IsWindow(window)) return false;
        if (step() == marker) return true;
        if (::GetTickCount64() >= end) break;
        ::Sleep(20);
    }
    // Every later step would wait out its bound on the same thread.
    wchar_t caption[256] = {};
    ::InternalGetWindowText(window, caption, 256);
    std::fflush(stdout);
    std::fprintf(stderr,
                 "The program's window \"%s\" (%p): its thread does not handle messages: a marker posted to it was "
                 "not handled in %.1f s; the test run ends here\n",
                 CString(caption).ToUtf8().c_str(), static_cast<void*>(window), timeoutMs / 1000.0);
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 1);
    return false;
}

bool IsShown(HWND window)
{
    if (!::IsWindow(window)) return false;
    for (; window; window = ::GetAncestor(window, GA_PARENT))
        if (!(::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE)) return false;
    return true;
}

bool CanPress(HWND control)
{
    if (!control || !IsShown(control)) return false;
    // The control and every window it lies in, up to its top-level window.
    for (HWND window = control;; window = ::GetAncestor(window, GA_PARENT)) {
        if (!::IsWindowEnabled(window)) return false;
        if (::GetAncestor(window, GA_ROOT) == window) return true;
    }
}

bool ProgramRunner::ChooseMenuItemUntilTaken(HWND window, UINT item, DWORD timeoutMs)
{
    const ULONGLONG end = ::GetTickCount64() + timeoutMs;
    const auto left = [end] { return static_cast<DWORD>(end - std::min(end, ::GetTickCount64())); };
    while (::GetTickCount64() < end && ::IsWindow(window)) {
        if (TakesAClose(window) && WaitUntilPostedHandled(window, left()) && TakesAClose(window)) {
            DWORD_PTR result = 0;
            if (!::SendMessageTimeoutW(window, WM_COMMAND, item, 0, SMTO_NORMAL, 2000, &result)) return true;
            // Refused: chosen again only while the program shows it is busy.
            if (TakesAClose(window) && WaitUntilPostedHandled(window, left()) && TakesAClose(window)) {
                ADD_FAILURE() << "the menu item " << item
                              << " was not taken: its command returned at once, and the program stayed idle";
                return false;
            }
        }
        ::Sleep(250);
    }
    ADD_FAILURE() << "the menu item " << item << " could not be chosen: "
                  << (::IsWindow(window) ? "the program stayed busy, or a box stayed over it"
                                         : "the window is gone");
    return false;
}
