// Test main: GoogleTest with a watchdog, so that no test run can hang, and a
// crash report, so that a crash fails the test at once.
#include <gtest/gtest.h>
#include <windows.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ConfigurationIsolation.h"
#include "framework/Sync.h"

namespace {

// The watchdog's bound: TORVIK_TEST_WATCHDOG when its whole text is a number
// of seconds from 1 to a day, else 240 seconds ("5s", 0 or a number whose
// milliseconds overflow a DWORD would end the run at a bound nobody asked for).
DWORD WatchdogSeconds(const char* text)
{
    constexpr DWORD kBound = 240;
    if (!text) return kBound;
    const char* end = text + std::strlen(text);
    unsigned long seconds = 0;
    const auto [stop, error] = std::from_chars(text, end, seconds);
    return error == std::errc() && stop == end && seconds >= 1 && seconds <= 86400 ? seconds : kBound;
}

void Watchdog(DWORD seconds)
{
    Sleep(seconds * 1000);
    std::fprintf(stderr, "watchdog: test run exceeded %lu seconds\n", static_cast<unsigned long>(seconds));
    std::fflush(stderr);
    TerminateProcess(GetCurrentProcess(), 3);
}

// Every program a test starts ends with the test, however the test ends (at
// its end, by its watchdog, by CTest's time-out): the test's process joins a
// job that ends its processes when its last handle, the test's own, closes.
// The desktop's window is asked for first, so that the helper that Wine starts
// for a desktop without one (explorer.exe, which every program on the desktop
// needs) is started outside the job; the test then keeps that helper running
// until it ends, so no program of the job starts another.
void EndStartedProgramsWithTheTest()
{
    ::GetDesktopWindow();
    const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job || !::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !::AssignProcessToJobObject(job, ::GetCurrentProcess())) {
        std::fprintf(stderr, "the test's programs would outlive it: no job (error %lu)\n", ::GetLastError());
        std::exit(4);
    }
}

// A crash ends the test at once, saying what and where: the exception's code
// (c0000005 for an access violation) and address, written straight to the
// error output without the C library, whose locks or buffers the crashed
// thread may hold. Left to Wine, a crash would start its debugger, which
// freezes the process until CTest's time-out.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* pointers)
{
    const EXCEPTION_RECORD& record = *pointers->ExceptionRecord;
    char text[128] = "crash: exception ";
    size_t length = std::strlen(text);
    auto hex = [&](unsigned long long value, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text[length++] = "0123456789abcdef"[(value >> shift) & 15];
    };
    auto append = [&](const char* part) {
        while (*part) text[length++] = *part++;
    };
    hex(record.ExceptionCode, 8);
    append(" at address ");
    hex(reinterpret_cast<ULONG_PTR>(record.ExceptionAddress), 16);
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record.NumberParameters >= 2) {
        append(record.ExceptionInformation[0] == 1 ? ", writing " : ", reading ");
        hex(record.ExceptionInformation[1], 16);
    }
    append("; the test ends here\n");
    DWORD written = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), text, static_cast<DWORD>(length), &written, nullptr);
    ::TerminateProcess(::GetCurrentProcess(), record.ExceptionCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Under CTest (TORVIK_UNDER_CTEST) every precondition that the fixtures give
// holds, so a skipped test is a fault: a fixture that no longer reaches its
// tests would otherwise pass every test it serves, having checked nothing.
// Run by hand, a skip stays a skip. A test whose precondition is the run's
// own choice (its locale, say) is allowed to skip by its full name in
// TORVIK_TEST_ALLOWED_SKIPS, names separated by ':'. Returns the number of
// skips that fail the run, each printed with its reason.
int SkipsThatFail()
{
    if (!std::getenv("TORVIK_UNDER_CTEST")) return 0;
    const char* allowed = std::getenv("TORVIK_TEST_ALLOWED_SKIPS");
    // GCC 12 warns, wrongly, that the copy inside std::string's
    // operator+(const char*, std::string&&) may overlap (-Wrestrict): a false
    // positive of its standard library, silenced for this statement.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    const std::string allowedNames = ":" + std::string(allowed ? allowed : "") + ":";
#pragma GCC diagnostic pop
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    int failing = 0;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (!test.should_run() || !test.result()->Skipped()) continue;
            const std::string name = std::string(suite.name()) + "." + test.name();
            if (allowedNames.find(":" + name + ":") != std::string::npos) continue;
            std::string reason;
            for (int k = 0; k < test.result()->total_part_count(); ++k) {
                if (test.result()->GetTestPartResult(k).skipped()) reason = test.result()->GetTestPartResult(k).message();
            }
            std::printf("%s skipped under CTest, where every fixture is there: %s\n", name.c_str(), reason.c_str());
            ++failing;
        }
    }
    std::fflush(stdout);
    return failing;
}

}  // namespace

int main(int argc, char** argv)
{
    ::SetUnhandledExceptionFilter(&ReportCrash);
    testing::InitGoogleTest(&argc, argv);
    EndStartedProgramsWithTheTest();
    const DWORD seconds = WatchdogSeconds(std::getenv("TORVIK_TEST_WATCHDOG"));
    StartDetachedThread([seconds] { Watchdog(seconds); }, L"the test watchdog");
    IsolateConfigurationFile();
    const int result = RUN_ALL_TESTS();
    // A filter or shard that selects no test would pass having checked nothing.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test ran: the filter or shard selects none\n");
        return 1;
    }
    return SkipsThatFail() > 0 ? 1 : result;
}
