// How the time of reading an index grows with its lines, against the floor
// (support/IndexFloor.h) timed beside it in the same process: a cost that grows
// with the lines before each line fails a test on a busy machine as on an idle
// one, and a cost per line passes.
#pragma once

#include <functional>
#include <string>

// The larger index has this many times the lines of the smaller.
inline constexpr int kReadingTimeFactor = 32;

// Fails the test unless reading `many`, an index of kReadingTimeFactor times
// the lines of `few` in the same mix, against reading `few` that many times,
// takes less than twice as much as the floor's same pair does: a cost per line
// takes about as much as the floor's (about 1), one that grows with the lines
// before it several times as much. Prints the figure when it passes.
// readFew and readMany read and store few and many, and do nothing else: what
// they store is checked before.
void ExpectReadingTimeGrowsAsTheFloor(const std::string& few, const std::string& many,
                                      const std::function<void()>& readFew, const std::function<void()>& readMany);
