#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/Bytes.h"

/// Operations on UTF-8 text. Positions are byte offsets, and nothing depends on the locale.
namespace text {

inline constexpr size_t npos = std::string_view::npos;
inline constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Reads the code point at `offset` and moves past it. An invalid byte gives U+FFFD and is skipped alone.
char32_t DecodeNext(std::string_view text, size_t& offset);
std::u32string ToCodePoints(std::string_view text);
/// Surrogates and values beyond U+10FFFF are written as U+FFFD.
void AppendCodePoint(std::string& text, char32_t codePoint);
std::string FromCodePoints(std::u32string_view codePoints);
bool IsValidUtf8(std::string_view text);
std::string_view StripBom(std::string_view text);

std::u16string ToUtf16(std::string_view text);
/// An unpaired surrogate gives U+FFFD.
std::string FromUtf16(std::u16string_view units);
size_t Utf16Length(std::string_view text);

/// Unicode simple folding: one code point for one. Case operations leave invalid bytes as they are.
std::string FoldCase(std::string_view text);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

/// Negative, zero or positive, by folded code points.
int CompareIgnoreCase(std::string_view a, std::string_view b);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
/// The first match at or after `from`, or `npos`.
size_t FindIgnoreCase(std::string_view text, std::string_view needle, size_t from = 0);
size_t FindLastIgnoreCase(std::string_view text, std::string_view needle);

struct IgnoreCaseHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const;
};

struct IgnoreCaseEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return EqualsIgnoreCase(a, b); }
};

/// Unicode white space, which includes the no-break and ideographic spaces.
bool IsWhiteSpace(char32_t codePoint);
/// The trimming operations drop white space and return a view into their argument.
std::string_view Trim(std::string_view text);
std::string_view TrimStart(std::string_view text);
std::string_view TrimEnd(std::string_view text);

enum class EmptyParts { Keep, Drop };

/// Empty text has one empty part. An empty separator splits nothing.
std::vector<std::string> Split(std::string_view text, std::string_view separator, EmptyParts empty = EmptyParts::Keep);
std::vector<std::string> Split(std::string_view text, char separator, EmptyParts empty = EmptyParts::Keep);
std::string Join(std::span<const std::string> parts, std::string_view separator);
/// Replaces every occurrence, from left to right. An empty `from` replaces nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

std::string ToBase64(ByteView bytes);
/// Skips ASCII white space. Throws `FormatError` for any other foreign character and for wrong padding.
Bytes FromBase64(std::string_view text);

enum class LetterCase { Lower, Upper };

std::string ToHex(ByteView bytes, LetterCase letters = LetterCase::Lower);
/// Writes every byte as %XX except ASCII letters, digits, "-._~" and those in `keep`.
std::string PercentEncode(std::string_view text, std::string_view keep = {});

} // namespace text
