// The combined-chip writer of 0x5345 with stand-in flashing programs, a
// simulated headset that enters update mode as 0xD340 and a simulated serial
// bridge on COM port 7.
#include "firmware/CombinedChipWriter.h"
#include "hid_writers/ToolFixture.h"

namespace {

// Two interfaces of the product, a and b, with b marked primary; each answers command 0x31 by
// showing as 0xD340 for 5000. Start appends a case's extra lines to this text.
const char kHeadset[] =
    "hid.a.pid=0x5345\n"
    "hid.a.on.0x31=pid 0xD340 for 5000\n"
    "hid.b.pid=0x5346\n"
    "hid.b.on.0x31=pid 0xD340 for 5000\n"
    "hid.b.primary=1\n"
    "ftdi.port=7\n";

// Each test begins with Start, which loads the scenario, installs the scripted programs and writes
// the package. ExpectCleanEnd is the shared final check.
class CombinedChipWriterTest : public ToolFixture {
protected:
    // With the default scripts both programs succeed. An empty loaderScript leaves
    // STMFlashLoader.exe out of the folder, which the NoLoader and AMissingLoader cases rely on.
    void Start(const std::string& extra = "", const std::string& dfuScript = "out upgrade succeeded",
               const std::string& loaderScript = "out Erasing | out DOWNLOADING | out done")
    {
        Load(kHeadset + extra);
        main.targetProductId = 0x5345;
        InstallTool(L"HidDfuCmd.exe", dfuScript);
        if (!loaderScript.empty()) InstallTool(L"STMFlashLoader.exe", loaderScript);
        // A package of two parts, of 3000 and 5000 pattern bytes, for the product the writer
        // targets.
        UsePackage(BuildPackage(0x5345, {{0, 1, PatternBytes(1, 3000)}, {1, 2, PatternBytes(2, 5000)}}));
    }

    std::string DfuCommand() const
    {
        // The line the writer must pass to the program: "upgrade", then 3e1f (the id the fixture's
        // HID paths also use) and d340 in lower-case hex without 0x, two zeros, and the quoted
        // path of the Bluetooth part.
        return "HidDfuCmd.exe upgrade 3e1f d340 0 0 \"" + FolderUtf8() + "\\__zeph_bluetooth_fw__.dfu\"";
    }

