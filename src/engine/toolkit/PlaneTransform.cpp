/*
 * Maps boxes through the 3x3 matrices that place widgets, and inverts and combines those matrices.
 * The painter multiplies them on its way down the tree; hit testing goes the other way and uses
 * the inverse to bring a point into a child's space.
 */
#include "engine/toolkit/PlaneTransform.h"

#include <cmath>

namespace Toolkit {

Rect PlaneTransform::Apply(Rect rect) const {
    // Under a turn or perspective any corner can be the outermost. A quarter turn from (x, y) to
    // (-y, x) takes the unit square to x -1..0 and y 0..1.
    const Vector2 corners[] = {Apply(rect.min()), Apply(Vector2(rect.xMax(), rect.y)), Apply(rect.max()),
                               Apply(Vector2(rect.x, rect.yMax()))};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2 corner : corners) {
        low = Vector2::Min(low, corner);
        high = Vector2::Max(high, corner);
    }
    return Rect::MinMaxRect(low.x, low.y, high.x, high.y);
}

namespace {

float Determinant(const float (&m)[3][3]) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
}

} // namespace

bool PlaneTransform::IsInvertible() const {
    const float determinant = Determinant(m);
    // Also refuses infinite and NaN entries, as well as scales so small that dividing by the
    // determinant would be useless.
    return std::isfinite(determinant) && std::fabs(determinant) > 1e-12f;
}

PlaneTransform PlaneTransform::Inverse() const {
    if (!IsInvertible())
        return {};
    const float d = 1.0f / Determinant(m);
    PlaneTransform result;
    // The transposed cofactors, each divided by the determinant.
    result.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * d;
    result.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * d;
    result.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * d;
    result.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * d;
    result.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * d;
    result.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * d;
    result.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * d;
    result.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * d;
    result.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * d;
    return result;
}

// The order matters: a move by 10 times a scale of 2 takes x = 3 to 16, the other way round to 26.
PlaneTransform PlaneTransform::operator*(const PlaneTransform& inner) const {
    PlaneTransform result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            float sum = 0.0f;
            for (int k = 0; k < 3; ++k)
                sum += m[row][k] * inner.m[k][column];
            result.m[row][column] = sum;
        }
    return result;
}

} // namespace Toolkit
