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
// many, whatever the load, and more until ours has taken this much of the
// thread's time on each size (about 30 pairs of a correct build), so that the
// steps of the thread's time move the sums little.
constexpr int kLeastPairs = 12;
constexpr double kLeastMilliseconds = 400;
// A bound for a thread whose time does not advance.
constexpr int kMostPairs = 400;
// The floor is repeated to take about as long as ours, up to this many times
// (about four for a correct build; more only lengthens a fault's pairs).
constexpr int kMostRepeats = 8;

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

// Ours and the floor on one size of index, in pairs side by side: a run of
// ours, and the floor repeated to take about as long, each pair in the other
// order than the one before. The size's ratio is ours's time per run over the
// floor's per repeat, each summed over all the pairs.
struct Pairs {
    std::string name;
    std::function<void()> ours;
    std::function<void()> floor;  // once
    int repeats = 1;              // the floor's repeats in its next run
    int pairs = 0;
    long long floorRepeats = 0;
    double oursMilliseconds = 0;
    double floorMilliseconds = 0;

    double OursPerRun() const { return oursMilliseconds / pairs; }
    double FloorPerRepeat() const { return floorMilliseconds / static_cast<double>(floorRepeats); }
    double Ratio() const { return OursPerRun() / FloorPerRepeat(); }

    void Run()
    {
        const int times = repeats;
        const auto repeated = [&] { for (int i = 0; i < times; ++i) floor(); };
        const bool oursFirst = pairs % 2 == 0;
        const double start = ThreadMilliseconds();
        (oursFirst ? ours : repeated)();
        const double middle = ThreadMilliseconds();
        (oursFirst ? repeated : ours)();
        const double end = ThreadMilliseconds();
        oursMilliseconds += oursFirst ? middle - start : end - middle;
        floorMilliseconds += oursFirst ? end - middle : middle - start;
        floorRepeats += times;
        ++pairs;
        if (oursMilliseconds > 0 && floorMilliseconds > 0) {
            repeats = std::clamp(static_cast<int>(std::lround(Ratio())), 1, kMostRepeats);
        }
    }
};

}  // namespace

void ExpectReadingTimeGrowsAsTheFloor(const std::string& few, const std::string& many,
                                      const std::function<void(const std::string& bytes)>& read)
{
    constexpr int kFactor = kReadingTimeFactor;
    // The floor does the same work per line only on the same mix of lines.
    ASSERT_EQ(CutIndexIntoFields(many), kFactor * CutIndexIntoFields(few))
        << "the larger index does not hold the smaller's fields " << kFactor << " times";
    Pairs sizes[] = {
        {std::to_string(kFactor) + " indexes of " + std::to_string(Lines(few)) +
             " lines",
         [&] { for (int i = 0; i < kFactor; ++i) read(few); },
         [&] { for (int i = 0; i < kFactor; ++i) CutIndexIntoFields(few); }},
        {"one index of " + std::to_string(Lines(many)) + " lines",
         [&] { read(many); }, [&] { CutIndexIntoFields(many); }},
    };
    Pairs& small = sizes[0];
    Pairs& large = sizes[1];
    // A first pair of each size, not counted, brings both sides' memory in.
    for (Pairs& size : sizes) {
        size.ours();
        size.floor();
    }
    // The sizes in turn, so that both sizes' pairs come from the same stretch of time.
    while (small.pairs < kMostPairs && (small.pairs < kLeastPairs || small.oursMilliseconds < kLeastMilliseconds ||
                                        large.oursMilliseconds < kLeastMilliseconds)) {
        small.Run();
        large.Run();
    }
    const double growth = large.Ratio() / small.Ratio();
    if (growth < kGrowthLimit) {
        std::printf("time against the floor: %.2f (under %.0f passes), from %d pairs of each size (ours per run and "
                    "the floor per repeat, in ms: %.2f and %.2f for the smaller, %.2f and %.2f for the larger)\n",
                    growth, kGrowthLimit, small.pairs, small.OursPerRun(), small.FloorPerRepeat(), large.OursPerRun(),
                    large.FloorPerRepeat());
        return;
    }
    std::ostringstream figures;
    figures << "reading " << large.name << " against reading " << small.name << " took " << std::fixed
            << std::setprecision(2) << growth << std::defaultfloat << " times as much as the floor's same pair (under "
            << kGrowthLimit << " passes), from " << small.pairs << " pairs of each size; for each, ours's thread time per "
            << "run, the floor's per repeat, in ms, and their ratio:" << std::fixed << std::setprecision(3);
    for (const Pairs& size : sizes) {
        figures << "\n  " << size.name << ": " << size.OursPerRun() << ", " << size.FloorPerRepeat() << ", "
                << size.Ratio();
    }
    ADD_FAILURE() << figures.str();
}