    // No part is left in the folder and the writer's handles are closed.
    void ExpectCleanEnd()
    {
        // Both temporary parts must be gone and no HID handle may stay open, on success as well as
        // on failure.
        EXPECT_FALSE(CFile::Exists(folder / L"__zeph_bluetooth_fw__.dfu"));
        EXPECT_FALSE(CFile::Exists(folder / L"__zeph_can_fw__.hex"));
        EXPECT_EQ(OpenHandles(), 0);
    }
};

TEST_F(CombinedChipWriterTest, FlashesBothChipsThroughTheirPrograms)
{
    Start();
    std::vector<int> percents;
    status.percentRecorder = [&](int percent) { percents.push_back(percent); };
    Run(CombinedChipWriteThread);
    status.percentRecorder = nullptr;

    // No "06*n" entry appears, so the images never travel as HID data reports; both chips are
    // flashed through the external programs.
    EXPECT_EQ(Requests(), (std::vector<std::string>{"a 01", "a 31", "b 01", "b 31", "a 30", "a 01", "a 30", "a 32",
                                                    "b 01", "b 30", "b 32", "b 33", "a 01", "a 30", "a 32", "b 01",
                                                    "b 30", "b 32", "b 34"}));
    // The Bluetooth program runs twice with the same command line.
    EXPECT_EQ(ToolRuns(L"HidDfuCmd.exe"), (std::vector<std::string>{DfuCommand(), DfuCommand()}));
    const std::string folder = FolderUtf8();
    // The port 7 comes from the scenario's bridge; the loader erases all and writes the hex part.
    EXPECT_EQ(ToolRuns(L"STMFlashLoader.exe"),
              (std::vector<std::string>{"\"" + folder + "\\STMFlashLoader.exe\" -c --pn 7 --br 115200 -i "
                                        "STM32F1_Med-density_128K -e --all -d --a 8000000 --fn \"" +
                                        folder + "\\__zeph_can_fw__.hex\""}));
    // The bridge is opened, asked for its port and closed again before the loader runs.
    EXPECT_EQ(JournalOf("ftdi "), (std::vector<std::string>{"ftdi open", "ftdi port 7", "ftdi close"}));
    // The log starts with a result header, followed by the loader's output lines, each ending in
    // CRLF.
    EXPECT_EQ(std::wstring(page.ToolLog()), L"[SUCCESS]\r\nErasing\r\nDOWNLOADING\r\ndone\r\n");
    // The progress milestones, each as the writer set it.
    EXPECT_EQ(percents, (std::vector<int>{36, 66, 89}));
    // A successful run stops at 89 percent in Writing with Finished false. The return timer and
    // the settings-archive write are each requested once.
    EXPECT_EQ(status.Percent, 89);
    EXPECT_EQ(status.State, UpdateStateWriting);
    EXPECT_FALSE(status.Finished);
    EXPECT_EQ(status.Error, UpdateErrorNone);
    EXPECT_EQ(timerRequests, 1);
    EXPECT_EQ(archiveWrites, 1);
    ExpectCleanEnd();
}

TEST_F(CombinedChipWriterTest, TheChipsProgramGetsThreeTries)
{
    Start("", "out error\nout error\nout upgrade succeeded");
    Run(CombinedChipWriteThread);
    // Worked count: the first program run fails twice and then succeeds, which makes 3 runs. The
    // second run succeeds at once, so there are 4 runs in all.
    EXPECT_EQ(ToolRuns(L"HidDfuCmd.exe").size(), 4u);
    // Two seconds before the first run, one before each further run.
    const std::vector<unsigned> pauses = {2000, 1000, 1000};
    // std::search finds the three pauses as consecutive entries anywhere in the recorded sleeps,
    // so other waits may come before or after them.
    EXPECT_NE(std::search(sleeps.begin(), sleeps.end(), pauses.begin(), pauses.end()), sleeps.end());
    EXPECT_EQ(status.Percent, 89);
    EXPECT_FALSE(status.Finished);
}

TEST_F(CombinedChipWriterTest, ThreeFailedRunsNameTheCommandLine)
{
    Start("", "out upgrade failed");
    Run(CombinedChipWriteThread);
    // After the third failed run the message carries the tags [1][19] and names the full command
    // line in parentheses.
    ExpectFailure((L"Failed to update firmware. Firmware corrupted[1][19](" + CString::FromUtf8(DfuCommand()) + L")")
                      .GetString());
    // No fourth try is made.
    EXPECT_EQ(ToolRuns(L"HidDfuCmd.exe").size(), 3u);
    ExpectCleanEnd();
}


// One failure case. The name becomes the test's suffix, and scenario holds lines appended to
// kHeadset.
struct ChipFailure {
    const char* name;
    const char* scenario;
    const char* dfuScript;
    const char* loaderScript;  // empty: no loader in the folder
    const wchar_t* english;
};

// Reuses Start and ExpectCleanEnd, so every failure case must also leave the folder and the
// handles clean.
class CombinedChipFailure : public CombinedChipWriterTest, public testing::WithParamInterface<ChipFailure> {};

TEST_P(CombinedChipFailure, EndsWithItsTagAndCleansUp)
{
    const ChipFailure& row = GetParam();
    Start(row.scenario, row.dfuScript, row.loaderScript);
    Run(CombinedChipWriteThread);
    ExpectFailure(row.english);
    ExpectCleanEnd();
}

// The same tag can come from different causes. [23] covers both a failed port query and a bridge
// without a port. [25] covers a loader whose output lacks DOWNLOADING, a missing loader and a
// loader that hangs after DOWNLOADING.
INSTANTIATE_TEST_SUITE_P(
    Steps, CombinedChipFailure,
    testing::Values(
        ChipFailure{"NoInterfaces", "hid.b.present=0\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[16]"},
        ChipFailure{"BackAfterFirstRun", "hid.a.fail.0x30=1\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[18]"},
        ChipFailure{"BackAfterSecondRun", "hid.a.fail.0x30=1\n", "out no\nout upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[1][18]"},
        ChipFailure{"FurtherRun", "", "out upgrade succeeded\nout upgrade failed", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[20]"},
        ChipFailure{"ChipDone", "hid.b.fail.0x33=1\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[21]"},
        ChipFailure{"NoBridgePort", "ftdi.port=fail\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[23]"},
        ChipFailure{"BridgeWithoutPort", "ftdi.port=none\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[23]"},
        ChipFailure{"BridgeWillNotOpen", "ftdi.open=fail\n", "out upgrade succeeded", "out DOWNLOADING",
                    L"Failed to update firmware. Firmware corrupted[24]"},
        ChipFailure{"LoaderSaysNothing", "", "out upgrade succeeded", "out Erasing",
                    L"Failed to update firmware. Firmware corrupted[25]"},
        ChipFailure{"NoLoader", "", "out upgrade succeeded", "",
                    L"Failed to update firmware. Firmware corrupted[25]"},
        ChipFailure{"LoaderHangs", "", "out upgrade succeeded", "out DOWNLOADING | hang",
                    L"Failed to update firmware. Firmware corrupted[25]"}),
    [](const testing::TestParamInfo<ChipFailure>& info) { return std::string(info.param.name); });

TEST_F(CombinedChipWriterTest, WithoutTheBridgeLibraryThereIsNoDevice)
{
    Start();
    // Reloads the scenario cut just before its first "ftdi" line, so no bridge is configured at
    // all. The open is journaled as "ftdi open none" and fails with the same tag as
    // BridgeWillNotOpen.
    Load(std::string(kHeadset).substr(0, std::string(kHeadset).find("ftdi")));
    Run(CombinedChipWriteThread);
    ExpectFailure(L"Failed to update firmware. Firmware corrupted[24]");
    EXPECT_EQ(JournalOf("ftdi "), (std::vector<std::string>{"ftdi open none"}));
}

TEST_F(CombinedChipWriterTest, AMissingLoaderLeavesItsFailHeader)
{
    Start("", "out upgrade succeeded", "");
    Run(CombinedChipWriteThread);
    // Without a loader the log holds only the [FAIL] header. The percent is still 89, so this
    // failure comes after the last progress milestone.
    EXPECT_EQ(std::wstring(page.ToolLog()), L"[FAIL]\r\n");
    EXPECT_EQ(status.Percent, 89);
}

// Worked rows: a missing file gives [2], 35 zero bytes give [3], the other product 0x5346 gives
// [6], one byte cut or a single part gives [7], and a flipped last byte gives [8].
TEST_F(CombinedChipWriterTest, PackageFailuresAreTagged)
{
    const struct {
        std::function<std::vector<uint8_t>()> bytes;
        const wchar_t* english;
    } rows[] = {
        {[] { return std::vector<uint8_t>(); }, L"Failed to update firmware. Firmware corrupted[2]"},
        {[] { return std::vector<uint8_t>(35, 0); }, L"Failed to update firmware. Firmware corrupted[3]"},
        {[] { return BuildPackage(0x5346, {{0, 1, PatternBytes(1, 9)}, {1, 1, PatternBytes(2, 9)}}); },
         L"Failed to update firmware. Firmware corrupted[6]"},
        {[] {
             auto bytes = BuildPackage(0x5345, {{0, 1, PatternBytes(1, 9)}, {1, 1, PatternBytes(2, 9)}});
             bytes.pop_back();
             return bytes;
         },
         L"Failed to update firmware. Firmware corrupted[7]"},
        {[] { return BuildPackage(0x5345, {{0, 1, PatternBytes(1, 9)}}); },
         L"Failed to update firmware. Firmware corrupted[7]"},
        {[] {
             auto bytes = BuildPackage(0x5345, {{0, 1, PatternBytes(1, 9)}, {1, 1, PatternBytes(2, 9)}});
             bytes.back() ^= 0x80;
             return bytes;
         },
         L"Failed to update firmware. Firmware corrupted[8]"},
    };
    Load(kHeadset);
    main.targetProductId = 0x5345;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(row.english)));
        // The same status serves every row, so each run must start unfinished for ExpectFailure to
        // see this run's end.
        status.Finished = false;
        const std::vector<uint8_t> bytes = row.bytes();
        // An empty vector stands for an absent package: the path names a file that was never
        // written.
        if (bytes.empty()) status.PackagePath = folder / L"missing.img";
        else UsePackage(bytes);
        Run(CombinedChipWriteThread);
        ExpectFailure(row.english);
        // Every package failure is found before any HID request goes out.
        EXPECT_TRUE(JournalOf("hid ").empty());
    }
}

