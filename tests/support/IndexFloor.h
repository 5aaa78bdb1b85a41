// The floor of reading a server's index, timed beside the index parsers by
// their tests and by tools/bench/index: the bytes as the server sends them
// turned into text in the user's code page, cut into lines at LF and each line
// at its first three colons, each field copied out and let go with its line,
// and nothing else. It keeps nothing, so its cost per line is the same in a
// small index as in a large one, as a reader's is that keeps only the lines
// it stores.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

// The number of fields.
inline size_t CutIndexIntoFields(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    text.resize(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()),
                                                        text.data(), static_cast<int>(text.size()))));
    std::vector<std::wstring> fields;
    size_t count = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find(L'\n', pos);
        if (end == std::wstring::npos) end = text.size();
        std::wstring_view line = std::wstring_view(text).substr(pos, end - pos);
        fields.clear();
        for (int cut = 0; cut < 3; ++cut) {
            const size_t colon = line.find(L':');
            if (colon == std::wstring_view::npos) break;
            fields.emplace_back(line.substr(0, colon));
            line.remove_prefix(colon + 1);
        }
        fields.emplace_back(line);
        count += fields.size();
        pos = end + 1;
    }
    return count;
}
