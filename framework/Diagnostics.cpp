#include "framework/Diagnostics.h"

#include <exception>
#include <string>

#include <windows.h>

namespace {

DebugOutputHook& Hook()
{
    static DebugOutputHook hook;
    return hook;
}

}  // namespace

void SetDebugOutputHook(DebugOutputHook hook) { Hook() = std::move(hook); }

void ReportCaughtException(const wchar_t* where)
{
    std::wstring text = L"TORVIK: exception stopped in ";
    text += where;
    try {
        throw;
    } catch (const std::exception& e) {
        text += L": ";
        for (const char* c = e.what(); *c; ++c) text += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    } catch (...) {
        text += L": not a standard exception";
    }
    text += L"\n";
    WriteDebugOutput(text.c_str());
}

void WriteDebugOutput(const wchar_t* text)
{
    if (Hook()) {
        Hook()(text);
        return;
    }
    ::OutputDebugStringW(text);
    // A program started with an error output (from a console, or by a test
    // whose output hides the debugger's) writes the text there too; started
    // from the desktop it has none, and nothing shows.
    const HANDLE error = ::GetStdHandle(STD_ERROR_HANDLE);
    if (!error || error == INVALID_HANDLE_VALUE) return;
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return;
    std::string bytes(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), length, nullptr, nullptr);
    DWORD written = 0;
    ::WriteFile(error, bytes.data(), static_cast<DWORD>(length - 1), &written, nullptr);
}
