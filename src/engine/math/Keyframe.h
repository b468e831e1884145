#pragma once

/// Which of a key's weights are used; an unused weight counts as a third.
enum class WeightedMode { None = 0, In = 1, Out = 2, Both = 3 };

/// A key of a curve. Tangents are slopes; an infinite one holds the value until the next key.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    /// Weights are fractions of the time to the neighbouring key.
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value, float inTangent = 0.0f, float outTangent = 0.0f)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}
    /// A key weighted on both sides.
    constexpr Keyframe(float time, float value, float inTangent, float outTangent, float inWeight, float outWeight)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent), inWeight(inWeight),
          outWeight(outWeight), weightedMode(WeightedMode::Both) {}

    constexpr bool operator==(const Keyframe& other) const = default;
};
