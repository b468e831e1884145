#pragma once

#include <cstdint>

namespace fftwater {

/// Everything that decides the waves: equal parameters and an equal time give an equal surface.
struct WaveParameters {
    static constexpr int kMinSize = 2;
    static constexpr int kMaxSize = 1024;

    /// Metres after which the surface repeats.
    float length = 64.0f;
    /// Samples along each edge.
    int size = 64;
    /// Scales the heights; 1 is the sea that the wind would raise.
    float amplitude = 1.0f;
    /// Metres a second.
    float windX = 0.0f;
    float windZ = 0.0f;
    float gravity = 9.81f;
    uint32_t randomSeed = 0;

    /// Throws `RangeError`, naming the parameter, when one is out of range or not finite.
    void Validate() const;
};

} // namespace fftwater
