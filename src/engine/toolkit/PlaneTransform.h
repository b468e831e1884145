#pragma once

#include "engine/math/Rect.h"

namespace Toolkit {

/// A projective map of the plane: enough for moves, scales and turns, and for a tilted plane seen in perspective.
struct NATIVE_ONLY PlaneTransform {
    /// By rows; a point is the column (x, y, 1).
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static PlaneTransform Translation(Vector2 offset) { return {{{1, 0, offset.x}, {0, 1, offset.y}, {0, 0, 1}}}; }

    /// The perspective divisor at `point`; not above 0 behind the eye.
    float Depth(Vector2 point) const { return m[2][0] * point.x + m[2][1] * point.y + m[2][2]; }
    Vector2 Apply(Vector2 point) const {
        const Vector2 mapped(m[0][0] * point.x + m[0][1] * point.y + m[0][2],
                             m[1][0] * point.x + m[1][1] * point.y + m[1][2]);
        return mapped / Depth(point);
    }
    /// The box around the mapped corners.
    Rect Apply(Rect rect) const;

    bool IsInvertible() const;
    /// The identity when there is no inverse.
    PlaneTransform Inverse() const;
    /// `inner` applies first.
    PlaneTransform operator*(const PlaneTransform& inner) const;
};

} // namespace Toolkit
