#include "support/IndexGrowth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "device/ProductCatalogue.h"
#include "firmware/FirmwareIndex.h"
#include "support/HeapWork.h"
#include "support/ReadingTimeGuard.h"

namespace {

// An index grows by units: six releases (three of variants, three plain), a
// refused line, a blank line, and the unit's share of the model's run.
constexpr int kUnitLines = 32;
constexpr int kUnitReleases = 6;
constexpr int kReleaseLanguages = 3;
constexpr int kUnitRunLines = 15;
static_assert(kUnitLines == 3 * kReleaseLanguages + 3 * 2 + 1 + 1 + kUnitRunLines);
// The kinds of refused line, one a unit in turn: the smaller timed index of 16
// units holds each twice.
constexpr int kRefusedKinds = 8;

constexpr const char* kLanguages[] = {"English", "German",  "French",   "Spanish", "Italian", "Dutch",
                                      "Finnish", "Chinese", "Japanese", "Korean",  "Russian"};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguages));

// The run's version: 2.0, or the camera's 3.1.5.0 (type, version, major,
// minor), which no older release of the model has and no other line holds in
// the index appended from the top.
constexpr int kRunMajor = 2;
constexpr int kCameraRunMajor = 5;
constexpr int kCameraType = 3;
constexpr int kCameraVersion = 1;

// How a server lays its index out: releases appended as they came, the
// queried model's (and its kin's) from the top or only in the last quarter of
// the releases, or grouped by product in the catalogue's order, the queried
// model's group last. Other models share the queried version in every layout
// but the one appended from the top.
enum class IndexLayout { Appended, AppendedLate, ByProduct };

// How every line of an index is written, each guarded index in a way of its
// own, so that each character a reader might search ahead for (CR, an LF
// without CR, a space, a tab, ": ") is missing from a whole index. A blank
// line is the padding alone; an empty field is padded as any other.
struct LineStyle {
    std::string_view name;
    std::string_view separator;
    std::string_view padding;
    std::string_view end;
};

// What each guard reads: the model whose index it is, how the index is laid
// out, how its lines are written, whether the model's newest (or archived)
// release is one plain line rather than a run of variants, the interface
// language (one of the run's, one it lacks, or none), and whether it is read
// for no name at all, as for a model the program could not name, which
// matches no line.
enum class Interface { Listed, Missing, None };
struct GuardedIndex {
    std::wstring_view model;
    IndexLayout layout;
    LineStyle style;
    bool plainRun;
    Interface interface;
    bool nameless = false;
};
// TKV8, whose kin TKV8N come throughout, written as servers write the index;
// V40, whose name no other line holds; the camera, with four-part versions.
constexpr GuardedIndex kGuardedIndexes[] = {
    {L"TKV8", IndexLayout::Appended, {"LF", ":", "", "\n"}, false, Interface::Listed},
    {L"V40", IndexLayout::Appended, {"LF, \": \" between fields", ": ", "", "\n"}, false, Interface::Missing},
    {L"V40", IndexLayout::AppendedLate, {"CRLF, tabs around fields", ":", "\t", "\r\n"}, true, Interface::Listed},
    {L"LUMEN", IndexLayout::ByProduct, {"LF, spaces around fields", ":", " ", "\n"}, false, Interface::None},
    {L"V40", IndexLayout::Appended, {"CRLF", ":", "", "\r\n"}, false, Interface::Listed, true},
};

const char* LayoutName(IndexLayout layout)
{
    switch (layout) {
    case IndexLayout::Appended: return "appended from the top";
    case IndexLayout::AppendedLate: return "appended, the model late";
    default: return "grouped by product";
    }
}

bool IsCamera(const std::string& model) { return model == GetModelName(kActionCameraProductId, 1).ToUtf8(); }

