/*
 * Turns stored bytes into UTF-8 strings and back, with the form held by the object choosing the
 * path. UTF-16 passes through 16-bit units, the one-byte encodings go code point by code point,
 * and both UTF-8 forms share one repair step for malformed text. The form is set at construction
 * and not changed after it, so calls may come in any order.
 */
#include "engine/io/Encoding.h"

#include "core/Text.h"

namespace {

std::string DecodeUtf16(ByteView bytes, bool bigEndian) {
    std::u16string units;
    // Little-endian 41 00 takes its high byte from `at + 1` and its low byte from `at`, which
    // gives U+0041.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        units.push_back(static_cast<char16_t>(bytes[at + !bigEndian] << 8 | bytes[at + bigEndian]));
    // A last byte without a partner cannot form a unit, yet it still leaves a mark in the text.
    if (bytes.size() % 2 != 0)
        units.push_back(text::ReplacementCharacter);
    return text::FromUtf16(units);
}

Bytes EncodeUtf16(std::string_view source, bool bigEndian) {
    Bytes bytes;
    for (const char16_t unit : text::ToUtf16(source)) {
        bytes.push_back(static_cast<uint8_t>(bigEndian ? unit >> 8 : unit));
        bytes.push_back(static_cast<uint8_t>(bigEndian ? unit : unit >> 8));
    }
    return bytes;
}

std::string DecodeSingleBytes(ByteView bytes, char32_t highest) {
    std::string result;
    for (const uint8_t byte : bytes)
        text::AppendCodePoint(result, byte <= highest ? byte : U'?');
    return result;
}

Bytes EncodeSingleBytes(std::string_view source, char32_t highest) {
    Bytes bytes;
    // Going by code points gives a single "?" for a character that takes several bytes in UTF-8.
    for (const char32_t codePoint : text::ToCodePoints(source))
        bytes.push_back(static_cast<uint8_t>(codePoint <= highest ? codePoint : U'?'));
    return bytes;
}

std::string RepairUtf8(std::string_view source) {
    return text::IsValidUtf8(source) ? std::string(source) : text::FromCodePoints(text::ToCodePoints(source));
}

} // namespace

std::string Encoding::GetString(ByteView bytes) const {
    if (m_form == Form::Utf16LittleEndian || m_form == Form::Utf16BigEndian)
        return DecodeUtf16(bytes, m_form == Form::Utf16BigEndian);
    if (m_form == Form::Ascii || m_form == Form::Latin1)
        return DecodeSingleBytes(bytes, m_form == Form::Ascii ? 0x7F : 0xFF);
    return RepairUtf8(AsText(bytes));
}

Bytes Encoding::GetBytes(std::string_view text) const {
    if (m_form == Form::Utf16LittleEndian || m_form == Form::Utf16BigEndian)
        return EncodeUtf16(text, m_form == Form::Utf16BigEndian);
    if (m_form == Form::Ascii || m_form == Form::Latin1)
        return EncodeSingleBytes(text, m_form == Form::Ascii ? 0x7F : 0xFF);
    return ToBytes(RepairUtf8(text));
}

Bytes Encoding::GetPreamble() const {
    return m_form == Form::Utf8WithByteOrderMark ? GetBytes("\uFEFF") : Bytes();
}

// The static getters make a new object at each call, so two encodings match by form and not by
// address.
bool Encoding::SameAs(const RefCounted& other) const {
    const auto* encoding = dynamic_cast<const Encoding*>(&other);
    return encoding && encoding->m_form == m_form;
}
