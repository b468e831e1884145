#pragma once

#include <string>

#include "engine/math/Vector4.h"

struct Color32;

/// A colour whose channels usually lie in [0, 1]. The default is transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    static const Color clear;
    static const Color black;
    static const Color white;
    static const Color gray;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color cyan;
    static const Color magenta;
    static const Color yellow;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(Vector4 channels) : r(channels.x), g(channels.y), b(channels.z), a(channels.w) {}

    /// This sRGB colour in linear space; alpha is kept.
    PROPERTY Color linear() const;
    /// This linear colour in sRGB; alpha is kept.
    PROPERTY Color gamma() const;
    PROPERTY constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    PROPERTY constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    std::string ToString() const;

    static constexpr Color Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color from, Color to, float t) { return from + (to - from) * t; }
    /// Hue, saturation and value lie in [0, 1].
    static Color HSVToRGB(float hue, float saturation, float value);
    static void RGBToHSV(Color color, Out<float> hue, Out<float> saturation, Out<float> value);
    /// Reads "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a basic colour name. A failure leaves white.
    static bool TryParseHtml(const std::string& html, Out<Color> color);

    constexpr Color operator+(Color other) const { return {r + other.r, g + other.g, b + other.b, a + other.a}; }
    constexpr Color operator-(Color other) const { return {r - other.r, g - other.g, b - other.b, a - other.a}; }
    constexpr Color operator*(Color other) const { return {r * other.r, g * other.g, b * other.b, a * other.a}; }
    constexpr Color operator*(float factor) const { return {r * factor, g * factor, b * factor, a * factor}; }
    constexpr Color operator/(float divisor) const { return {r / divisor, g / divisor, b / divisor, a / divisor}; }
    /// Identical, or closer than 1e-5.
    constexpr bool operator==(const Color& other) const { return Vector4(*this) == Vector4(other); }
    constexpr operator Vector4() const { return {r, g, b, a}; }
    /// Clamps each channel and rounds it to the nearest step.
    operator Color32() const;
};

inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::black{0, 0, 0};
inline constexpr Color Color::white{1, 1, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f};
inline constexpr Color Color::red{1, 0, 0};
inline constexpr Color Color::green{0, 1, 0};
inline constexpr Color Color::blue{0, 0, 1};
inline constexpr Color Color::cyan{0, 1, 1};
inline constexpr Color Color::magenta{1, 0, 1};
inline constexpr Color Color::yellow{1, 235.0f / 255.0f, 4.0f / 255.0f};

constexpr Color operator*(float factor, Color value) {
    return value * factor;
}
constexpr Color& operator+=(Color& a, Color b) {
    return a = a + b;
}
constexpr Color& operator-=(Color& a, Color b) {
    return a = a - b;
}
constexpr Color& operator*=(Color& a, float b) {
    return a = a * b;
}
constexpr Color& operator/=(Color& a, float b) {
    return a = a / b;
}
