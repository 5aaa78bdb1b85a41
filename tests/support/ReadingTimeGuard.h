// How the time of reading an index grows with its lines, against the floor
// (support/IndexFloor.h) timed beside it in the same process: a cost that grows
// with the lines before each line fails a test on a busy machine as on an idle
// one, and a cost per line passes.
#pragma once

#include <functional>
#include <string>

// Fails the test unless reading an index of 16 * lines lines, against reading
// one of `lines` lines 16 times, takes less than twice as much as the floor's
// same pair does: a cost per line takes about as much as the floor's (0.9 with
// 500 lines), one that grows with the lines before it several times as much.
// Prints the figure when it passes. index(lines) makes the bytes as the server sends them, before any timing;
// read(bytes, lines) reads and stores them.
void ExpectReadingTimeGrowsAsTheFloor(const std::function<std::string(int lines)>& index,
                                      const std::function<void(const std::string& bytes, int lines)>& read,
                                      int lines);
