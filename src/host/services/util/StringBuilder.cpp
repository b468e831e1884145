/*
 * Keeps the text as bytes and works out its UTF-16 length on each call; `Append` and `Clear`
 * return the builder itself, so calls chain.
 */
#include "host/services/util/StringBuilder.h"

#include "core/Text.h"

StringBuilder::StringBuilder(std::string_view text) {
    m_text = text;
}

int StringBuilder::Length() const {
    return static_cast<int>(text::Utf16Length(m_text));
}

StringBuilder& StringBuilder::Append(const Variant& value) {
    m_text += value.ToString();
    return *this;
}

StringBuilder& StringBuilder::Clear() {
    m_text.clear();
    return *this;
}

std::string StringBuilder::ToString() const {
    return m_text;
}
