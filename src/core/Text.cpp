#include "core/Text.h"

#include <algorithm>
#include <array>

#include <utf8proc.h>

#include "core/Error.h"

namespace text {
namespace {

/// An invalid byte reads as this plus its value, so that different invalid bytes stay different.
constexpr char32_t InvalidByte = 0x110000;
constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

char32_t Next(std::string_view text, size_t& offset) {
    const ByteView rest = AsBytes(text).subspan(offset);
    if (rest[0] < 0x80) {
        ++offset;
        return rest[0];
    }
    utf8proc_int32_t codePoint = 0;
    const utf8proc_ssize_t length = utf8proc_iterate(rest.data(), std::ssize(rest), &codePoint);
    offset += length > 0 ? length : 1;
    return length > 0 ? codePoint : InvalidByte + rest[0];
}

/// Where the last code point of a non-empty text starts.
size_t LastStart(std::string_view text) {
    size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<uint8_t>(text[start]) & 0xC0) == 0x80)
        --start;
    size_t end = start;
    Next(text, end);
    return end == text.size() ? start : text.size() - 1;
}

char32_t Lower(char32_t c) {
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    return utf8proc_tolower(static_cast<utf8proc_int32_t>(c));
}

char32_t Upper(char32_t c) {
    if (c < 0x80)
        return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    // Unicode gives the sharp s no simple capital, though the library does.
    return c == U'ß' ? c : utf8proc_toupper(static_cast<utf8proc_int32_t>(c));
}

char32_t Fold(char32_t c) {
    if (c < 0x80)
        return Lower(c);
    if (c >= InvalidByte || c == U'İ')
        return c;
    // The library folds fully. Where that gives several code points, the simple folding is the lower case.
    std::array<utf8proc_int32_t, 4> folded{};
    const auto count = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(c), folded.data(), folded.size(),
                                               UTF8PROC_CASEFOLD, nullptr);
    return count == 1 ? folded[0] : Lower(c);
}

std::string MapCodePoints(std::string_view text, char32_t (*map)(char32_t)) {
    std::string result;
    result.reserve(text.size());
    for (size_t offset = 0; offset < text.size();) {
        const char32_t c = Next(text, offset);
        if (c >= InvalidByte)
            result += text[offset - 1];
        else
            AppendCodePoint(result, map(c));
    }
    return result;
}

void AppendHex(std::string& text, uint8_t byte, LetterCase letters) {
    const char* digits = letters == LetterCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    text += digits[byte >> 4];
    text += digits[byte & 0xF];
}

bool IsAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

} // namespace

char32_t DecodeNext(std::string_view text, size_t& offset) {
    if (offset >= text.size())
        throw RangeError("There is no character past the end of the text");
    const char32_t c = Next(text, offset);
    return c < InvalidByte ? c : ReplacementCharacter;
}

std::u32string ToCodePoints(std::string_view text) {
    std::u32string codePoints;
    for (size_t offset = 0; offset < text.size();)
        codePoints += DecodeNext(text, offset);
    return codePoints;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const auto value = static_cast<utf8proc_int32_t>(codePoint);
    uint8_t bytes[4];
    const size_t length = utf8proc_encode_char(utf8proc_codepoint_valid(value) ? value : ReplacementCharacter, bytes);
    text += AsText({bytes, length});
}

std::string FromCodePoints(std::u32string_view codePoints) {
    std::string text;
    for (const char32_t c : codePoints)
        AppendCodePoint(text, c);
    return text;
}

bool IsValidUtf8(std::string_view text) {
    for (size_t offset = 0; offset < text.size();) {
        if (Next(text, offset) >= InvalidByte)
            return false;
    }
    return true;
}

std::string_view StripBom(std::string_view text) {
    return text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (size_t offset = 0; offset < text.size();) {
        const char32_t c = DecodeNext(text, offset);
        if (c < 0x10000) {
            units += static_cast<char16_t>(c);
        } else {
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        if ((c & 0xFC00) == 0xD800 && i + 1 < units.size() && (units[i + 1] & 0xFC00) == 0xDC00)
            c = 0x10000 + ((c & 0x3FF) << 10) + (units[++i] & 0x3FF);
        AppendCodePoint(text, c);
    }
    return text;
}

size_t Utf16Length(std::string_view text) {
    size_t length = 0;
    for (size_t offset = 0; offset < text.size();)
        length += DecodeNext(text, offset) < 0x10000 ? 1 : 2;
    return length;
}

std::string FoldCase(std::string_view text) {
    return MapCodePoints(text, Fold);
}

std::string ToLower(std::string_view text) {
    return MapCodePoints(text, Lower);
}

std::string ToUpper(std::string_view text) {
    return MapCodePoints(text, Upper);
}

int CompareIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t left = Fold(Next(a, i));
        const char32_t right = Fold(Next(b, j));
        if (left != right)
            return left < right ? -1 : 1;
    }
    return (i < a.size()) - (j < b.size());
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a == b || CompareIgnoreCase(a, b) == 0;
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    for (size_t i = 0, j = 0; j < prefix.size();) {
        if (i == text.size() || Fold(Next(text, i)) != Fold(Next(prefix, j)))
            return false;
    }
    return true;
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    // The two cases of a letter may differ in length, so the tail is measured in code points.
    size_t start = text.size();
    for (size_t offset = 0; offset < suffix.size() && start > 0; Next(suffix, offset))
        start = LastStart(text.substr(0, start));
    return EqualsIgnoreCase(text.substr(start), suffix);
}

