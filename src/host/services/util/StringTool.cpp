/*
 * Cuts, splits and compares strings. The four cutting methods differ only in the side and the
 * occurrence they pass to `Cut`, which locates the marker through `Find`. The suffix methods work
 * from the last dot. The comparison walks UTF-16 copies of both texts with a cursor for each, and
 * leaves runs of digits to `TakeDigits` and `CompareDigits`.
 */
#include "host/services/util/StringTool.h"

#include "core/Number.h"
#include "core/Text.h"

namespace {

enum class Side { Left, Right };
enum class Occurrence { First, Last };

size_t Find(std::string_view source, std::string_view marker, Occurrence which, bool ignoreCase) {
    if (which == Occurrence::First)
        return ignoreCase ? text::FindIgnoreCase(source, marker) : source.find(marker);
    return ignoreCase ? text::FindLastIgnoreCase(source, marker) : source.rfind(marker);
}

// For "a/b/c" and the marker "/", the left side of the last match is "a/b", or "a/b/" with the
// marker kept; the right side of the first match is "b/c", or "/b/c" with it kept.
std::string Cut(std::string_view source, std::string_view marker, Side side, Occurrence which, bool keepMarker,
                bool ignoreCase) {
    const size_t start = Find(source, marker, which, ignoreCase);
    if (start == text::npos)
        return std::string(source);
    // A match in another case has as many code points as the marker, but not always as many bytes.
    size_t end = ignoreCase ? start : start + marker.size();
    // Moves one code point in both texts at each pass until the marker is used up, which leaves
    // `end` just behind the match. A case-sensitive search skips the loop, since its `end` is
    // already final.
    for (size_t read = 0; ignoreCase && read < marker.size() && end < source.size();) {
        text::DecodeNext(marker, read);
        text::DecodeNext(source, end);
    }
    return std::string(side == Side::Left ? source.substr(0, keepMarker ? end : start)
                                          : source.substr(keepMarker ? start : end));
}

bool IsDigit(char16_t unit) {
    return unit >= '0' && unit <= '9';
}

/// Moves past the run of digits at `position` and gives it without leading zeros.
std::string TakeDigits(std::u16string_view units, size_t& position) {
    std::string digits;
    for (; position < units.size() && IsDigit(units[position]); ++position) {
        // A zero is dropped only while nothing has been kept: "0070" gives "70", and "000" ends up
        // empty and is returned as "0".
        if (!digits.empty() || units[position] != '0')
            digits += static_cast<char>(units[position]);
    }
    return digits.empty() ? "0" : digits;
}

/// The difference where both fit 32 bits, otherwise its sign.
int CompareDigits(const std::string& a, const std::string& b) {
    const std::optional<int> first = number::TryParse<int32_t>(a);
    const std::optional<int> second = number::TryParse<int32_t>(b);
    // Digits alone are never negative, so this subtraction cannot overflow.
    if (first && second)
        return *first - *second;
    if (a == b)
        return 0;
    // Without leading zeros the longer run is the larger number, and runs of equal length sort as
    // text just as they do by value.
    return (a.size() != b.size() ? a.size() < b.size() : a < b) ? -1 : 1;
}

} // namespace

std::string StringTool::GetRightStr(std::string_view sourceStr, std::string_view indexStr, bool containsIndex,
                                    bool ignoreCase) {
    return Cut(sourceStr, indexStr, Side::Right, Occurrence::First, containsIndex, ignoreCase);
}

std::string StringTool::GetLeftStr(std::string_view sourceStr, std::string_view indexStr, bool containsIndex,
                                   bool ignoreCase) {
    return Cut(sourceStr, indexStr, Side::Left, Occurrence::First, containsIndex, ignoreCase);
}

std::string StringTool::GetRightStrByLastIndex(std::string_view sourceStr, std::string_view indexStr,
                                               bool containsIndex, bool ignoreCase) {
    return Cut(sourceStr, indexStr, Side::Right, Occurrence::Last, containsIndex, ignoreCase);
}

std::string StringTool::GetLeftStrByLastIndex(std::string_view sourceStr, std::string_view indexStr, bool containsIndex,
                                              bool ignoreCase) {
    return Cut(sourceStr, indexStr, Side::Left, Occurrence::Last, containsIndex, ignoreCase);
}

// Without a dot `rfind` gives `npos`, and `substr` then keeps the whole name. "a.tar.gz" becomes
// "a.tar".
std::string StringTool::CastSuffix(std::string_view name) {
    return std::string(name.substr(0, name.rfind('.')));
}

std::optional<std::string> StringTool::GetSuffix(std::string_view str, bool forceLower) {
    const size_t dot = str.rfind('.');
    if (dot == text::npos)
        return std::nullopt;
    // The dot belongs to the suffix: "a.TXT" gives ".TXT", or ".txt" with `forceLower`.
    return forceLower ? text::ToLower(str.substr(dot)) : std::string(str.substr(dot));
}

bool StringTool::SplitSuffix(std::string_view str, Out<std::optional<std::string>> name,
                             Out<std::optional<std::string>> suffix) {
    // The suffix comes first because its presence decides whether there is a name at all.
    suffix = GetSuffix(str);
    name = suffix ? std::optional(CastSuffix(str)) : std::nullopt;
    return false;
}

Array<std::string> StringTool::Split(std::string_view str, std::string_view split) {
    return Array<std::string>(text::Split(str, split));
}

int StringTool::CompareStr(std::string_view str1, std::string_view str2) {
    // An empty text sorts before any other: "" against "a" gives 0 - 1 = -1, and two empty texts
    // give 0.
    if (str1.empty() || str2.empty())
        return static_cast<int>(str2.empty()) - static_cast<int>(str1.empty());
    const std::u16string a = text::ToUtf16(str1);
    const std::u16string b = text::ToUtf16(str2);
    for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
        const bool numbers = IsDigit(a[i]) && IsDigit(b[j]);
        // Both cursors must stand on a digit for a comparison by value. For "a2" and "a10" the
        // letters cancel out, then 2 - 10 gives -8. The two calls advance different cursors, so
        // their order of evaluation does not matter.
        const int difference = numbers ? CompareDigits(TakeDigits(a, i), TakeDigits(b, j)) : a[i++] - b[j++];
        if (difference != 0)
            return difference;
    }
    return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

void StringTool::Clear(const Ref<StringBuilder>& sb) {
    if (sb)
        sb->Clear();
}

bool StringTool::IsAscIIChar(uint16_t c) {
    return c < 128;
}
