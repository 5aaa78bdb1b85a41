// The start-up benchmark's reference: the least a Win32 program does to show a
// window, started the same way under the same Wine as the manager. Built twice:
// as it is, and with TORVIK_MANAGER_IMPORTS, where it also imports a function
// of each DLL that the manager loads with itself and is linked with the
// manager's resources and section layout, so that the loader has the same
// work before either program's first code runs.
#include <windows.h>

#ifdef TORVIK_MANAGER_IMPORTS
#include <commctrl.h>

// Imported, never called.
__attribute__((used)) static void* volatile g_managerImports[] = {
    reinterpret_cast<void*>(&::InitCommonControlsEx),
    reinterpret_cast<void*>(&::RegOpenKeyExW),
    reinterpret_cast<void*>(&::BitBlt),
};
#endif

namespace {

LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        ::PostQuitMessage(0);
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"MinimalWindow";
    ::RegisterClassW(&windowClass);
    HWND window = ::CreateWindowW(L"MinimalWindow", L"Minimal window", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                  CW_USEDEFAULT, 728, 484, nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, show);
    MSG msg;
    while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    return 0;
}
