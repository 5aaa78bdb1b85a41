// A server's index as it grows, with every kind of line spread through it, and
// both guards of how the cost of reading it grows with its lines: the heap's
// work (support/HeapWork.h) and the time against the floor
// (support/ReadingTimeGuard.h).
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Which of the server's indexes is built. The firmware index's reader ends
// after the queried model's run, so the model's lines there are its newest
// release alone, last; the revisions index has the model's older releases
// spread through it, before the archived release's run, last.
enum class ServerIndexKind { Firmware, Revisions };

// What a reader is asked for in an index: the model (the name the program asks
// the index for), the version of its run (the newest, or the archived one) and
// how many variants the run holds, whose languages are Language0 to
// Language<variants - 1>.
struct IndexQuery {
    std::wstring model;
    int major = 0;
    int minor = 0;
    int variants = 0;
};

// Both guards of a reader of the index, from its bytes to the stored record:
// the heap's work of 2,560 and 10,240 lines, and the time of 512 and 16,384
// lines against the floor, for each queried model in turn until one fails:
// TKV8, whose name TKV8N begins, and V40, whose name no other line holds. The
// index is built as a server's, every kind of line spread through it as it
// grows: every catalogue model, three- and four-field lines and build numbers,
// each model's older versions before its newest, languages that recur, a line
// the readers refuse, blank lines, CRLF ends; the model's run last.
// read(bytes, query) reads and stores them and returns how many entries it
// stored, which must be the query's variants.
void ExpectIndexCostGrowsWithItsLines(
    ServerIndexKind kind, const std::function<int(const std::string& bytes, const IndexQuery& query)>& read);

// An index of `lines` lines of the model, each a language of its own
// (Language0 up), ended with LF: head, then the language and a file of prefix
// ("Z9:v2.0" and "z9_" give "Z9:v2.0:Language7:z9_7.img").
std::string VariantsIndexBytes(std::string_view head, std::string_view prefix, int lines);
