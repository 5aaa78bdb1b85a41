/*
 * Counts every allocation that goes through the replaced global operator new, in blocks and in
 * bytes, so that tests can measure heap work instead of time. HeapWorkOf reads both counters, runs
 * the work and returns the difference, which includes allocations made by any thread while the
 * work runs. ExpectHeapWorkGrowsWithTheLines takes two such measurements and fails unless four
 * times the lines costs under eight times as much.
 */
#include "support/HeapWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Atomic because any thread may allocate; relaxed order is enough when only totals are read.
std::atomic<unsigned long long> g_allocations{0};
std::atomic<unsigned long long> g_bytes{0};

}  // namespace

// The program's allocations of a test executable that counts the heap's work
// come here (the C++ library's other forms of new call this one).
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    // A zero-size request asks malloc for one byte so it still gets a distinct block; when malloc
    // fails, bad_alloc is thrown as operator new requires.
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

// Blocks come from malloc, so they go back through free.
void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, std::size_t) noexcept { std::free(block); }

HeapWork HeapWorkOf(const std::function<void()>& work)
{
    const unsigned long long allocations = g_allocations.load();
    const unsigned long long bytes = g_bytes.load();
    work();
    return {g_allocations.load() - allocations, g_bytes.load() - bytes};
}

void ExpectHeapWorkGrowsWithTheLines(const std::function<void()>& onFew, const std::function<void()>& onFourTimes,
                                     int lines)
{
    const HeapWork few = HeapWorkOf(onFew);
    const HeapWork many = HeapWorkOf(onFourTimes);
    // With no blocks in the smaller run the ratios below would compare nothing, so the check stops
    // here.
    ASSERT_GT(few.allocations, 0u) << "the work asked nothing of the heap: nothing to compare";
    // For example, 100 blocks on the smaller index allow at most 799 on the larger.
    EXPECT_LT(many.allocations, 8 * few.allocations)
        << "blocks for " << lines << " lines: " << few.allocations << ", for four times as many: " << many.allocations;
    EXPECT_LT(many.bytes, 8 * few.bytes)
        << "bytes for " << lines << " lines: " << few.bytes << ", for four times as many: " << many.bytes;
    std::printf("heap's work of four times the lines: blocks %.2f, bytes %.2f times as much (under 8 passes)\n",
                static_cast<double>(many.allocations) / static_cast<double>(few.allocations),
                static_cast<double>(many.bytes) / static_cast<double>(few.bytes));
}
