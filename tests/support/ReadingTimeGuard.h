// How the time of reading an index grows with its lines, against the floor
// (support/IndexFloor.h) timed beside it in the same process: a cost that grows
// with the lines before each line fails a test on a busy machine as on an idle
// one, and a cost per line passes.
#pragma once

#include <functional>
#include <string>

// Fails the test unless reading an index of 32 * lines lines, against reading
// one of `lines` lines 32 times, takes less than twice as much as the floor's
// same pair does: a cost per line takes about as much as the floor's (about 1),
// one that grows with the lines before it several times as much. Prints the
// figure when it passes. index(lines) makes the bytes as the server sends
// them, before any timing, the larger index holding the smaller's kinds of
// line in the same mix; read(bytes, lines) reads and stores them.
void ExpectReadingTimeGrowsAsTheFloor(const std::function<std::string(int lines)>& index,
                                      const std::function<void(const std::string& bytes, int lines)>& read,
                                      int lines);