// The names the program asks the index for, each once, in the catalogue's order.
std::vector<std::string> CatalogueModelNames()
{
    std::vector<std::string> names;
    for (const ProductTraits& product : AllProductTraits()) {
        const std::string name = GetModelName(product.productId, 1).ToUtf8();
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
}

std::string Lowered(std::string text)
{
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

std::string VersionText(bool fourPart, int type, int version, int major, int minor)
{
    std::string text = "v";
    if (fourPart) text += std::to_string(type) + "." + std::to_string(version) + ".";
    return text + std::to_string(major) + "." + std::to_string(minor);
}

std::string RunVersion(bool fourPart)
{
    return fourPart ? VersionText(true, kCameraType, kCameraVersion, kCameraRunMajor, 0)
                    : VersionText(false, 0, 0, kRunMajor, 0);
}

// The version of a model's older release <number>, never the run's: two-part
// 1.<n> or 2.<n>; the camera's builds of variants differ from the run's in
// turn by major, minor, type or version, its plain ones by major or minor
// (the readers compare a three-field line's major and minor alone).
std::string OlderVersion(bool fourPart, int number, bool variants)
{
    const int n = number;  // 2 * unit + half: at least 2 from the second unit on
    if (!fourPart) return VersionText(false, 0, 0, n % 2 ? kRunMajor : kRunMajor - 1, n);
    switch ((n / 2) % (variants ? 4 : 2)) {
    case 0: return VersionText(true, kCameraType, kCameraVersion, kCameraRunMajor - 1, n);
    case 1: return VersionText(true, kCameraType, kCameraVersion, kCameraRunMajor, n);
    case 2: return VersionText(true, n, kCameraVersion, kCameraRunMajor, 0);
    default: return VersionText(true, kCameraType, n, kCameraRunMajor, 0);
    }
}

class IndexWriter {
public:
    explicit IndexWriter(const LineStyle& style) : m_style(style) {}

    // A line of the fields given, or a blank line when there are none.
    void Line(std::initializer_list<std::string_view> fields)
    {
        bool first = true;
        for (std::string_view field : fields) {
            if (!first) m_bytes += m_style.separator;
            m_bytes.append(m_style.padding).append(field).append(m_style.padding);
            first = false;
        }
        if (fields.size() == 0) m_bytes += m_style.padding;
        m_bytes += m_style.end;
    }

    // Variants in three languages, or a three-field line and the build number.
    void Release(const std::string& model, const std::string& version, int number, bool variants)
    {
        const std::string file = File(model, number);
        if (!variants) {
            Line({model, version, file + ".img"});
            Line({model, std::to_string(number)});
            return;
        }
        for (int i = 0; i < kReleaseLanguages; ++i) {
            const int language = (number + i) % kLanguageCount;
            Line({model, version, kLanguages[language], file + "_" + std::to_string(language) + ".img"});
        }
    }

    // A line the readers refuse or pass over, of the kind given: a file in a
    // folder, no file, a variant without a language, no version, a variant
    // without a file, a separator first, a line longer than the firmware
    // reader takes, a variant without a version.
    void RefusedLine(const std::string& model, const std::string& version, int number, int kind)
    {
        const std::string file = File(model, number) + ".img";
        switch (kind) {
        case 0: Line({model, version, "archive/" + file}); break;
        case 1: Line({model, version, ""}); break;
        case 2: Line({model, version, "", file}); break;
        case 3: Line({model, "", file}); break;
        case 4: Line({model, version, kLanguages[0], ""}); break;
        case 5:
            m_bytes += ':';
            Line({model, version, file});
            break;
        case 6: Line({model, version, file + std::string(kMaxIndexLineLength, 'x')}); break;
        default: Line({model, "", kLanguages[0], file}); break;
        }
    }

    std::string Take() { return std::move(m_bytes); }

private:
    static std::string File(const std::string& model, int number)
    {
        return Lowered(model) + "_" + std::to_string(number);
    }

    const LineStyle& m_style;
    std::string m_bytes;
};

int Variants(int lines, bool plainRun)
{
    if (plainRun) return 0;
    const int run = lines / kUnitLines * kUnitRunLines;
    return run - run / 3;
}

// An index of `lines` lines, a multiple of kUnitLines, as the server sends
// it, read for the model. Units of six releases each: the model's older one
// in the revisions index (in the firmware index one of its kin's, whose names
// begin with the model's, or another model's when it has no kin), one of its
// kin's (another model's when it has none), another model's, and the three
// again; the other models come in the catalogue's order, round and round. In
// the layout appended late, the model's and its kin's places go to other
// models but in the last quarter of the units. A release is either variants,
// four-field lines in three of eleven languages that recur throughout, or a
// three-field line and a two-field line of its build number; each unit's
// first three releases are variants and its last three plain, or the other
// way round in every other unit, so that every model's releases take both
// forms. Each unit ends with a line the readers refuse (the model's own in
// the revisions index, else another model's), of each kind in turn, and a
// blank line. Grouped by product, each unit's releases go to their model's
// group. Then the run, the model's newest (or archived) release: for a run of
// variants 15 lines for each unit, every third repeating the language listed
// halfway back among those before it; for a plain release, the rest of the
// run's share being other models' releases before it, its three-field line
// and build number. Every line is written in the guarded index's style;
// grouped by product, the last line has no end.
std::string ServerIndexBytes(ServerIndexKind kind, const GuardedIndex& guarded, int lines)
{
    const std::string ours = CString(guarded.model).ToUtf8();
    const bool ourFourParts = IsCamera(ours);
    const std::vector<std::string> names = CatalogueModelNames();
    std::vector<std::string> kin, others;
    for (const std::string& name : names) {
        if (name == ours) continue;
        (name.starts_with(ours) ? kin : others).push_back(name);
    }
    size_t nextOther = 0, nextKin = 0;
    const auto other = [&]() -> const std::string& { return others[nextOther++ % others.size()]; };
    // A block of lines and the place of its model's group, the queried model's last.
    struct Block {
        size_t group;
        std::string bytes;
    };
    std::vector<Block> blocks;
    IndexWriter index(guarded.style);
    const auto cut = [&](const std::string& model) {
        const size_t place = static_cast<size_t>(std::find(names.begin(), names.end(), model) - names.begin());
        blocks.push_back({model == ours ? names.size() : place, index.Take()});
    };
    const int units = lines / kUnitLines;
    const int firstOwnUnit = guarded.layout == IndexLayout::AppendedLate ? units - units / 4 : 0;
    const bool sharedVersion = guarded.layout != IndexLayout::Appended;
    for (int unit = 0; unit < units; ++unit) {
        const bool own = unit >= firstOwnUnit;
        const auto kinOrOther = [&]() -> const std::string& {
            return !own || kin.empty() ? other() : kin[nextKin++ % kin.size()];
        };
        for (int release = 0; release < kUnitReleases; ++release) {
            // One half of the unit's releases are variants, the other plain, in turn.
            const int half = release / (kUnitReleases / 2);
            const bool variants = (unit + half) % 2 == 0;
            const int number = 2 * unit + half;
            std::string model;
            switch (release % 3) {
            case 0: model = kind == ServerIndexKind::Revisions && own ? ours : kinOrOther(); break;
            case 1: model = kinOrOther(); break;
            default: model = other(); break;
            }
            const bool fourParts = IsCamera(model);
            const std::string version = sharedVersion && release == 2
                ? VersionText(fourParts, kCameraType, kCameraVersion, ourFourParts ? kCameraRunMajor : kRunMajor, 0)
                : OlderVersion(fourParts, number, variants);
            index.Release(model, version, number, variants);
            cut(model);
        }
        const std::string& refused = kind == ServerIndexKind::Revisions && own ? ours : other();
        index.RefusedLine(refused, OlderVersion(IsCamera(refused), 2 * unit, false), 2 * unit, unit % kRefusedKinds);
        index.Line({});
        cut(refused);
    }
    if (guarded.layout == IndexLayout::ByProduct) {
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const Block& a, const Block& b) { return a.group < b.group; });
    }
    std::string bytes;
    for (const Block& block : blocks) bytes += block.bytes;

    const std::string version = RunVersion(ourFourParts);
    const std::string prefix = Lowered(ours) + "_new_";
    const int runLines = units * kUnitRunLines;
    if (guarded.plainRun) {
        // Other models' releases in the run's share, of five lines each ...
        static_assert(kUnitRunLines % 5 == 0);
        for (int release = 0; release < runLines / 5 - 1; ++release) {
            const std::string& model = other();
            index.Release(model, OlderVersion(IsCamera(model), release, true), release, true);
            index.Release(model, OlderVersion(IsCamera(model), release, false), release, false);
        }
        // ... but for the last five: one more of variants, and the model's plain one.
        const std::string& model = other();
        index.Release(model, OlderVersion(IsCamera(model), 1, true), 1, true);
        index.Line({ours, version, prefix + "0.img"});
        index.Line({ours, "7"});
    } else {
        int listed = 0;
        for (int line = 0; line < runLines; ++line) {
            const int language = line % 3 == 2 ? listed / 2 : listed++;
            index.Line({ours, version, "Language" + std::to_string(language), prefix + std::to_string(line) + ".img"});
        }
    }
    bytes += index.Take();
    if (guarded.layout == IndexLayout::ByProduct) bytes.resize(bytes.size() - guarded.style.end.size());
    return bytes;
}

