/*
 * The tab-separated line format shared by the head and the entries, for reading and writing.
 * Fields are not escaped, so a tab inside one would shift those after it.
 */
#pragma once

#include <array>
#include <charconv>
#include <optional>
#include <string>

#include "core/Number.h"
#include "host/resources/manifest/ManifestTool.h"

namespace manifest {

/// The first `Count` fields of a line; nothing when it has fewer.
template <size_t Count>
std::optional<std::array<std::string_view, Count>> SplitLine(std::string_view line) {
    // The fields are views into `line`, so they must be copied before its text changes or goes
    // away.
    std::array<std::string_view, Count> fields;
    size_t start = 0;
    for (std::string_view& field : fields) {
        // After the last field `start` is one past the end: "a" has no second field, while "a"
        // with a tab after it has an empty one.
        if (start > line.size())
            return std::nullopt;
        const size_t end = std::min(line.find('\t', start), line.size());
        field = line.substr(start, end - start);
        start = end + 1;
    }
    return fields;
}

inline void AppendField(std::string& text, std::string_view field) {
    text.append(field);
}

inline void AppendField(std::string& text, int field) {
    // The longest int, -2147483648, takes 11 characters, so the conversion cannot run out of room.
    std::array<char, 16> digits;
    text.append(digits.data(), std::to_chars(digits.begin(), digits.end(), field).ptr);
}

template <class First, class... Rest>
void AppendLine(std::string& text, const First& first, const Rest&... rest) {
    AppendField(text, first);
    ((text.push_back('\t'), AppendField(text, rest)), ...);
    text.append("\r\n");
}

inline void AppendEntry(std::string& text, const ManifestTool::ResInfo& entry) {
    AppendLine(text, entry.Name, entry.URL, entry.MD5, entry.Size, entry.Step);
}

} // namespace manifest
