#pragma once

#include "core/Variant.h"

/// A growing text that native code and scripts share.
class StringBuilder : public RefCounted {
public:
    explicit StringBuilder(std::string_view text = {});

    /// In UTF-16 code units.
    PROPERTY int Length() const;

    /// Appends the value's text form.
    StringBuilder& Append(const Variant& value);
    StringBuilder& Clear();
    std::string ToString() const override;

private:
    std::string m_text;
};
