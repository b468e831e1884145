#pragma once

#include "core/json/JToken.h"

namespace json {

/// Throws `FormatError` for a container that lies inside `depth` others when that is too many.
inline void CheckDepth(size_t depth) {
    if (depth >= JToken::MaxDepth)
        throw FormatError("nested deeper than " + std::to_string(JToken::MaxDepth) + " levels");
}

/// Bounds one walk over a tree. A container may be shared, so a few dozen of them can stand for billions of values.
class WalkLimit {
public:
    void Enter(const JContainer& container, size_t depth) {
        CheckDepth(depth);
        m_values += container.values().size();
        if (m_values > kMaxValues)
            throw FormatError("the document has more than " + std::to_string(kMaxValues) + " values");
    }

    static constexpr size_t kMaxValues = 1 << 24;

private:
    size_t m_values = 0;
};

} // namespace json
