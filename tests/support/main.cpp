// Test main: runs GoogleTest's tests
// - under a watchdog, so that no test run can hang;
// - with a crash report, so that a crash fails the test at once;
// - in a job that ends the programs a test started with the test;
// - with a configuration file of the process's own (ConfigurationIsolation.h);
// - ending a test at its fatal failure, wherever the ASSERT was made;
// - failing a run of no test and, under CTest, a skip or a selected test
//   that did not run;
// and tells the launcher the result it returns.
#include <gtest/gtest.h>
#include <windows.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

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
// for a desktop without one (explorer.exe, which every program on a desktop
// needs) starts outside the job for the desktop that the tests share, and
// does not end with this test. A program on a desktop of its own
// (ProgramRunner) has Wine start that desktop's explorer.exe inside the job,
// which ends it with the test at the latest.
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

// Under CTest (TORVIK_UNDER_CTEST=1) every precondition that the fixtures give
// holds, so every test that the filter and shard select must run to a result:
// a fixture that no longer reaches its tests, a skip in a global environment's
// set-up or a repeat count of 0 would otherwise pass having checked nothing.
// Run by hand, a skip stays a skip and nothing else is asked.
bool UnderCTest()
{
    const char* value = std::getenv("TORVIK_UNDER_CTEST");
    return value && std::strcmp(value, "1") == 0;
}

// Records what the run did: each skip, wherever it was made (a test, a
// fixture, a suite's or the global environment's set-up), with its place and
// reason, and each test that came to its end.
class RunRecord : public testing::EmptyTestEventListener {
public:
    struct Skip {
        std::string where;  // a test's full name, else the set-up that skipped
        std::string reason;
    };
    std::vector<Skip> skips;
    std::set<std::string> ended;

    static std::string FullName(const testing::TestInfo& test)
    {
        return std::string(test.test_suite_name()) + "." + test.name();
    }

private:
    void OnTestPartResult(const testing::TestPartResult& part) override
    {
        if (!part.skipped()) return;
        const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
        std::string where = "the global environment's set-up";
        if (const testing::TestInfo* test = unit.current_test_info()) {
            where = FullName(*test);
        } else if (const testing::TestSuite* suite = unit.current_test_suite()) {
            where = std::string("the set-up of ") + suite->name();
        }
        skips.push_back({where, part.message()});
    }
    void OnTestEnd(const testing::TestInfo& test) override { ended.insert(FullName(test)); }
};

// Under CTest, the number of faults of the run: skips but those allowed by
// their test's full name in TORVIK_TEST_ALLOWED_SKIPS (names separated by
// ':'; a test whose precondition is the run's own choice, its locale, say),
// and selected tests that did not come to their end; each printed.
int FaultsUnderCTest(const RunRecord& record)
{
    const char* allowed = std::getenv("TORVIK_TEST_ALLOWED_SKIPS");
    std::string allowedNames = ":";
    allowedNames.append(allowed ? allowed : "").append(":");
    int faults = 0;
    for (const RunRecord::Skip& skip : record.skips) {
        if (allowedNames.find(":" + skip.where + ":") != std::string::npos) continue;
        std::printf("%s skipped under CTest, where every fixture is there: %s\n", skip.where.c_str(),
                    skip.reason.empty() ? "(no reason given)" : skip.reason.c_str());
        ++faults;
    }
    const testing::UnitTest& unit = *testing::UnitTest::GetInstance();
    std::vector<std::string> missing;
    for (int i = 0; i < unit.total_test_suite_count(); ++i) {
        const testing::TestSuite& suite = *unit.GetTestSuite(i);
        for (int j = 0; j < suite.total_test_count(); ++j) {
            const testing::TestInfo& test = *suite.GetTestInfo(j);
            if (test.should_run() && !record.ended.count(RunRecord::FullName(test)))
                missing.push_back(RunRecord::FullName(test));
        }
    }
    if (!missing.empty()) {
        std::printf("%zu of the %d tests that the filter and shard select did not run under CTest:",
                    missing.size(), unit.test_to_run_count());
        for (const std::string& name : missing) std::printf(" %s", name.c_str());
        std::printf("\n");
        faults += static_cast<int>(missing.size());
    }
    std::fflush(stdout);
    return faults;
}

// A fatal failure ends the test, wherever it was made: an ASSERT in a helper
// that the test calls returns only from the helper, and the test would go on
// to wait out the bound of every later step. On the thread that runs the
// tests, while a test runs, the failure is thrown as GoogleTest's own
// exception for it, which GoogleTest catches around a test's set-up, body and
// tear-down without reporting it again; the tear-down still runs. Appended
// after every other listener, which sees the failure first.
class EndTheTestAtAFatalFailure : public testing::EmptyTestEventListener {
public:
    EndTheTestAtAFatalFailure() : m_testThread(::GetCurrentThreadId()) {}

private:
    void OnTestPartResult(const testing::TestPartResult& part) override
    {
        if (part.fatally_failed() && ::GetCurrentThreadId() == m_testThread &&
            testing::UnitTest::GetInstance()->current_test_info())
            throw testing::AssertionException(part);
    }
    DWORD m_testThread;
};

// Tells the launcher the result that main returns, in the file that
// TORVIK_TEST_HARNESS_FILE names: the launcher ends with it, and fails an
// executable that ends without it (a folder's own main() would escape the
// watchdog, the crash report and the rules under CTest alike) or with another
// exit status (an exit hook or a static destructor that ended the process).
int TellTheLauncher(int result)
{
    if (const char* path = std::getenv("TORVIK_TEST_HARNESS_FILE")) {
        if (FILE* file = std::fopen(path, "wb")) {
            std::fprintf(file, "%d", result);
            std::fclose(file);
        }
    }
    return result;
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
    auto* record = new RunRecord;  // the listeners own it
    testing::UnitTest::GetInstance()->listeners().Append(record);
    testing::UnitTest::GetInstance()->listeners().Append(new EndTheTestAtAFatalFailure);
    const int result = RUN_ALL_TESTS();
    // A filter or shard that selects no test, or a request for GoogleTest's
    // help, which runs none, would pass having checked nothing.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test ran: the filter or shard selects none, or GoogleTest was asked for its help\n");
        return TellTheLauncher(1);
    }
    return TellTheLauncher(UnderCTest() && FaultsUnderCTest(*record) > 0 ? 1 : result);
}
