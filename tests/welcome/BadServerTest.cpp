// The real program against a server that misbehaves at its start-up check: the
// window answers messages throughout, the check ends within the deadline as a
// silent failure, the program stays until it is closed, and then closes
// normally.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "app/HttpDownload.h"
#include "fixtures/server/TestServer.h"
#include "support/ProgramRunner.h"

namespace {

const wchar_t kCaption[] = L"TORVIK Bluetooth Device Manager";
// Start-up, the check's 200 ms of timers and a busy machine, on top of the deadline.
constexpr DWORD kSlack = 15000;
// How long one probe may wait for an answer. A window frozen until the
// deadline misses several probes in a row; a loaded machine may hold up one
// answer of a live window, never two in a row.
constexpr UINT kProbeMs = 8000;

// The welcome page is up, and the check under way, once the status line holds
// its ready text; a close asked before that would not meet the check.
bool WaitForWelcomePage(HWND window, DWORD timeoutMs)
{
    const DWORD start = ::GetTickCount();
    HWND status = ::GetDlgItem(window, 1016);
    while (::GetTickCount() - start < timeoutMs) {
        wchar_t text[64] = {};
        ::GetWindowTextW(status, text, 64);
        if (text[0]) return true;
        ::Sleep(20);
    }
    return false;
}

DWORD MillisecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER now{}, frequency{};
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<DWORD>((now.QuadPart - start.QuadPart) * 1000 / frequency.QuadPart);
}

TEST(BadServer, WindowAnswersAndTheProgramClosesAfterTheDeadline)
{
    REQUIRE_TEST_SERVER();
    struct Case {
        const char* name;
        const wchar_t* options;  // what the server does with the version file
        bool runsToTheDeadline;
    };
    const Case cases[] = {
        {"no answer", L"stall=before", true},
        {"headers, then nothing", L"stall=after&size=100", true},
        {"a byte every 5 seconds", L"drip=5&size=100", true},
        {"redirect to itself", L"loop=1", false},
        {"60 MB body", L"size=62914560", false},
        {"60 MB body without a length", L"size=62914560&nolength=1", false},
    };
    const size_t count = std::size(cases);

    // All programs at once, each with its own misbehaving server address.
    std::vector<std::unique_ptr<ProgramRunner>> programs;
    for (const Case& c : cases) {
        CString server = testserver::HttpBase() + L"/with/" + c.options;
        std::map<CString, CString> env{{L"TORVIK_SERVER", server}};
        programs.push_back(std::make_unique<ProgramRunner>(L"badserver", env));
        ASSERT_TRUE(programs.back()->Started()) << c.name;
    }
    std::vector<HWND> windows;
    for (size_t i = 0; i < count; ++i) {
        windows.push_back(programs[i]->WaitForWindow(kCaption, 30000));
        ASSERT_NE(windows.back(), nullptr) << cases[i].name << ": no main window";
        ASSERT_TRUE(WaitForWelcomePage(windows.back(), 30000)) << cases[i].name << ": no welcome page";
    }

    // Probe every window until its check has ended: the program is busy no
    // longer, and its window takes a close. Nothing asks it to close
    // meanwhile, so a program that ends by itself with its check fails the
    // test (ProgramRunner's watch).
    const DWORD start = ::GetTickCount();
    // From the program's start to the end of its check, as the test saw it.
    std::vector<DWORD> ranFor(count, 0);
    std::vector<int> missedInARow(count, 0), mostMissedInARow(count, 0);
    size_t busy = count;
    while (busy > 0 && ::GetTickCount() - start < kHttpDownloadDeadlineMs + kSlack) {
        for (size_t i = 0; i < count; ++i) {
            if (ranFor[i]) continue;
            DWORD_PTR reply = 0;
            const bool answered = ::SendMessageTimeoutW(windows[i], WM_NULL, 0, 0, SMTO_NORMAL, kProbeMs, &reply) != 0;
            missedInARow[i] = answered ? 0 : missedInARow[i] + 1;
            mostMissedInARow[i] = std::max(mostMissedInARow[i], missedInARow[i]);
            if (answered && TakesAClose(windows[i])) {
                ranFor[i] = std::max<DWORD>(MillisecondsSince(programs[i]->StartCounter()), 1);
                --busy;
            }
        }
        ::Sleep(200);
    }

    for (size_t i = 0; i < count; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        EXPECT_LT(mostMissedInARow[i], 2) << "the window stopped answering";
        // A program still busy is ended with its runner, not asked to close.
        if (ranFor[i] == 0) {
            ADD_FAILURE() << "the check did not end within its deadline: the program stayed busy";
            continue;
        }
        // The misbehaviour was met: the check waited for the deadline.
        if (c.runsToTheDeadline) {
            EXPECT_GT(ranFor[i], kHttpDownloadDeadlineMs / 2);
        }
        // A check that was not fetched ends silently: the window stays, and
        // answers, until the rider closes it.
        DWORD_PTR reply = 0;
        EXPECT_NE(::SendMessageTimeoutW(windows[i], WM_NULL, 0, 0, SMTO_NORMAL, kProbeMs, &reply), 0)
            << "the window does not answer once its check has ended";
        EXPECT_EQ(programs[i]->CloseAndWait(windows[i], kSlack), 0) << "the program did not close";
    }
}

}  // namespace
