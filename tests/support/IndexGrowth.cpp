#include "support/IndexGrowth.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/HeapWork.h"
#include "support/ReadingTimeGuard.h"

namespace {

// A shape of the index a server may send.
struct IndexShape {
    const char* name;
    const char* lineEnd;
    bool otherModelsFirst;   // the first half of the lines are other models'
    bool repeatedLanguages;  // the second half repeats the first half's languages

    // The lines of the model with a language not read before.
    int Variants(int lines) const { return otherModelsFirst || repeatedLanguages ? lines - lines / 2 : lines; }
};

constexpr IndexShape kShapes[] = {
    {"every line the model's, each a language of its own, LF-ended", "\n", false, false},
    {"lines ended with CRLF", "\r\n", false, false},
    {"the first half of the lines other models'", "\n", true, false},
    {"the second half repeating the first half's languages", "\n", false, true},
};

void AddLine(std::string& bytes, std::string_view head, int language, std::string_view prefix, int file,
             const char* lineEnd)
{
    bytes.append(head).append(":Language").append(std::to_string(language)).append(":").append(prefix);
    bytes.append(std::to_string(file)).append(".img").append(lineEnd);
}

std::string IndexBytes(const IndexShape& shape, std::string_view head, std::string_view prefix, int lines)
{
    const std::string_view version = head.substr(head.find(':'));
    const int others = shape.otherModelsFirst ? lines / 2 : 0;
    const int variants = shape.Variants(lines);
    std::string bytes;
    for (int i = 0; i < others; ++i) {
        AddLine(bytes, "Other" + std::to_string(i) + std::string(version), i, "other_", i, shape.lineEnd);
    }
    for (int i = 0; i < lines - others; ++i) AddLine(bytes, head, i % variants, prefix, i, shape.lineEnd);
    return bytes;
}

}  // namespace

std::string VariantsIndexBytes(std::string_view head, std::string_view prefix, int lines)
{
    return IndexBytes(kShapes[0], head, prefix, lines);
}

void ExpectIndexCostGrowsWithItsLines(std::string_view head, std::string_view prefix,
                                      const std::function<int(const std::string& bytes, int variants)>& read)
{
    // No other model's line holds the model's name: a search for it from any
    // of them runs on to the model's lines.
    const std::string others = IndexBytes(kShapes[2], head, prefix, 20);
    ASSERT_EQ(others.find(head.substr(0, head.find(':'))), others.find(head)) << "another model holds the name";
    for (const IndexShape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        std::printf("%s:\n", shape.name);
        const auto index = [&](int lines) { return IndexBytes(shape, head, prefix, lines); };
        const auto readAll = [&](const std::string& bytes, int lines) {
            ASSERT_EQ(read(bytes, shape.Variants(lines)), shape.Variants(lines)) << "not every variant was stored";
        };
        ExpectHeapWorkGrowsWithTheLines([&](int lines) { readAll(index(lines), lines); }, 2500);
        ExpectReadingTimeGrowsAsTheFloor(index, readAll, 500);
        if (::testing::Test::HasFailure()) return;  // the fault is found: the other shapes would only take long
    }
}
