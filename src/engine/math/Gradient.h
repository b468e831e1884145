#pragma once

#include <vector>

#include "core/Ref.h"
#include "engine/math/Color.h"

/// `Fixed` shows the next key's value in place of a blend.
enum class GradientMode { Blend = 0, Fixed = 1 };

struct GradientColorKey {
    /// Its alpha is not used.
    Color color;
    float time = 0.0f;

    constexpr GradientColorKey() = default;
    constexpr GradientColorKey(Color color, float time) : color(color), time(time) {}
};

struct GradientAlphaKey {
    float alpha = 0.0f;
    float time = 0.0f;

    constexpr GradientAlphaKey() = default;
    constexpr GradientAlphaKey(float alpha, float time) : alpha(alpha), time(time) {}
};

/// A colour over time, usually from 0 to 1, with separate keys for alpha. Without keys it is opaque white.
/// Keys are kept sorted by time; those whose time is NaN are dropped.
class Gradient : public RefCounted {
public:
    GradientMode mode = GradientMode::Blend;

    SERIALIZED PROPERTY const std::vector<GradientColorKey>& colorKeys() const { return m_colorKeys; }
    PROPERTY void set_colorKeys(std::vector<GradientColorKey> keys);
    SERIALIZED PROPERTY const std::vector<GradientAlphaKey>& alphaKeys() const { return m_alphaKeys; }
    PROPERTY void set_alphaKeys(std::vector<GradientAlphaKey> keys);
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);

    /// Holds the first and last keys beyond the ends.
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> m_colorKeys;
    std::vector<GradientAlphaKey> m_alphaKeys;
};