IndexQuery QueryOf(const GuardedIndex& guarded, int lines)
{
    IndexQuery query;
    if (!guarded.nameless) query.model = guarded.model;
    query.fourPartVersion = IsCamera(CString(guarded.model).ToUtf8());
    query.major = query.fourPartVersion ? kCameraRunMajor : kRunMajor;
    if (query.fourPartVersion) {
        query.secondaryType = kCameraType;
        query.secondaryVersion = kCameraVersion;
    }
    query.variants = guarded.nameless ? 0 : Variants(lines, guarded.plainRun);
    // A later variant in the firmware language (the last listed) is selected,
    // then the one in the interface language when there is one.
    query.firmwareLanguage = L"language" + std::to_wstring(std::max(0, query.variants - 1));
    switch (guarded.interface) {
    case Interface::Listed: query.interfaceLanguage = L"Language" + std::to_wstring(query.variants / 2); break;
    case Interface::Missing: query.interfaceLanguage = L"Language" + std::to_wstring(query.variants); break;
    case Interface::None: break;
    }
    return query;
}

// What the guard relies on in the index: no white space but its style's, and
// no LF alone where the style ends lines with CRLF; in the index appended from
// the top, a search for the run's version runs on to the run, no line before
// it holding the version; a search for the model's name from another model's
// line runs on to the run in the firmware index (which has none of the
// model's own lines before it) unless kin come throughout; in the other
// layouts, the model is first named past a sixth of the index, and other
// models' lines hold the run's version.
void ExpectTheLayout(ServerIndexKind kind, const GuardedIndex& guarded, const std::string& bytes)
{
    const std::string model = CString(guarded.model).ToUtf8();
    const std::string version = VersionText(false, 0, 0, IsCamera(model) ? kCameraRunMajor : kRunMajor, 0);
    const size_t run = bytes.rfind('\n', bytes.find(Lowered(model) + "_new_0.img")) + 1;
    const std::string_view before(bytes.data(), run);
    const LineStyle& style = guarded.style;
    const std::string field = std::string(style.separator).append(style.padding);
    for (const char c : {'\r', ' ', '\t'}) {
        ASSERT_TRUE((field + std::string(style.end)).find(c) != std::string::npos || bytes.find(c) == bytes.npos)
            << "the index holds character " << int{c} << ", which its style does not write";
    }
    const auto count = [&](char c) { return std::count(bytes.begin(), bytes.end(), c); };
    ASSERT_TRUE(style.end == "\n" || count('\r') == count('\n')) << "a line ends in LF alone";
    if (guarded.layout == IndexLayout::Appended) {
        ASSERT_EQ(before.find(version.substr(1)), std::string_view::npos) << "a line before the run holds the version";
    } else {
        ASSERT_NE(before.find(field + version), std::string_view::npos) << "no other model shares the version";
        ASSERT_GT(bytes.find(model), bytes.size() / 6) << "the model is named near the top";
    }
    if (kind == ServerIndexKind::Firmware) {
        if (model == "TKV8") {
            ASSERT_NE(before.find(std::string("\n").append(style.padding) + model), std::string_view::npos)
                << "no other model's name begins with it";
        } else {
            ASSERT_EQ(before.find(model), std::string_view::npos) << "another model's line holds the name";
        }
    }
}

}  // namespace

