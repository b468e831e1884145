/*
 * Gives a file's bytes as text, frees them on destruction and clones by copying them.
 */
#include "engine/assets/TextAsset.h"

#include "core/Text.h"

std::string TextAsset::text() const {
    return std::string(text::StripBom(AsText(m_bytes)));
}

void TextAsset::OnDestroying() {
    m_bytes = Bytes();
}

Ref<Object> TextAsset::CloneAsset() const {
    return New<TextAsset>(m_bytes);
}