size_t FindIgnoreCase(std::string_view text, std::string_view needle, size_t from) {
    for (; from < text.size(); Next(text, from)) {
        if (StartsWithIgnoreCase(text.substr(from), needle))
            return from;
    }
    return needle.empty() && from == text.size() ? from : npos;
}

size_t FindLastIgnoreCase(std::string_view text, std::string_view needle) {
    size_t start = text.size();
    while (!StartsWithIgnoreCase(text.substr(start), needle)) {
        if (start == 0)
            return npos;
        start = LastStart(text.substr(0, start));
    }
    return start;
}

size_t IgnoreCaseHash::operator()(std::string_view text) const {
    uint64_t hash = 0xCBF29CE484222325; // FNV-1a
    for (size_t offset = 0; offset < text.size();)
        hash = (hash ^ Fold(Next(text, offset))) * 0x100000001B3;
    return hash;
}

bool IsWhiteSpace(char32_t c) {
    if (c <= 0x85)
        return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85;
    if (c >= InvalidByte)
        return false;
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(c));
    return category == UTF8PROC_CATEGORY_ZS || category == UTF8PROC_CATEGORY_ZL || category == UTF8PROC_CATEGORY_ZP;
}

std::string_view Trim(std::string_view text) {
    return TrimEnd(TrimStart(text));
}

std::string_view TrimStart(std::string_view text) {
    for (size_t length = 0; !text.empty() && IsWhiteSpace(Next(text, length)); length = 0)
        text.remove_prefix(length);
    return text;
}

std::string_view TrimEnd(std::string_view text) {
    while (!text.empty()) {
        const size_t start = LastStart(text);
        if (size_t offset = start; !IsWhiteSpace(Next(text, offset)))
            break;
        text = text.substr(0, start);
    }
    return text;
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty) {
    std::vector<std::string> parts;
    while (true) {
        const size_t end = separator.empty() ? npos : text.find(separator);
        if (const std::string_view part = text.substr(0, end); !part.empty() || empty == EmptyParts::Keep)
            parts.emplace_back(part);
        if (end == npos)
            return parts;
        text.remove_prefix(end + separator.size());
    }
}

std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty) {
    return Split(text, std::string_view(&separator, 1), empty);
}

std::string Join(std::span<const std::string> parts, std::string_view separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text.append(i > 0 ? separator : "").append(parts[i]);
    return text;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    for (size_t at; !from.empty() && (at = text.find(from)) != npos; text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::string ToBase64(ByteView bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t start = 0; start < bytes.size(); start += 3) {
        const size_t count = std::min<size_t>(3, bytes.size() - start);
        uint32_t group = 0;
        for (size_t i = 0; i < count; ++i)
            group |= bytes[start + i] << (16 - 8 * i);
        for (size_t i = 0; i < 4; ++i)
            text += i <= count ? Base64Alphabet[(group >> (18 - 6 * i)) & 0x3F] : '=';
    }
    return text;
}

Bytes FromBase64(std::string_view text) {
    Bytes bytes;
    bytes.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    size_t symbols = 0;
    size_t padding = 0;
    for (const char c : text) {
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const size_t value = Base64Alphabet.find(c);
        if (value == npos || padding > 0)
            throw FormatError("The text is not Base64: unexpected character");
        bits = bits << 6 | value;
        if (const size_t place = symbols++ % 4; place > 0)
            bytes.push_back(static_cast<uint8_t>(bits >> (6 - 2 * place)));
    }
    if (padding > 2 || (symbols + padding) % 4 != 0)
        throw FormatError("The text is not Base64: wrong length or padding");
    return bytes;
}

std::string ToHex(ByteView bytes, LetterCase letters) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t byte : bytes)
        AppendHex(text, byte, letters);
    return text;
}

std::string PercentEncode(std::string_view text, std::string_view keep) {
    constexpr std::string_view unreserved = "-._~";
    std::string result;
    for (const char c : text) {
        if (IsAsciiLetterOrDigit(c) || unreserved.find(c) != npos || keep.find(c) != npos) {
            result += c;
        } else {
            result += '%';
            AppendHex(result, static_cast<uint8_t>(c), LetterCase::Upper);
        }
    }
    return result;
}

} // namespace text
