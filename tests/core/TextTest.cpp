/*
 * Checks the text functions on UTF-8 where characters differ in byte length or the bytes are
 * broken. Comparison, folding and hashing are tested on the same pairs, because a map that ignores
 * case needs all three to agree. Offsets are in bytes of the original text, not of a folded copy.
 */
#include "core/Text.h"

#include <gtest/gtest.h>

#include "core/Error.h"

using namespace text;

TEST(Text, IgnoringCaseIsSimpleFolding) {
    // The Kelvin sign has three bytes and folds to the one-byte "k". A byte that is not UTF-8
    // equals only itself.
    const std::pair<const char*, const char*> same[] = {
        {"Hello", "hELLO"}, {"ΟΔΟΣ", "οδος"}, {"\u212A", "k"}, {"ẞ", "ß"}, {"A\xFF", "a\xFF"}};
    for (const auto& [a, b] : same) {
        EXPECT_TRUE(EqualsIgnoreCase(a, b)) << a;
        EXPECT_EQ(FoldCase(a), FoldCase(b));
        EXPECT_EQ(IgnoreCaseHash()(a), IgnoreCaseHash()(b));
    }
    // Simple folding maps one character to one, so "ß" is not "ss", and the dotted and dotless i
    // stay apart from the plain one.
    const std::pair<const char*, const char*> ascending[] = {{"a", "B"}, {"a", "AB"}, {"ss", "ß"},
                                                             {"i", "İ"}, {"I", "ı"},  {"\xFE", "\xFF"}};
    for (const auto& [a, b] : ascending) {
        EXPECT_LT(CompareIgnoreCase(a, b), 0) << b;
        EXPECT_GT(CompareIgnoreCase(b, a), 0) << b;
    }
    EXPECT_EQ(ToUpper("straße é"), "STRAßE É");
}

TEST(Text, SearchesGiveOffsetsIntoTheOriginal) {
    const std::string_view kelvins = "\u212Aa-ka";
    EXPECT_EQ(FindIgnoreCase(kelvins, "KA"), 0u);
    // The Kelvin sign fills bytes 0 to 2, then come "a" at 3 and "-" at 4, so the second match
    // starts at 5.
    EXPECT_EQ(FindIgnoreCase(kelvins, "KA", 3), 5u);
    EXPECT_EQ(FindIgnoreCase(kelvins, "", 99), npos);
    EXPECT_EQ(FindLastIgnoreCase(kelvins, "KA"), 5u);
    EXPECT_EQ(FindLastIgnoreCase(kelvins, "x"), npos);
    EXPECT_TRUE(EndsWithIgnoreCase("o\u212A", "K"));
    EXPECT_FALSE(EndsWithIgnoreCase("k", "ok"));
}

TEST(Text, BrokenEncodingsGiveTheReplacementCharacter) {
    EXPECT_EQ(ToUtf16("a界😀"), u"a界😀");
    EXPECT_EQ(FromUtf16(u"a界😀"), "a界😀");
    EXPECT_EQ(Utf16Length("a界😀"), 4u);
    EXPECT_EQ(FromUtf16(u"\xD83Dx"), "\uFFFDx");
    // Each byte that cannot be decoded gives one replacement character: two for the overlong pair,
    // two for the cut-off sequence.
    EXPECT_EQ(ToCodePoints("\xC0\x80x\xE7\x95"), U"\uFFFD\uFFFDx\uFFFD\uFFFD");
    EXPECT_FALSE(IsValidUtf8("\xED\xA0\x80"));
}

TEST(Text, TrimSplitJoinReplace) {
    EXPECT_EQ(Trim("\u3000 a b\u00A0\n"), "a b");
    // U+0085 is white space, but a lone byte 0x85 is not that character and must stay.
    EXPECT_EQ(Trim(" \x85"), "\x85");
    EXPECT_EQ(Join(Split(",a,,b", ','), "|"), "|a||b");
    EXPECT_EQ(Join(Split("::a::::b", "::", EmptyParts::Drop), "|"), "a|b");
    // The search goes on after the inserted text, so "aab" is followed by the one "a" left over.
    EXPECT_EQ(Replace("aaa", "aa", "aab"), "aaba");
    EXPECT_EQ(Replace("abc", "", "x"), "abc");
}

TEST(Text, Encodings) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFB\xFF\xFE", "Zm9v+//+"}};
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(ToBase64(AsBytes(plain)), encoded);
        EXPECT_EQ(FromBase64(encoded + std::string("\r\n")), ToBytes(plain));
    }
    // Missing padding, data after padding and the URL alphabet are refused, while the line break
    // above is skipped.
    for (const char* bad : {"Zg", "Z===", "Zg==Zg==", "Zm-v", "===="})
        EXPECT_THROW(FromBase64(bad), FormatError) << bad;
    EXPECT_EQ(ToHex(Bytes{0x0A, 0xF0}), "0af0");
    EXPECT_EQ(PercentEncode("a b/é~&", "/"), "a%20b/%C3%A9~%26");
}
