#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector4.h"

/// A transform of column vectors. `mRC` is row R of column C; storage is column by column, as GL takes it.
/// The default is all zero. An index outside 0 to 3 throws `RangeError`.
struct Matrix4x4 {
    float m00 = 0.0f, m10 = 0.0f, m20 = 0.0f, m30 = 0.0f;
    float m01 = 0.0f, m11 = 0.0f, m21 = 0.0f, m31 = 0.0f;
    float m02 = 0.0f, m12 = 0.0f, m22 = 0.0f, m32 = 0.0f;
    float m03 = 0.0f, m13 = 0.0f, m23 = 0.0f, m33 = 0.0f;

    static const Matrix4x4 zero;
    static const Matrix4x4 identity;

    constexpr Matrix4x4() = default;
    /// From its four columns.
    constexpr Matrix4x4(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3)
        : m00(c0.x), m10(c0.y), m20(c0.z), m30(c0.w), m01(c1.x), m11(c1.y), m21(c1.z), m31(c1.w), m02(c2.x), m12(c2.y),
          m22(c2.z), m32(c2.w), m03(c3.x), m13(c3.y), m23(c3.z), m33(c3.w) {}

    /// All zero when there is none.
    PROPERTY Matrix4x4 inverse() const;
    PROPERTY Matrix4x4 transpose() const;
    PROPERTY float determinant() const;
    PROPERTY bool isIdentity() const { return *this == identity; }
    PROPERTY Quaternion rotation() const;
    /// The lengths of the axes; x is negative for a mirroring matrix.
    PROPERTY Vector3 lossyScale() const;
    constexpr Vector3 GetPosition() const { return {m03, m13, m23}; }

    float Get(int row, int column) const;
    void Set(int row, int column, float value);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    /// The sixteen floats, for upload.
    NATIVE_ONLY const float* data() const { return &m00; }
    std::string ToString() const;

    /// With the perspective division.
    Vector3 MultiplyPoint(Vector3 point) const;
    /// For an affine matrix.
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const { return MultiplyVector(point) + GetPosition(); }
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z, m10 * v.x + m11 * v.y + m12 * v.z,
                m20 * v.x + m21 * v.y + m22 * v.z};
    }

    /// Scales, then rotates, then translates.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) { return TRS(offset, Quaternion::identity, Vector3::one); }
    static Matrix4x4 Rotate(Quaternion rotation) { return TRS(Vector3::zero, rotation, Vector3::one); }
    static Matrix4x4 Scale(Vector3 scale) { return TRS(Vector3::zero, Quaternion::identity, scale); }
    /// The pose of an object at `from` whose z points at `to`; not a view matrix.
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);
    /// Projections follow GL: the view looks along -z and depth maps to [-1, 1]. The field of view is vertical, in
    /// degrees.
    static Matrix4x4 Perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static Matrix4x4 Frustum(float left, float right, float bottom, float top, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    /// Applies `other` first.
    Matrix4x4 operator*(const Matrix4x4& other) const;
    constexpr Vector4 operator*(Vector4 v) const {
        return {m00 * v.x + m01 * v.y + m02 * v.z + m03 * v.w, m10 * v.x + m11 * v.y + m12 * v.z + m13 * v.w,
                m20 * v.x + m21 * v.y + m22 * v.z + m23 * v.w, m30 * v.x + m31 * v.y + m32 * v.z + m33 * v.w};
    }
    /// Column by column, as vectors compare.
    bool operator==(const Matrix4x4& other) const;
};

inline constexpr Matrix4x4 Matrix4x4::zero{};
inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
