#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace math {

/// A source of random numbers for code that needs a sequence of its own. A seed gives the same sequence on every
/// platform. Not for secrets.
class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 0) : m_state(seed) {}

    uint32_t NextBits();
    /// In [0, 1].
    float Value();
    /// From `min`, included, toward `max`, excluded; `min` when they are equal.
    int Range(int min, int max);
    /// Both ends are included.
    float Range(float min, float max);
    Vector2 InsideUnitCircle();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();

private:
    uint64_t m_state;
};

} // namespace math