TEST_F(CombinedChipWriterTest, APartThatCannotBeWrittenFailsAndNothingStaleRemains)
{
    Start();
    // A stale Bluetooth part from an earlier run, and a folder where the
    // microcontroller part should go.
    ASSERT_TRUE(WriteWholeFile(folder / L"__zeph_bluetooth_fw__.dfu", std::string("stale")));
    // A directory at the hex part's path, so that part cannot be written there.
    ASSERT_TRUE(::CreateDirectoryW(folder / L"__zeph_can_fw__.hex", nullptr));
    Run(CombinedChipWriteThread);
    // Writing the parts fails with [11], yet the stale Bluetooth part is still removed. No program
    // runs and no HID request is sent. ExpectCleanEnd is not used because the directory stays.
    ExpectFailure(L"Failed to update firmware. Firmware corrupted[11]");
    EXPECT_FALSE(CFile::Exists(folder / L"__zeph_bluetooth_fw__.dfu"));
    EXPECT_TRUE(ToolRuns(L"HidDfuCmd.exe").empty());
    EXPECT_TRUE(JournalOf("hid ").empty());
}

TEST_F(CombinedChipWriterTest, TheInterfacesAreFoundInEnumerationOrder)
{
    Load(std::string(kHeadset) + "hid.c.pid=0xD340\nhid.d.pid=0x5345\nhid.d.usagepage=0xFF01\n");
    CString first, second;
    // With a limit of 2, the first two matching interfaces in enumeration order are taken: a and
    // b.
    EXPECT_EQ(FindHidInterfaces(&first, &second, 2), 2);
    EXPECT_NE(first.Find(L"sim&a"), -1);
    EXPECT_NE(second.Find(L"sim&b"), -1);
    EXPECT_EQ(FindHidInterfaces(&first, &second, 1), 1);
    // A limit of 1 leaves the second path empty.
    EXPECT_TRUE(second.IsEmpty());
    Load("hid.c.pid=0xD340\nhid.a.pid=0x5345\n");
    // Only a has the product id. The WithDfu variant also accepts the update-mode c, which comes
    // first in the scenario and so fills the first slot.
    EXPECT_EQ(FindHidInterfaces(&first, &second, 2), 1);
    EXPECT_EQ(FindHidInterfacesWithDfu(&first, &second, 2), 2);
    EXPECT_NE(first.Find(L"sim&c"), -1);
    HANDLE one = nullptr, two = nullptr;
    // Opening two fails when only one interface of the product exists.
    EXPECT_FALSE(OpenHidInterfaces(one, two, 2));
    EXPECT_TRUE(OpenHidInterfaces(one, two, 1));
    EXPECT_TRUE(OpenHidInterfacesWithDfu(one, two, 2));
    EXPECT_EQ(OpenHandles(), 2);
    CloseHidHandle(one);
    CloseHidHandle(two);
    // Closing both handles brings the open count back to zero.
    EXPECT_EQ(OpenHandles(), 0);
}

}  // namespace
