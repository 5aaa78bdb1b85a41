// The revisions index: which line gives the archived version's file, the
// voice-prompt variants and which of them is selected.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "framework/File.h"
#include "support/IndexGrowth.h"
#include "restore/RevisionsIndex.h"

namespace {

// Builds a query for model V40 archived at major.minor, with the firmware language defaulting to
// English; the interface language and the secondary version parts are left as RevisionsQuery
// leaves them.
RevisionsQuery Query(int major, int minor, const wchar_t* firmwareLanguage = L"English")
{
    RevisionsQuery q;
    q.modelName = L"V40";
    q.archived.Major = major;
    q.archived.Minor = minor;
    q.firmwareLanguage = firmwareLanguage;
    return q;
}

// Joins the match's variant languages with commas in entry order, so a case compares the whole
// list as one string; a match with no entries gives an empty string, which is what the cases
// expect where no variants should be listed.
CString Languages(const RevisionsMatch& match)
{
    CString out;
    for (const RevisionsEntry& e : match.entries) {
        if (!out.IsEmpty()) out += L",";
        out += e.language;
    }
    return out;
}

using namespace std::literals;

// One row of the table: the index text, the query, and the expected found flag, chosen file,
// comma-joined languages and selected index, where -1 goes with an empty language list.
struct Case {
    const char* name;
    std::wstring_view text;
    RevisionsQuery query;
    bool found;
    const wchar_t* chosenFile;  // when found
    const wchar_t* languages;   // the variants, in order
    int selection;
};

// The query is taken by value so the call can wrap Query(...) directly and hand back the changed
// copy.
RevisionsQuery WithInterface(RevisionsQuery q, const wchar_t* language)
{
    q.interfaceLanguage = language;
    return q;
}

RevisionsQuery Camera(int type, int version, int major, int minor)
{
    RevisionsQuery q = Query(major, minor);
    q.modelName = L"CAM";
    q.fourPartVersion = true;
    q.archived.SecondaryType = type;
    q.archived.SecondaryVersion = version;
    return q;
}

TEST(RevisionsIndex, FindsTheArchivedVersion)
{
    // Taken together, the rows fix the reading rules: a matching three-field line wins at once, a
    // run of variants ends at a CRLF blank line, a three-field line or another version, while an
    // empty line between two LFs is skipped; with Query(4, 2, L"Dutch") the run lists English,
    // French and German and keeps selection 0 because no variant is Dutch.
    const Case cases[] = {
        {"a three-field line of the version", L"V40:v4.2:V40_4_2.img\n"sv, Query(4, 2), true, L"V40_4_2.img", L"", -1},
        {"other versions before it are passed over",
         L"V40:v4.0:a.img\r\nV40:v4.1:b.img\r\nOther:v4.2:c.img\r\nV40 : v4.2 : d.img \r\n"sv, Query(4, 2), true,
         L"d.img", L"", -1},
        {"the model is compared exactly", L"v40:v4.2:a.img\nV40X:v4.2:b.img\n"sv, Query(4, 2), false, L"", L"", -1},
        {"no line of the version", L"V40:v4.1:a.img\nV40:v5.0:b.img\n"sv, Query(4, 2), false, L"", L"", -1},
        {"the leading letter is dropped: 4.2 reads as 0.0", L"V40:4.2:a.img\n"sv, Query(4, 2), false, L"", L"", -1},
        {"... and so matches an archive of 0.0", L"V40:4.2:a.img\n"sv, Query(0, 0), true, L"a.img", L"", -1},
        {"a file with a colon in it is refused",
         L"V40:v4.2:English:a:b.img\n"sv, Query(4, 2), false, L"", L"", -1},
        {"variants in index order, the first selected",
         L"V40:v4.2:English:en.img\nV40:v4.2:French:fr.img\nV40:v4.2:German:de.img\nOther:v1.0:x.img\n"sv,
         Query(4, 2, L"Dutch"), true, L"en.img", L"English,French,German", 0},
        {"a later variant in the firmware language is selected",
         L"V40:v4.2:English:en.img\nV40:v4.2:French:fr.img\nV40:v4.2:German:de.img\n"sv, Query(4, 2, L"french"),
         true, L"fr.img", L"English,French,German", 1},
        {"the interface language wins at the end",
         L"V40:v4.2:English:en.img\nV40:v4.2:French:fr.img\nV40:v4.2:German:de.img\n"sv,
         WithInterface(Query(4, 2, L"French"), L"German"), true, L"de.img", L"English,French,German", 2},
        {"an interface language without a variant keeps the selection",
         L"V40:v4.2:English:en.img\nV40:v4.2:French:fr.img\n"sv, WithInterface(Query(4, 2, L"French"), L"Korean"),
         true, L"fr.img", L"English,French", 1},
        {"a language twice gives one entry", L"V40:v4.2:English:en.img\nV40:v4.2:ENGLISH:en2.img\n"sv,
         Query(4, 2), true, L"en.img", L"English", 0},
        {"a blank line ends the run",
         L"V40:v4.2:English:en.img\r\n\r\nV40:v4.2:French:fr.img\r\n"sv, Query(4, 2, L"French"), true, L"en.img",
         L"English", 0},
        {"an empty line between LF ends is skipped as the archive reader skips it",
         L"V40:v4.2:English:en.img\n\nV40:v4.2:French:fr.img\n"sv, Query(4, 2, L"French"), true, L"fr.img",
         L"English,French", 1},
        {"a three-field line after the run ends it",
         L"V40:v4.2:English:en.img\nV40:v4.2:late.img\nV40:v4.2:French:fr.img\n"sv, Query(4, 2), true, L"en.img",
         L"English", 0},
        {"another version after the run ends it",
         L"V40:v4.2:English:en.img\nV40:v4.1:French:fr.img\nV40:v4.2:German:de.img\n"sv, Query(4, 2), true,
         L"en.img", L"English", 0},
        {"variants of other versions before the run are passed over",
         L"V40:v4.1:English:old.img\nOther:v4.2:English:x.img\nV40:v4.2:German:de.img\n"sv, Query(4, 2), true,
         L"de.img", L"German", 0},
        {"a three-field line of the version before variants wins at once",
         L"V40:v4.2:plain.img\nV40:v4.2:English:en.img\n"sv, Query(4, 2), true, L"plain.img", L"", -1},
        {"the camera's four-field lines match on all four numbers",
         L"CAM:v1.2.3.4:English:a.img\nCAM:v7.8.3.4:English:b.img\n"sv, Camera(7, 8, 3, 4), true, L"b.img",
         L"English", 0},
        {"... its three-field lines on major and minor", L"CAM:v9.9.3.4:c.img\n"sv, Camera(7, 8, 3, 4), true,
         L"c.img", L"", -1},
        {"a text ends at its first NUL", L"V40:v4.1:a.img\n\0V40:v4.2:b.img\n"sv, Query(4, 2), false, L"", L"", -1},
        {"an empty model name matches nothing", L" :v4.2:a.img\n"sv, RevisionsQuery{}, false, L"", L"", -1},
    };
    for (const Case& c : cases) {
        // Tags any failure below with the row's name, since one test body runs all rows.
        SCOPED_TRACE(c.name);
        const RevisionsMatch match = ParseRevisionsIndex(c.text, c.query);
        EXPECT_EQ(c.found, match.found);
        // The chosen file is only checked when a match is expected; a miss is checked through the
        // empty language list and a selection of -1.
        if (c.found) { EXPECT_EQ(CString(c.chosenFile), match.chosenFile); }
        EXPECT_EQ(CString(c.languages), Languages(match));
        EXPECT_EQ(c.selection, match.selection);
    }
}

// (A drive letter cannot come through: its colon makes the line one field longer.)
TEST(RevisionsIndex, NamesThatAreNotPlainFileNamesAreNotEntries)
{
    // One character past the longest plain file name, so the length rule is hit just beyond its
    // edge.
    const CString overlong(L'n', LongestPlainFileName() + 1);
    for (const CString& file : {CString(L"../x.img"), CString(L"..\\x.img"), CString(L"a/b.img"),
                                CString(L"\\\\host\\x.img"), CString(L".."), CString(), CString(L"NUL"),
                                CString(L"Com1.img"), CString(L"a?b.img"), overlong}) {
        // Each refused name is first tried as the file of a three-field line, which must then give
        // no match.
        const CString plain = CString(L"V40:v4.2:") + file + L"\n";
        EXPECT_FALSE(ParseRevisionsIndex(plain.str(), Query(4, 2)).found) << CString(file).ToUtf8();
        // As a variant it ends nothing before the run and is no entry itself.
        const CString variant = CString(L"V40:v4.2:English:") + file + L"\nV40:v4.2:French:fr.img\n";
        const RevisionsMatch match = ParseRevisionsIndex(variant.str(), Query(4, 2));
        // Only French is listed, so the refused English variant neither became an entry nor ended
        // the run before the French line.
        EXPECT_EQ(CString(L"French"), Languages(match)) << CString(file).ToUtf8();
        EXPECT_EQ(CString(L"fr.img"), match.chosenFile);
    }
}

TEST(RevisionsIndex, TheMatchGoesIntoTheRecord)
{
    UpdateStatus status;
    // The record is reset for the restore page before the secondary type is set to 5, so the check
    // at the end shows a two-part match leaves that field untouched.
    status.Reset(UpdateResetModeRestorePage);
    status.OfferedSecondaryType = 5;
    const RevisionsMatch match =
        ParseRevisionsIndex(L"V40:v4.2:English:en.img\nV40:v4.2:French:fr.img\n", Query(4, 2, L"French"));
    // false tells StoreRevisionsMatch the versions are two-part, so only major and minor are
    // written.
    StoreRevisionsMatch(match, false, status);
    EXPECT_EQ(CString(L"fr.img"), status.ChosenFile);
    EXPECT_EQ(4, status.OfferedMajor);
    EXPECT_EQ(2, status.OfferedMinor);
    EXPECT_EQ(5, status.OfferedSecondaryType);  // two-part versions leave the secondary parts alone
    ASSERT_EQ(2, status.EntryCount());
    EXPECT_EQ(CString(L"en.img"), status.EntryFile(0));
    EXPECT_EQ(CString(L"French"), status.EntryLanguage(1));

    UpdateStatus camera;
    StoreRevisionsMatch(ParseRevisionsIndex(L"CAM:v7.8.3.4:c.img\n", Camera(0, 0, 3, 4)), true, camera);
    EXPECT_EQ(7, camera.OfferedSecondaryType);
    EXPECT_EQ(8, camera.OfferedSecondaryVersion);

    UpdateStatus none;
    // A miss stores nothing: no chosen file and no entries.
    StoreRevisionsMatch(ParseRevisionsIndex(L"V40:v1.0:a.img\n", Query(4, 2)), false, none);
    EXPECT_TRUE(none.ChosenFile.IsEmpty());
    EXPECT_EQ(0, none.EntryCount());
}

// An index of as many variants as it has lines, as the server sends it.
std::string VariantsIndex(int variants) { return VariantsIndexBytes("V40:v4.2", "v40_", variants); }

// The index read for the model's archived version from the server's bytes and
// stored, as the restore page does.
RevisionsMatch ReadVariants(const std::string& bytes, const IndexQuery& asked, UpdateStatus& status)
{
    // The bytes become text through RevisionsIndexText, which stops at the first NUL, before any
    // line is parsed.
    const CString text = RevisionsIndexText(bytes.data(), static_cast<int>(bytes.size()));
    // The languages are set through WithInterface, then the model name and the camera's parts
    // override what Query filled in for V40.
    RevisionsQuery query = WithInterface(Query(asked.major, asked.minor, asked.firmwareLanguage.c_str()),
                                         asked.interfaceLanguage.c_str());
    query.modelName = asked.model.c_str();
    query.fourPartVersion = asked.fourPartVersion;
    query.archived.SecondaryType = asked.secondaryType;
    query.archived.SecondaryVersion = asked.secondaryVersion;
    const RevisionsMatch match = ParseRevisionsIndex(text.str(), query);
    // Resetting before storing makes EntryCount reflect only this reading.
    status.Reset(UpdateResetModeRestorePage);
    StoreRevisionsMatch(match, asked.fourPartVersion, status);
    return match;
}

// No limit on the variants; how long they take is tools/bench/index's.
TEST(RevisionsIndex, FortyThousandVariantsAreAllListed)
{
    UpdateStatus status;
    IndexQuery query{L"V40"};
    query.major = 4;
    query.minor = 2;
    // Line i of VariantsIndex is V40:v4.2:Language<i>:v40_<i>.img; the lower-case firmware
    // language still matches Language39999, as "french" matches French above, and then the
    // interface language moves the selection to 20000.
    query.firmwareLanguage = L"language39999";
    query.interfaceLanguage = L"Language20000";
    const RevisionsMatch match = ReadVariants(VariantsIndex(40000), query, status);
    ASSERT_EQ(status.EntryCount(), 40000);
    EXPECT_EQ(match.selection, 20000);
    EXPECT_EQ(status.ChosenFile, L"v40_20000.img");
}

// A hostile index of many variants, with every kind of line a server's holds,
// costs as much again per line, however many came before it: in the heap's
// work, and in time against the floor.
TEST(RevisionsIndex, ItsCostGrowsWithTheVariants)
{
    // The callback returns the stored entry count, which the shared guard checks against each
    // generated index's expected variants before it measures heap work and reading time.
    ExpectIndexCostGrowsWithItsLines(ServerIndexKind::Revisions, [](const std::string& bytes, const IndexQuery& query) {
        UpdateStatus status;
        ReadVariants(bytes, query, status);
        return status.EntryCount();
    });
}

TEST(RevisionsIndex, TheServerTextEndsAtItsFirstNul)
{
    const char bytes[] = "V40:v4.2:a.img\n\0garbage";
    // sizeof counts the embedded NUL and the final one; the text stops at the first, so the
    // trailing bytes never reach the parser.
    EXPECT_EQ(CString(L"V40:v4.2:a.img\n"), RevisionsIndexText(bytes, static_cast<int>(sizeof bytes)));
    // A length of 3 takes only the first three bytes.
    EXPECT_EQ(CString(L"V40"), RevisionsIndexText(bytes, 3));
    // A null buffer gives empty text whatever length is passed.
    EXPECT_TRUE(RevisionsIndexText(nullptr, 5).IsEmpty());
    EXPECT_TRUE(RevisionsIndexText(bytes, 0).IsEmpty());
}

}  // namespace
