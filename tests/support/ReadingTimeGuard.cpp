#include "support/ReadingTimeGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

#include "support/IndexFloor.h"

namespace {

// The larger index has this many times the lines of the smaller.
constexpr int kFactor = 32;
constexpr double kGrowthLimit = 2.0;
// The test passes after the first round whose figure is under the limit, and
// fails when it is still over after this many, or after the round that has
// brought the rounds' processor time to this, ten times what a round of a cost
// per line takes.
constexpr int kMostRounds = 5;
constexpr double kMostMilliseconds = 4000;
// Each round runs a pair of each size in turn, so that both sizes' ratios come
// from the same stretch of time, until they have taken this much of the
// thread's processor time (which Wine reads in steps of 10 ms).
constexpr double kRoundMilliseconds = 400;

double ThreadMilliseconds()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto value = [](const FILETIME& time) {
        return static_cast<double>(static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / 10000.0;
}

double ClockMilliseconds()
{
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return 1000.0 * static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

double ClockTimed(const std::function<void()>& work)
{
    const double start = ClockMilliseconds();
    work();
    return ClockMilliseconds() - start;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Ours and the floor on one size of index, timed by the clock in pairs side
// by side: a run of ours, and the floor repeated to take about as long, each
// pair in the other order than the one before. A pair gives ours's time over
// the floor's for one repeat, and the size's ratio is the median of its pairs.
// Load stretches the two runs of a pair alike, as they take about as long one
// after the other; a pair that other processes stretched on one side only
// moves the median little.
struct Pairs {
    std::string name;
    std::function<void()> ours;
    std::function<void()> floor;  // once
    int repeats = 1;              // the floor's repeats in its next run
    std::vector<double> ratios;   // of every round so far
    double oursFastest = std::numeric_limits<double>::infinity();
    double floorFastest = std::numeric_limits<double>::infinity();  // a repeat

    double Ratio() const { return Median(ratios); }

    // One pair; false when a run failed the test, whose failure says why.
    bool Run(const ::testing::TestResult& result)
    {
        const int parts = result.total_part_count();
        const int times = repeats;
        const auto repeated = [&] { for (int i = 0; i < times; ++i) floor(); };
        const bool oursFirst = ratios.size() % 2 == 0;
        const double first = ClockTimed(oursFirst ? ours : repeated);
        const double second = ClockTimed(oursFirst ? repeated : ours);
        if (result.total_part_count() != parts) return false;
        const double oursTime = oursFirst ? first : second;
        const double floorTime = (oursFirst ? second : first) / times;
        ratios.push_back(oursTime / floorTime);
        oursFastest = std::min(oursFastest, oursTime);
        floorFastest = std::min(floorFastest, floorTime);
        repeats = std::max(1, static_cast<int>(std::lround(oursTime / floorTime)));
        return true;
    }
};

}  // namespace

void ExpectReadingTimeGrowsAsTheFloor(const std::function<std::string(int lines)>& index,
                                      const std::function<void(const std::string& bytes, int lines)>& read,
                                      int lines)
{
    const std::string few = index(lines);
    const std::string many = index(kFactor * lines);
    // The floor does the same work per line only on the same mix of lines.
    ASSERT_EQ(CutIndexIntoFields(many), kFactor * CutIndexIntoFields(few))
        << "the larger index does not hold the smaller's fields " << kFactor << " times";
    Pairs sizes[] = {
        {std::to_string(kFactor) + " indexes of " + std::to_string(lines) + " lines",
         [&] { for (int i = 0; i < kFactor; ++i) read(few, lines); },
         [&] { for (int i = 0; i < kFactor; ++i) CutIndexIntoFields(few); }},
        {"one index of " + std::to_string(kFactor * lines) + " lines", [&] { read(many, kFactor * lines); },
         [&] { CutIndexIntoFields(many); }},
    };
    Pairs& small = sizes[0];
    Pairs& large = sizes[1];
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    double growth = 0;
    int round = 0;
    const double first = ThreadMilliseconds();
    while (round < kMostRounds && ThreadMilliseconds() - first < kMostMilliseconds) {
        ++round;
        const double start = ThreadMilliseconds();
        do {
            if (!small.Run(result) || !large.Run(result)) return;
        } while (ThreadMilliseconds() - start < kRoundMilliseconds);
        growth = large.Ratio() / small.Ratio();
        if (growth < kGrowthLimit) {
            std::printf("time against the floor: %.2f (under %.0f passes), in round %d, from %zu pairs of the smaller "
                        "size and %zu of the larger\n",
                        growth, kGrowthLimit, round, small.ratios.size(), large.ratios.size());
            return;
        }
    }
    std::ostringstream figures;
    figures << "reading " << large.name << " against reading " << small.name << " took " << std::fixed
            << std::setprecision(2) << growth << std::defaultfloat << " times as much as the floor's same pair (under "
            << kGrowthLimit << " passes) still after " << round << " rounds; for each, its pairs, the median"
            << " of ours over the floor, and the fastest run of ours and of the floor, in ms:" << std::fixed
            << std::setprecision(3);
    for (const Pairs& size : sizes) {
        figures << "\n  " << size.name << ": " << size.ratios.size() << ", " << size.Ratio() << ", "
                << size.oursFastest << ", " << size.floorFastest;
    }
    ADD_FAILURE() << figures.str();
}
