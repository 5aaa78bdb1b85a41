#include "support/ReadingTimeGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <sstream>

#include "support/IndexFloor.h"

namespace {

constexpr double kGrowthLimit = 2.0;
// The figure is judged once, from all the pairs of each size: at least this
// many, whatever the load, and more until each side of each size has taken
// this much of the thread's time.
constexpr int kLeastPairs = 12;
constexpr double kLeastMilliseconds = 400;
// A bound for a thread whose time does not advance.
constexpr int kMostPairs = 400;
// A side's run repeats its reading to take about this long, so that the two
// steps of the thread's time that fall in each pair weigh little.
constexpr double kRunMilliseconds = 40;
// The floor's repeats are at most this many times ours's: a fault's long
// run of ours needs no floor as long.
constexpr int kMostFloorRepeats = 8;

// The thread's processor time, which Wine reads in steps of 10 ms: a run's
// time is off by up to a step, but as the steps fall anywhere in the runs,
// the sum of many runs' times is off by about as much as a few runs take.
// Time that other processes take from the thread counts on neither side.
double ThreadMilliseconds()
{
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    const auto value = [](const FILETIME& time) {
        return static_cast<double>(static_cast<unsigned long long>(time.dwHighDateTime) << 32 | time.dwLowDateTime);
    };
    return (value(kernel) + value(user)) / 10000.0;
}

long long Lines(const std::string& bytes)
{
    return std::count(bytes.begin(), bytes.end(), '\n') + (!bytes.empty() && bytes.back() != '\n');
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

// Ours and the floor on one size of index, in pairs side by side: a run of
// ours, and a run of the floor repeated to take about as long, each pair in
// the other order than the one before. The size's ratio is ours's time per
// reading over the floor's, each summed over all the pairs.
struct Pairs {
    std::string name;
    std::function<void()> ours;   // one reading
    std::function<void()> floor;  // once
    int oursRepeats = 1;
    int floorRepeats = 1;
    int pairs = 0;
    long long oursReadings = 0;
    long long floorReadings = 0;
    double oursMilliseconds = 0;
    double floorMilliseconds = 0;

    double OursPerReading() const { return oursMilliseconds / static_cast<double>(oursReadings); }
    double FloorPerReading() const { return floorMilliseconds / static_cast<double>(floorReadings); }
    double Ratio() const { return OursPerReading() / FloorPerReading(); }
    bool Enough() const
    {
        return pairs >= kLeastPairs && oursMilliseconds >= kLeastMilliseconds &&
               floorMilliseconds >= kLeastMilliseconds;
    }

    // The repeats of the next runs, from what a reading of each side takes.
    void Plan(double oursReading, double floorReading)
    {
        oursRepeats = std::max(1, static_cast<int>(std::lround(kRunMilliseconds / oursReading)));
        floorRepeats = std::clamp(static_cast<int>(std::lround(oursRepeats * oursReading / floorReading)), 1,
                                  kMostFloorRepeats * oursRepeats);
    }

    void Run()
    {
        const int oursTimes = oursRepeats;
        const int floorTimes = floorRepeats;
        const auto oursRun = [&] { for (int i = 0; i < oursTimes; ++i) ours(); };
        const auto floorRun = [&] { for (int i = 0; i < floorTimes; ++i) floor(); };
        const bool oursFirst = pairs % 2 == 0;
        const double start = ThreadMilliseconds();
        oursFirst ? oursRun() : floorRun();
        const double middle = ThreadMilliseconds();
        oursFirst ? floorRun() : oursRun();
        const double end = ThreadMilliseconds();
        oursMilliseconds += oursFirst ? middle - start : end - middle;
        floorMilliseconds += oursFirst ? end - middle : middle - start;
        oursReadings += oursTimes;
        floorReadings += floorTimes;
        ++pairs;
        if (oursMilliseconds > 0 && floorMilliseconds > 0) Plan(OursPerReading(), FloorPerReading());
    }
};

}  // namespace

void ExpectReadingTimeGrowsAsTheFloor(const std::string& few, const std::string& many,
                                      const std::function<void()>& readFew, const std::function<void()>& readMany)
{
    constexpr int kFactor = kReadingTimeFactor;
    // The floor does the same work per line only on the same mix of lines.
    ASSERT_EQ(CutIndexIntoFields(many), kFactor * CutIndexIntoFields(few))
        << "the larger index does not hold the smaller's fields " << kFactor << " times";
    Pairs sizes[] = {
        {std::to_string(kFactor) + " indexes of " + std::to_string(Lines(few)) + " lines",
         [&] { for (int i = 0; i < kFactor; ++i) readFew(); },
         [&] { for (int i = 0; i < kFactor; ++i) CutIndexIntoFields(few); }},
        {"one index of " + std::to_string(Lines(many)) + " lines", readMany,
         [&] { CutIndexIntoFields(many); }},
    };
    Pairs& small = sizes[0];
    Pairs& large = sizes[1];
    // A first reading of each side, not counted, brings its memory in and,
    // timed by the clock, plans the first pair's repeats.
    for (Pairs& size : sizes) {
        const double oursReading = ClockTimed(size.ours);
        size.Plan(oursReading, ClockTimed(size.floor));
    }
    // The sizes in turn, so that both sizes' pairs come from the same stretch of time.
    while (small.pairs < kMostPairs && !(small.Enough() && large.Enough())) {
        small.Run();
        large.Run();
    }
    const double growth = large.Ratio() / small.Ratio();
    if (growth < kGrowthLimit) {
        std::printf("time against the floor: %.2f (under %.0f passes), from %d pairs of each size (a reading of "
                    "ours and of the floor, in ms: %.2f and %.2f for the smaller, %.2f and %.2f for the larger)\n",
                    growth, kGrowthLimit, small.pairs, small.OursPerReading(), small.FloorPerReading(),
                    large.OursPerReading(), large.FloorPerReading());
        return;
    }
    std::ostringstream figures;
    figures << "reading " << large.name << " against reading " << small.name << " took " << std::fixed
            << std::setprecision(2) << growth << std::defaultfloat << " times as much as the floor's same pair (under "
            << kGrowthLimit << " passes), from " << small.pairs << " pairs of each size; for each, the thread's "
            << "time of a reading of ours and of the floor, in ms, and their ratio:" << std::fixed
            << std::setprecision(3);
    for (const Pairs& size : sizes) {
        figures << "\n  " << size.name << ": " << size.OursPerReading() << ", " << size.FloorPerReading() << ", "
                << size.Ratio();
    }
    ADD_FAILURE() << figures.str();
}
