#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

/// A colour with a byte a channel, laid out as an RGBA texel.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) : r(r), g(g), b(b), a(a) {}

    std::string ToString() const;

    /// Each channel is truncated.
    static Color32 Lerp(Color32 from, Color32 to, float t);

    constexpr bool operator==(const Color32& other) const = default;
    constexpr operator Color() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};
