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
// before the archived release's run, last.
enum class ServerIndexKind { Firmware, Revisions };

// What a reader is asked for in an index, as the update and restore pages ask:
// the model (the name the program asks the index for), the version of its run
// (the newest, or the archived one; the secondary parts for four-part
// versions), how many variants the run holds, whose languages are Language0 to
// Language<variants - 1>, and the firmware and interface languages.
struct IndexQuery {
    std::wstring model;
    bool fourPartVersion = false;
    int major = 0;
    int minor = 0;
    int secondaryType = 0;
    int secondaryVersion = 0;
    int variants = 0;
    std::wstring firmwareLanguage;
    std::wstring interfaceLanguage;
};

// Both guards of a reader of the index, from its bytes to the stored record:
// the heap's work of 2,560 and 10,240 lines, and the time of 512 and 16,384
// lines against the floor, for each of the guard's indexes in turn until one
// fails. The indexes are built as a server's are, in the layouts a server
// writes (releases appended as they came, the model's from the top or from
// late in the index; grouped by product), every kind of line spread through
// them as they grow: every catalogue model, three- and four-field lines and
// build numbers, four-part versions, older versions before the newest, other
// models that share the queried version, languages that recur, lines the
// readers refuse, blank lines; the model's run last; every line of an index
// written alike, LF or CRLF, its fields joined by ":" or ": " or padded with
// tabs or spaces, so that each character a reader might search ahead for is
// missing from a whole index. read(bytes, query) reads and stores them and
// returns how many entries it stored, which must be the query's variants; it
// is checked once for each index before any is timed.
void ExpectIndexCostGrowsWithItsLines(
    ServerIndexKind kind, const std::function<int(const std::string& bytes, const IndexQuery& query)>& read);

// An index of `lines` lines of the model, each a language of its own
// (Language0 up), ended with LF: head, then the language and a file of prefix
// ("Z9:v2.0" and "z9_" give "Z9:v2.0:Language7:z9_7.img").
std::string VariantsIndexBytes(std::string_view head, std::string_view prefix, int lines);
