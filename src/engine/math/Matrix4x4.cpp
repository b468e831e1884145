/*
 * Works on the matrix by viewing its sixteen floats in one of two other forms: a `glm::mat4` for
 * inverse, transpose, determinant and product, or four `Vector4` columns for element access and
 * comparison. Both views rely on the column-by-column storage, so nothing is reordered on the way
 * in or out. Element and row access is layered on the column accessors or on the transpose. The
 * static builders fill in the columns directly, with poses going through `TRS` and perspective
 * through `Frustum`.
 */
#include "engine/math/Matrix4x4.h"

#include <array>
#include <bit>

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/math/Components.h"

namespace {

using Columns = std::array<Vector4, 4>;

// The cast compiles as long as the sizes match, so reordering the fields of `Matrix4x4` would not
// be caught here: it would silently permute the elements.
glm::mat4 ToGlm(const Matrix4x4& matrix) {
    return std::bit_cast<glm::mat4>(matrix);
}

Matrix4x4 FromGlm(const glm::mat4& matrix) {
    return std::bit_cast<Matrix4x4>(matrix);
}

Columns ToColumns(const Matrix4x4& matrix) {
    return std::bit_cast<Columns>(matrix);
}

Vector4 Extend(Vector3 vector, float w) {
    return {vector.x, vector.y, vector.z, w};
}

/// Not `normalized`, for which the axis of a very small object would be zero.
Vector3 Direction(Vector3 axis) {
    // A NaN length fails the comparison as well, so it also gives zero, which `LookRotation`
    // treats as a missing direction.
    const float length = axis.magnitude();
    return length > 0.0f ? axis / length : Vector3::zero;
}

} // namespace

Matrix4x4 Matrix4x4::inverse() const {
    // A determinant of 0 has an infinite reciprocal; multiplied by a zero cofactor it gives NaN,
    // by another one infinity, and `isfinite` rejects both.
    const glm::mat4 result = glm::inverse(ToGlm(*this));
    // Every element is scaled by the reciprocal of the determinant, so one of them tells.
    return std::isfinite(result[0][0]) ? FromGlm(result) : zero;
}

Matrix4x4 Matrix4x4::transpose() const {
    return FromGlm(glm::transpose(ToGlm(*this)));
}

float Matrix4x4::determinant() const {
    return glm::determinant(ToGlm(*this));
}

Quaternion Matrix4x4::rotation() const {
    // The z column serves as forward and the y column as up. The x column is not read, so a
    // mirrored x does not disturb the result, in keeping with `lossyScale`, which puts the sign on
    // x.
    return Quaternion::LookRotation(Direction({m02, m12, m22}), Direction({m01, m11, m21}));
}

Vector3 Matrix4x4::lossyScale() const {
    const Vector3 x(m00, m10, m20);
    const Vector3 y(m01, m11, m21);
    const Vector3 z(m02, m12, m22);
    // The triple product is negative when the axes are mirrored, whichever axis caused it: a scale
    // of (1, -1, 1) reads back as (-1, 1, 1).
    return {x.magnitude() * Mathf::Sign(Vector3::Dot(x, Vector3::Cross(y, z))), y.magnitude(), z.magnitude()};
}

float Matrix4x4::Get(int row, int column) const {
    return GetColumn(column)[math::CheckedIndex(row, 4, "matrix row")];
}

void Matrix4x4::Set(int row, int column, float value) {
    // Changes a copy of the column. Both indices are checked before `SetColumn` writes, so a bad
    // one leaves the matrix as it was.
    Vector4 changed = GetColumn(column);
    changed[math::CheckedIndex(row, 4, "matrix row")] = value;
    SetColumn(column, changed);
}

Vector4 Matrix4x4::GetRow(int index) const {
    return ToColumns(transpose())[math::CheckedIndex(index, 4, "matrix row")];
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    for (int column = 0; column < 4; ++column)
        Set(index, column, row[column]);
}

Vector4 Matrix4x4::GetColumn(int index) const {
    return ToColumns(*this)[math::CheckedIndex(index, 4, "matrix column")];
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    Columns columns = ToColumns(*this);
    columns[math::CheckedIndex(index, 4, "matrix column")] = column;
    *this = std::bit_cast<Matrix4x4>(columns);
}

std::string Matrix4x4::ToString() const {
    std::string text;
    for (const Vector4& row : ToColumns(transpose()))
        text += (text.empty() ? "" : "\n") + math::ComponentsToText({row.x, row.y, row.z, row.w}, "F5");
    return text;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    // Under a `Frustum` matrix w becomes -z, so a point at z = -5 is divided by 5. An affine
    // matrix keeps w at 1.
    const Vector4 result = *this * Extend(point, 1.0f);
    return result / result.w;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // Each column is a rotated unit axis times its scale. With a quarter turn about z and a scale
    // of (2, 1, 1), x turns into y and the first column is (0, 2, 0, 0).
    return {Extend(rotation * Vector3::right * scale.x, 0.0f), Extend(rotation * Vector3::up * scale.y, 0.0f),
            Extend(rotation * Vector3::forward * scale.z, 0.0f), Extend(position, 1.0f)};
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one);
}

// The projections are written out because GLM's assert on degenerate arguments, which a script can pass.

Matrix4x4 Matrix4x4::Perspective(float fieldOfView, float aspect, float zNear, float zFar) {
    // Half the height of the near plane: 90 degrees at `zNear` 0.5 give 0.5, and an aspect of 2
    // makes the half width 1.
    const float top = zNear * Mathf::Tan(fieldOfView * Mathf::Deg2Rad / 2.0f);
    return Frustum(-top * aspect, top * aspect, -top, top, zNear, zFar);
}

Matrix4x4 Matrix4x4::Frustum(float left, float right, float bottom, float top, float zNear, float zFar) {
    // With near 1 and far 3, the depth terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1. An empty range divides by zero and yields non-finite elements.
    const Vector3 size(right - left, top - bottom, zFar - zNear);
    return {{2.0f * zNear / size.x, 0, 0, 0},
            {0, 2.0f * zNear / size.y, 0, 0},
            {(right + left) / size.x, (top + bottom) / size.y, -(zFar + zNear) / size.z, -1},
            {0, 0, -2.0f * zFar * zNear / size.z, 0}};
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    // The bottom row is 0, 0, 0, 1, so w stays 1 and depth is linear: with near 1 and far 3, z =
    // -2 maps to 0.
    const Vector3 size(right - left, top - bottom, zFar - zNear);
    return {{2.0f / size.x, 0, 0, 0},
            {0, 2.0f / size.y, 0, 0},
            {0, 0, -2.0f / size.z, 0},
            {-(right + left) / size.x, -(top + bottom) / size.y, -(zFar + zNear) / size.z, 1}};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& other) const {
    return FromGlm(ToGlm(*this) * ToGlm(other));
}

bool Matrix4x4::operator==(const Matrix4x4& other) const {
    return ToColumns(*this) == ToColumns(other);
}
