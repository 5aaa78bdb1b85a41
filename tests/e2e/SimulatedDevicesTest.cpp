// The real program against a simulation scenario: what it reports of the USB
// devices present comes from the scenario, through the same seam as real
// hardware. Driven through the popup menu's diagnostic log and the real save
// dialog.
#include <gtest/gtest.h>

#include <string>

#include "framework/File.h"
#include "res/resource.h"
#include "support/WholeProgram.h"

namespace {

using SimulatedDevices = WholeProgramTest;

TEST_F(SimulatedDevices, DiagnosticLogListsTheScenarioUsbDevices)
{
    Start("usb.1=USB\\VID_3E1F&PID_4D10&REV_0100\n"
          "usb.2=usb\\vid_3e1f&pid_5910\n"
          "usb.3=USB\\VID_046D&PID_C52B\n");

    // Popup menu: Diagnostic Log (refused while the start-up update check runs).
    ASSERT_TRUE(program->ChooseMenuItemUntilTaken(main, ID_MENU_DIAGNOSTIC_LOG, kStepMs));
    HWND save = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (save = FileDialog()) != nullptr; }, false)) << "no save dialog";
    const CString log = program->Folder() + L"\\diagnostic.wqlnxlog";
    ASSERT_TRUE(TypeIntoFileDialog(save, log));

    std::string text;
    ASSERT_TRUE(WaitFor([&] { return ReadWholeFile(log, text) && text.find("[USB Information]") != std::string::npos; },
                        false))
        << text;
    const std::string usb = text.substr(text.find("[USB Information]"));
    EXPECT_EQ(usb, "[USB Information]\r\nUSB\\VID_3E1F&PID_4D10&REV_0100\r\nusb\\vid_3e1f&pid_5910\r\nUSB\\VID_046D&PID_C52B\r\n");
}

}  // namespace
