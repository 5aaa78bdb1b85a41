#include "app/startup/UpdaterApp.h"

#include <commctrl.h>

#include "app/ui/UpdaterDlg.h"
#include "framework/Diagnostics.h"
#include "framework/File.h"
#include "framework/StartupTrace.h"
#include "sim/Environment.h"

CUpdaterApp theApp;

int RunMainWindow(CDialog& window)
{
    window.DoModal();
    const std::optional<DWORD> failure = window.ModalCreationFailure();
    if (!failure) return 0;
    CString text;
    text.Format(L"TORVIK: the main window could not be opened: system error %lu\n", *failure);
    WriteDebugOutput(text);
    return kExitMainWindowNotOpened;
}

BOOL CUpdaterApp::InitInstance()
{
    INITCOMMONCONTROLSEX icc{};
    icc.dwSize = sizeof icc;
    icc.dwICC = 0xFF;
    ::InitCommonControlsEx(&icc);
    m_registryKey = L"Local AppWizard-Generated Applications";
    // What earlier runs, stopped before their rename, left of their saves and downloads.
    RemoveLeftoverTemporaries(ProgramImgFolder());

    CUpdaterDlg dlg(nullptr);
    MarkStartup(L"main window object");
    m_exitCode = RunMainWindow(dlg);
    return FALSE;
}

int RunApplication(HINSTANCE)
{
    // Real devices, or the simulated ones of the scenario named by TORVIK_SIM.
    InstallDeviceSeamsFromEnvironment();
    theApp.InitInstance();
    WriteStartupTrace();
    return theApp.m_exitCode;
}
