#include "support/IndexGrowth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "device/ProductCatalogue.h"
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

constexpr const char* kLanguages[] = {"English", "German",  "French",   "Spanish", "Italian", "Dutch",
                                      "Finnish", "Chinese", "Japanese", "Korean",  "Russian"};
constexpr int kLanguageCount = static_cast<int>(std::size(kLanguages));

// The run's version, above every older release's ("v1.<n>").
constexpr std::string_view kRunVersion = "v2.0";
constexpr int kRunMajor = 2;
constexpr int kRunMinor = 0;

// The queried models: one whose name others begin with, one whose name no other holds.
constexpr std::wstring_view kModelWithKin = L"TKV8";
constexpr std::wstring_view kModelAlone = L"V40";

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

class IndexWriter {
public:
    void Line(std::initializer_list<std::string_view> fields, std::string_view end = "\r\n")
    {
        bool first = true;
        for (std::string_view field : fields) {
            if (!first) m_bytes += ':';
            m_bytes += field;
            first = false;
        }
        m_bytes += end;
    }

    // Variants in three languages, or a three-field line and the build number.
    void Release(const std::string& model, int number, bool variants)
    {
        const std::string version = Version(number);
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

    // A release whose file lies in a folder, which the readers refuse.
    void RefusedRelease(const std::string& model, int number)
    {
        Line({model, Version(number), "archive/" + File(model, number) + ".img"});
    }

    std::string Take() { return std::move(m_bytes); }

private:
    static std::string Version(int number) { return "v1." + std::to_string(number); }
    static std::string File(const std::string& model, int number)
    {
        return Lowered(model) + "_" + std::to_string(number);
    }

    std::string m_bytes;
};

int Variants(int lines)
{
    const int run = lines / kUnitLines * kUnitRunLines;
    return run - run / 3;
}

// An index of `lines` lines, a multiple of kUnitLines, as the server
// sends it, read for the model, whose run is last. Before the run, units of
// six releases each: the model's older one in the revisions index (in the
// firmware index one of its kin's, whose names begin with the model's, or
// another model's when it has no kin), one of its kin's (another model's when
// it has none), another model's, and the three again; the other models come
// in the catalogue's order, round and round. A release is either variants,
// four-field lines in three of eleven languages that recur throughout, or a
// three-field line and a two-field line of its build number; each unit's
// first three releases are variants and its last three plain, or the other
// way round in every other unit, so that every model's releases take both
// forms, and the versions (v1.<n>) rise through the index. Each unit ends
// with another model's release whose file lies in a folder, which the readers
// refuse, and a blank line, CRLF and LF in turn; every other line ends with
// CRLF. The run, the model's v2.0, gives 15 lines for each unit, every third
// repeating the language listed halfway back among those before it.
std::string ServerIndexBytes(ServerIndexKind kind, std::string_view model, int lines)
{
    const std::string ours(model);
    std::vector<std::string> kin, others;
    for (std::string& name : CatalogueModelNames()) {
        if (name == ours) continue;
        (name.starts_with(ours) ? kin : others).push_back(std::move(name));
    }
    size_t nextOther = 0, nextKin = 0;
    const auto other = [&]() -> const std::string& { return others[nextOther++ % others.size()]; };
    const auto kinOrOther = [&]() -> const std::string& {
        return kin.empty() ? other() : kin[nextKin++ % kin.size()];
    };
    IndexWriter index;
    const int units = lines / kUnitLines;
    for (int unit = 0; unit < units; ++unit) {
        for (int release = 0; release < kUnitReleases; ++release) {
            // One half of the unit's releases are variants, the other plain, in turn.
            const int half = release / (kUnitReleases / 2);
            const bool variants = (unit + half) % 2 == 0;
            const int number = 2 * unit + half;
            switch (release % 3) {
            case 0:
                index.Release(kind == ServerIndexKind::Revisions ? ours : kinOrOther(), number, variants);
                break;
            case 1:
                index.Release(kinOrOther(), number, variants);
                break;
            default:
                index.Release(other(), number, variants);
                break;
            }
        }
        index.RefusedRelease(other(), 2 * unit);
        index.Line({}, unit % 2 == 0 ? "\r\n" : "\n");
    }
    const std::string prefix = Lowered(ours) + "_v2_";
    int listed = 0;
    for (int line = 0; line < units * kUnitRunLines; ++line) {
        const int language = line % 3 == 2 ? listed / 2 : listed++;
        index.Line({ours, kRunVersion, "Language" + std::to_string(language), prefix + std::to_string(line) + ".img"});
    }
    return index.Take();
}

}  // namespace

void ExpectIndexCostGrowsWithItsLines(
    ServerIndexKind kind, const std::function<int(const std::string& bytes, const IndexQuery& query)>& read)
{
    constexpr int kTimedLines = 16 * kUnitLines;
    constexpr int kCountedLines = 80 * kUnitLines;
    for (const std::wstring_view name : {kModelWithKin, kModelAlone}) {
        const std::string model = CString(name).ToUtf8();
        SCOPED_TRACE("read for " + model);
        const char* const which = kind == ServerIndexKind::Firmware ? "firmware" : "revisions";
        std::printf("the %s index read for %s:\n", which, model.c_str());
        // A search for the run's version, or for the model's name from another
        // model's line, runs on to the run, as in a server's index: no line
        // before the run holds the version, and no other model's line there
        // holds the name but its kin's (the firmware index has none of the
        // model's own there).
        const std::string sample = ServerIndexBytes(ServerIndexKind::Firmware, model, kTimedLines);
        const std::string_view before(sample.data(), sample.find(model + ":" + std::string(kRunVersion)));
        ASSERT_EQ(before.find(kRunVersion.substr(1)), std::string_view::npos) << "a line before the run holds it";
        if (name == kModelAlone) {
            ASSERT_EQ(before.find(model), std::string_view::npos) << "another model's line holds the name";
        } else {
            ASSERT_NE(before.find("\n" + model), std::string_view::npos) << "no other model's name begins with it";
        }
        const auto index = [&](int lines) { return ServerIndexBytes(kind, model, lines); };
        const auto readAll = [&](const std::string& bytes, int lines) {
            const IndexQuery query{std::wstring(name), kRunMajor, kRunMinor, Variants(lines)};
            ASSERT_EQ(read(bytes, query), query.variants) << "not every variant was stored";
        };
        const std::string few = index(kCountedLines);
        const std::string many = index(4 * kCountedLines);
        // Once a guard has found a fault, the rest would only take long.
        ExpectHeapWorkGrowsWithTheLines([&](int lines) { readAll(lines == kCountedLines ? few : many, lines); },
                                        kCountedLines);
        if (::testing::Test::HasFailure()) return;
        ExpectReadingTimeGrowsAsTheFloor(index, readAll, kTimedLines);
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
