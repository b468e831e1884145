#pragma once

#include "core/Collections.h"

/// A fixed number of bits. An index out of range throws `RangeError`.
class BitArray final : public RefCounted {
public:
    /// `length` clear bits.
    explicit BitArray(int length);
    explicit BitArray(const std::vector<bool>& values);

    PROPERTY int Length() const;
    bool Get(int index) const;
    void Set(int index, bool value);

    const std::vector<bool>& values() const;

private:
    std::vector<bool> m_values;
};