void ExpectIndexCostGrowsWithItsLines(
    ServerIndexKind kind, const std::function<int(const std::string& bytes, const IndexQuery& query)>& read)
{
    constexpr int kTimedLines = 16 * kUnitLines;
    constexpr int kCountedLines = 80 * kUnitLines;
    for (const GuardedIndex& guarded : kGuardedIndexes) {
        const std::string what = std::string("the ") + (kind == ServerIndexKind::Firmware ? "firmware" : "revisions") +
                                 " index of " + CString(guarded.model).ToUtf8() + " " +
                                 LayoutName(guarded.layout) + " (" + std::string(guarded.style.name) +
                                 "), read for " + (guarded.nameless ? "no name" : "it");
        SCOPED_TRACE(what);
        std::printf("%s:\n", what.c_str());
        const int sizes[] = {kCountedLines, 4 * kCountedLines, kTimedLines, kReadingTimeFactor * kTimedLines};
        std::vector<std::string> indexes;
        for (const int lines : sizes) indexes.push_back(ServerIndexBytes(kind, guarded, lines));
        ExpectTheLayout(kind, guarded, indexes[2]);
        if (::testing::Test::HasFatalFailure()) return;
        std::vector<IndexQuery> queries;
        for (const int lines : sizes) queries.push_back(QueryOf(guarded, lines));
        // The reader is checked once for each index; the guards then only read.
        for (size_t i = 0; i < indexes.size(); ++i) {
            ASSERT_EQ(read(indexes[i], queries[i]), queries[i].variants) << "the entries stored from " << sizes[i]
                                                                         << " lines";
        }
        // A reading of one of the indexes, with its query.
        const auto reading = [&](size_t i) { return [&, i] { read(indexes[i], queries[i]); }; };
        // Once a guard has found a fault, the rest would only take long.
        ExpectHeapWorkGrowsWithTheLines(reading(0), reading(1), kCountedLines);
        if (::testing::Test::HasFailure()) return;
        ExpectReadingTimeGrowsAsTheFloor(indexes[2], indexes[3], reading(2), reading(3));
        if (::testing::Test::HasFailure()) return;
    }
}

std::string VariantsIndexBytes(std::string_view head, std::string_view prefix, int lines)
{
    std::string bytes;
    for (int i = 0; i < lines; ++i) {
        const std::string n = std::to_string(i);
        bytes.append(head).append(":Language").append(n).append(":").append(prefix).append(n).append(".img\n");
    }
    return bytes;
}
