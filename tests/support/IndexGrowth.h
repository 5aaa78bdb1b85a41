// A server's index in each shape it takes, and both guards of how the cost of
// reading it grows with its lines: the heap's work (support/HeapWork.h) and the
// time against the floor (support/ReadingTimeGuard.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Both guards of reading a server's index, from its bytes to the stored
// record: the heap's work of 2,500 and 10,000 lines (support/HeapWork.h), and
// the time of 500 and 8,000 lines against the floor, for each shape a server's
// index takes, in turn until one fails. A line of the model is head, then a
// language and a file of prefix ("Z9:v2.0" and "z9_" give
// "Z9:v2.0:Language7:z9_7.img"). The shapes: every line the model's, each with
// a language of its own, ended with LF; the same ended with CRLF; the first
// half of the lines other models', whose names do not hold the model's; the
// second half repeating the first half's languages in their order, so that each
// repeat's first comes half the index before it. read(bytes, variants) reads
// and stores them and returns how many entries it stored, which must be the
// variants: the model's lines with a language not read before, whose languages
// are Language0 to Language<variants - 1>.
void ExpectIndexCostGrowsWithItsLines(std::string_view head, std::string_view prefix,
                                      const std::function<int(const std::string& bytes, int variants)>& read);

// The first shape's bytes: `lines` lines of the model, each a language of its own.
std::string VariantsIndexBytes(std::string_view head, std::string_view prefix, int lines);
