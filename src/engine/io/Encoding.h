#pragma once

#include <string>

#include "core/Bytes.h"
#include "core/Ref.h"

/// Converts between text and its stored bytes. A byte-order mark is neither written nor dropped. What cannot be
/// converted becomes U+FFFD, or "?" in the one-byte encodings.
class Encoding final : public RefCounted {
public:
    enum class Form { Utf8, Utf16LittleEndian, Utf16BigEndian, Ascii, Latin1, Utf8WithByteOrderMark };

    explicit Encoding(Form form) : m_form(form) {}

    PROPERTY static Ref<Encoding> UTF8() { return New<Encoding>(Form::Utf8); }
    PROPERTY static Ref<Encoding> Unicode() { return New<Encoding>(Form::Utf16LittleEndian); }
    PROPERTY static Ref<Encoding> BigEndianUnicode() { return New<Encoding>(Form::Utf16BigEndian); }
    PROPERTY static Ref<Encoding> ASCII() { return New<Encoding>(Form::Ascii); }
    PROPERTY static Ref<Encoding> Latin1() { return New<Encoding>(Form::Latin1); }

    std::string GetString(ByteView bytes) const;
    Bytes GetBytes(std::string_view text) const;
    /// What a file in this encoding begins with: the mark for `Utf8WithByteOrderMark`, otherwise nothing.
    Bytes GetPreamble() const;

    NATIVE_ONLY bool SameAs(const RefCounted& other) const override;

private:
    Form m_form;
};
