/*
 * Records the moments at which start-up phases end and, at the end of the run, writes them to the
 * file named by the environment variable. TraceOn reads that variable once and keeps the answer in
 * a plain global, so MarkStartup can run before the C runtime has started. Marks go into a fixed
 * array of 32. MarkStartup drops any mark once the array is full, and any phase already recorded.
 * WriteStartupTrace builds all lines in one buffer and replaces the file with a single write.
 */
#include "framework/StartupTrace.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Mark {
    const wchar_t* phase;
    LONGLONG counter;
};

constexpr int kMaxMarks = 32;
Mark g_marks[kMaxMarks];
int g_markCount = 0;

// -1 until first asked. No function-local static: the first mark is taken by
// the loader's callback, before the C runtime has started, and start-up marks
// come from one thread only.
int g_traceOn = -1;

bool TraceOn()
{
    // A length above zero counts as set. The cached 0 or 1 means the environment is read only once
    // per run.
    if (g_traceOn < 0) g_traceOn = ::GetEnvironmentVariableW(L"TORVIK_STARTUP_TRACE", nullptr, 0) > 0 ? 1 : 0;
    return g_traceOn == 1;
}

}  // namespace

void MarkStartup(const wchar_t* phase)
{
    if (!TraceOn() || g_markCount == kMaxMarks) return;
    for (int i = 0; i < g_markCount; ++i) {
        // Comparing pointers first catches the usual case of the same literal. wcscmp catches
        // equal text that comes from another literal.
        if (g_marks[i].phase == phase || std::wcscmp(g_marks[i].phase, phase) == 0) return;
    }
    LARGE_INTEGER now;
    ::QueryPerformanceCounter(&now);
    g_marks[g_markCount++] = {phase, now.QuadPart};
}

void WriteStartupTrace()
{
    if (!TraceOn()) return;
    wchar_t path[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"TORVIK_STARTUP_TRACE", path, MAX_PATH);
    // A value of MAX_PATH characters or more reports its needed size, which is at least MAX_PATH.
    // The trace is then dropped rather than written to a cut-off path.
    if (length == 0 || length >= MAX_PATH) return;
    std::string text;
    for (int i = 0; i < g_markCount; ++i) {
        char line[256];
        // snprintf cuts a line at 255 characters, so a very long phase name is truncated rather
        // than overflowing.
        std::snprintf(line, sizeof line, "%ls\t%lld\n", g_marks[i].phase, g_marks[i].counter);
        text += line;
    }
    HANDLE file = ::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
}
