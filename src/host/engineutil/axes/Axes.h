#pragma once

#include <optional>

#include "engine/scene/Transform.h"

/// What the per-component operations of `TransformUtil` and `TransformExtension` share.
namespace axes {

/// One of a transform's vector properties.
struct Property {
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};

inline constexpr Property kPosition{&Transform::position, &Transform::set_position};
inline constexpr Property kLocalPosition{&Transform::localPosition, &Transform::set_localPosition};
inline constexpr Property kLocalScale{&Transform::localScale, &Transform::set_localScale};
inline constexpr Property kEuler{&Transform::eulerAngles, &Transform::set_eulerAngles};
inline constexpr Property kLocalEuler{&Transform::localEulerAngles, &Transform::set_localEulerAngles};

/// New values for some components of a vector: `{.x = 1, .z = 2}`.
struct Change {
    std::optional<float> x{};
    std::optional<float> y{};
    std::optional<float> z{};

    Vector3 AppliedTo(Vector3 value) const { return {x.value_or(value.x), y.value_or(value.y), z.value_or(value.z)}; }
};

/// One read and one write.
inline void Set(Transform& trans, Property property, const Change& change) {
    (trans.*property.set)(change.AppliedTo((trans.*property.get)()));
}

inline void Split(Vector3 value, float& x, float& y, float& z) {
    x = value.x;
    y = value.y;
    z = value.z;
}

} // namespace axes
