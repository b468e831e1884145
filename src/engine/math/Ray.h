#pragma once

#include <string>

#include "engine/math/Vector3.h"

/// A half-line. Distances along it are in lengths of `direction`, which the constructor normalises.
struct Ray {
    Vector3 origin;
    Vector3 direction;

    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
    std::string ToString() const;
};
