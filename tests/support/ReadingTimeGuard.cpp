#include "support/ReadingTimeGuard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <limits>
#include <sstream>
#include <vector>

#include "support/IndexFloor.h"

namespace {

// The larger index has this many times the lines of the smaller.
constexpr int kFactor = 16;
constexpr double kGrowthLimit = 2.0;
// The test passes after the first round whose figure is under the limit, and
// fails when it is still over after this many.
constexpr int kMostRounds = 5;
// In each round each piece runs again and again until it has taken this much
// of the thread's processor time ...
constexpr double kBlockMilliseconds = 50;
// ... which Wine reads to 10 ms, kernel and user time each: a difference of
// two readings falls short of the time by less than this.
constexpr double kClockStep = 20;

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

// A piece's runs in one round.
struct Block {
    int runs = 0;
    double thread = 0;                                         // the thread's processor time in them
    double fastest = std::numeric_limits<double>::infinity();  // the fastest run by the clock
    // What a run costs: the fastest run by the clock, unless other processes
    // held the processor in every run, and then a run's share of the thread's
    // time, which no load stretches, rounded up by the clock's step.
    double Cost() const { return std::min(fastest, (thread + kClockStep) / runs); }
};

struct Piece {
    std::string name;
    std::function<void()> run;
    std::vector<Block> blocks;
    // The least cost of its rounds: a round slowed throughout (by the state of
    // the heap, by another program's use of the processor's caches) does not count.
    double Cost() const
    {
        double least = std::numeric_limits<double>::infinity();
        for (const Block& block : blocks) least = std::min(least, block.Cost());
        return least;
    }
};

// False when a run failed the test; its failure says why.
bool RunBlock(Piece& piece, const ::testing::TestResult& result)
{
    const int parts = result.total_part_count();
    Block block;
    const double start = ThreadMilliseconds();
    do {
        const double runStart = ClockMilliseconds();
        piece.run();
        block.fastest = std::min(block.fastest, ClockMilliseconds() - runStart);
        if (result.total_part_count() != parts) return false;
        ++block.runs;
        block.thread = ThreadMilliseconds() - start;
    } while (block.thread < kBlockMilliseconds);
    piece.blocks.push_back(block);
    return true;
}

}  // namespace

void ExpectReadingTimeGrowsAsTheFloor(const std::function<std::string(int lines)>& index,
                                      const std::function<void(const std::string& bytes, int lines)>& read,
                                      int lines)
{
    const std::string few = index(lines);
    const std::string many = index(kFactor * lines);
    ASSERT_EQ(CutIndexIntoFields(few), 4u * static_cast<size_t>(lines)) << "the floor cuts four fields a line";
    const std::string small = std::to_string(kFactor) + " indexes of " + std::to_string(lines) + " lines";
    const std::string large = "one index of " + std::to_string(kFactor * lines) + " lines";
    Piece pieces[] = {
        {"ours, " + small, [&] { for (int i = 0; i < kFactor; ++i) read(few, lines); }},
        {"the floor, " + small, [&] { for (int i = 0; i < kFactor; ++i) CutIndexIntoFields(few); }},
        {"ours, " + large, [&] { read(many, kFactor * lines); }},
        {"the floor, " + large, [&] { CutIndexIntoFields(many); }},
    };
    const ::testing::TestResult& result = *::testing::UnitTest::GetInstance()->current_test_info()->result();
    // Each block ends just after the thread's time has moved on a step; the first starts so too.
    for (const double start = ThreadMilliseconds(); ThreadMilliseconds() == start;) {
    }
    double growth = 0;
    for (int round = 1; round <= kMostRounds; ++round) {
        for (Piece& piece : pieces) {
            if (!RunBlock(piece, result)) return;
        }
        growth = (pieces[2].Cost() / pieces[0].Cost()) / (pieces[3].Cost() / pieces[1].Cost());
        if (growth < kGrowthLimit) {
            std::printf("time against the floor: %.2f (under %.0f passes), in round %d\n", growth, kGrowthLimit,
                        round);
            return;
        }
    }
    std::ostringstream figures;
    figures << "reading " << large << " against reading " << small << " took " << std::fixed << std::setprecision(2)
            << growth << std::defaultfloat << " times as much as the floor's same pair (under " << kGrowthLimit
            << " passes) still after " << kMostRounds << " rounds; the least cost of a run, in ms, and each round's"
            << " runs, the thread's time and the fastest run by the clock:" << std::fixed << std::setprecision(3);
    for (const Piece& piece : pieces) {
        figures << "\n  " << piece.name << ": " << piece.Cost() << ";";
        for (const Block& block : piece.blocks) {
            figures << " (" << block.runs << ", " << block.thread << ", " << block.fastest << ")";
        }
    }
    ADD_FAILURE() << figures.str();
}
