#pragma once

#include "engine/scene/Object.h"

/// The content of a file as it is. Any file of a bundle or of the built-in resources can be loaded as one.
class TextAsset final : public Object {
public:
    explicit TextAsset(ByteView content = {}) : m_bytes(content.begin(), content.end()) {}

    PROPERTY const Bytes& bytes() const { return m_bytes; }
    /// Without a leading byte-order mark.
    PROPERTY std::string text() const;

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    Bytes m_bytes;
};
