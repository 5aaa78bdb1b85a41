// Program entry: runs the application object.
#include <windows.h>

#include "framework/StartupTrace.h"

int RunApplication(HINSTANCE instance);

namespace {

// The earliest code of ours: the loader calls the image's TLS callbacks once
// every DLL it imports is loaded and initialised, before the C runtime's entry.
void NTAPI LoaderDone(PVOID, DWORD reason, PVOID)
{
    if (reason == DLL_PROCESS_ATTACH) MarkStartup(L"imports loaded (TLS callback)");
}

// The first of our static initialisers: the C runtime has started.
__attribute__((constructor(101))) void StaticInitialisersStart()
{
    MarkStartup(L"C runtime started (first initialiser)");
}

}  // namespace

// After the C runtime's own TLS callbacks (.CRT$XLC ...), before the end (.CRT$XLZ).
// C linkage through a linkage block: `extern "C"` written before the definition
// itself would count as `extern` too, which GCC warns about on a definition.
extern "C" {
__attribute__((section(".CRT$XLY"), used)) PIMAGE_TLS_CALLBACK g_loaderDoneCallback = LoaderDone;
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    MarkStartup(L"WinMain");
    return RunApplication(instance);
}
