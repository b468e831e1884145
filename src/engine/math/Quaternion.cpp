/*
 * Builds, measures, converts and interpolates rotations. Angles and axes become quaternions
 * through one half-angle helper, while a pair of directions goes through an orthonormal basis and
 * GLM's matrix conversion. `Angle` and the spherical interpolation share a measure of the turn
 * between two rotations, and `RotateTowards` is built on both. A quaternion and its negation are
 * the same rotation, so measuring and blending ignore or flip the sign to take the short way. Zero
 * vectors and all-zero quaternions are caught on their own branches.
 */
#include "engine/math/Quaternion.h"

#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/math/Components.h"

namespace {

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// The axis must already have length 1, or the result is not a unit quaternion. A turn of 90
// degrees about y uses a half angle of 45 and gives (0, 0.7071, 0, 0.7071).
Quaternion AboutUnitAxis(float degrees, Vector3 axis) {
    const double half = degrees / DegreesPerRadian / 2.0;
    const Vector3 vector = axis * static_cast<float>(std::sin(half));
    return {vector.x, vector.y, vector.z, static_cast<float>(std::cos(half))};
}

/// Into [0, 360). Rounding noise just below zero reads as 0, not as almost 360.
float ToEulerAngle(double radians) {
    // `std::remainder` gives a value from -180 to 180, so 450 becomes 90, and -90 is then lifted
    // to 270.
    const double degrees = std::remainder(radians * DegreesPerRadian, 360.0);
    // Without this, -1e-6 + 360 would round to 360 as a float, which is outside the range.
    if (degrees <= 0.0 && degrees > -1e-4)
        return 0.0f;
    return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

// Normalises the sum, so the weights need not add up to 1. Inputs that cancel out give the
// identity.
Quaternion Blend(Quaternion a, float weightA, Quaternion b, float weightB) {
    const Quaternion sum(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
                         a.w * weightA + b.w * weightB);
    return sum.normalized();
}

/// In radians: half the turn from one unit quaternion to another.
float HalfAngle(Quaternion a, Quaternion b) {
    // The arc tangent stays accurate for tiny turns, where an arc cosine of w near 1 loses digits.
    // The absolute value of w picks the shorter way, which keeps the result within a quarter
    // circle.
    const Quaternion turn = Quaternion::Inverse(a) * b;
    return Mathf::Atan2(Vector3(turn.x, turn.y, turn.z).magnitude(), Mathf::Abs(turn.w));
}

bool IsAllZero(Quaternion rotation) {
    return rotation.Equals({});
}

} // namespace

Vector3 Quaternion::eulerAngles() const {
    // Sums and differences of the components give yaw - roll and yaw + roll, which stay accurate near the poles.
    const glm::dquat q(w, x, y, z);
    // `upper` and `lower` are in proportion to the sine and cosine of pitch / 2 + 45 degrees. Only
    // their ratio counts, so the quaternion need not have unit length.
    const double upper = std::hypot(q.w + q.x, q.y - q.z);
    const double lower = std::hypot(q.w - q.x, q.y + q.z);
    if (!std::isfinite(upper + lower) || upper + lower == 0.0)
        return {};
    const double halfDifference = std::atan2(q.y - q.z, q.w + q.x);
    const double halfSum = std::atan2(q.y + q.z, q.w - q.x);

    // At a pole, yaw and roll turn about the same axis, and yaw takes all of it.
    constexpr double pole = 1e-6;
    // At a pitch of 90 degrees `lower` vanishes and `halfSum` is only noise, so the difference
    // alone is used. At 270 it is the other way round.
    if (lower < upper * pole)
        return {90.0f, ToEulerAngle(2.0 * halfDifference), 0.0f};
    if (upper < lower * pole)
        return {270.0f, ToEulerAngle(2.0 * halfSum), 0.0f};
    const double pitch = 2.0 * std::atan2(upper, lower) - std::numbers::pi / 2.0;
    // With a yaw of 30 and a roll of 10, the half sum is 20 and the half difference 10, which add
    // to 30 and subtract to 10.
    return {ToEulerAngle(pitch), ToEulerAngle(halfSum + halfDifference), ToEulerAngle(halfSum - halfDifference)};
}

Quaternion Quaternion::normalized() const {
    const float length = Mathf::Sqrt(Dot(*this, *this));
    // Components so small that their squares vanish, or so large that they overflow, also end up
    // here.
    if (length == 0.0f || !std::isfinite(length))
        return identity;
    return {x / length, y / length, z / length, w / length};
}

void Quaternion::ToAngleAxis(Out<float> angle, Out<Vector3> axis) const {
    const Quaternion unit = normalized();
    const Vector3 vector(unit.x, unit.y, unit.z);
    const float sine = vector.magnitude();
    // A negative w gives more than half a turn: a sine of 0.7071 with w = -0.7071 is 135 degrees,
    // doubled to 270.
    angle = 2.0f * Mathf::Atan2(sine, unit.w) * Mathf::Rad2Deg;
    axis = sine > 0.0f ? vector / sine : Vector3::right;
}

void Quaternion::SetLookRotation(Vector3 forward, Vector3 up) {
    const Vector3 zAxis = forward.normalized();
    // Written as a negation so that NaN returns here too.
    if (!(zAxis.sqrMagnitude() > 0.0f))
        return;
    // The cross product is already perpendicular to z except for rounding, which the projection
    // removes. It is zero when `up` is parallel to `forward`.
    Vector3 xAxis = Vector3::ProjectOnPlane(Vector3::Cross(up.normalized(), zAxis), zAxis).normalized();
    if (!(xAxis.sqrMagnitude() > 0.0f))
        xAxis = Vector3::AnyPerpendicular(zAxis);
    const Vector3 yAxis = Vector3::Cross(zAxis, xAxis);
    // `glm::mat3` takes its elements column by column, so each axis fills one column.
    const glm::quat q =
        glm::quat_cast(glm::mat3(xAxis.x, xAxis.y, xAxis.z, yAxis.x, yAxis.y, yAxis.z, zAxis.x, zAxis.y, zAxis.z));
    *this = Quaternion(q.x, q.y, q.z, q.w).normalized();
}

std::string Quaternion::ToString() const {
    return math::ComponentsToText({x, y, z, w}, "F5");
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first. `eulerAngles` is derived for this order, so the two must
    // change together.
    return AboutUnitAxis(y, Vector3::up) * AboutUnitAxis(x, Vector3::right) * AboutUnitAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    return unit == Vector3::zero ? identity : AboutUnitAxis(angle, unit);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Quaternion rotation = identity;
    // A zero `forward` returns early and leaves the identity set above.
    rotation.SetLookRotation(forward, up);
    return rotation;
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    from.Normalize();
    to.Normalize();
    const Vector3 axis = Vector3::ProjectOnPlane(Vector3::Cross(from, to), from);
    // Opposite vectors have no cross product to turn about, so any perpendicular axis serves for
    // the half turn. Equal or zero vectors fall through to `AngleAxis`, which gives the identity
    // for a zero axis.
    if (axis == Vector3::zero && Vector3::Dot(from, to) < 0.0f)
        return AboutUnitAxis(180.0f, Vector3::AnyPerpendicular(from));
    return AngleAxis(Vector3::Angle(from, to), axis);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    if (a == b || a == Quaternion(-b.x, -b.y, -b.z, -b.w))
        return 0.0f;
    // The product with an all-zero quaternion is zero and would measure as no turn at all.
    if (IsAllZero(a) || IsAllZero(b))
        return 180.0f;
    return 2.0f * HalfAngle(a, b) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const float angle = HalfAngle(a, b);
    // Both sine weights approach zero here, and their sum would be too small to normalise well.
    // The usual division by the sine of the whole angle is left out below because `Blend`
    // normalises.
    if (angle < 1e-4f)
        return LerpUnclamped(a, b, t);
    return Blend(a, Mathf::Sin((1.0f - t) * angle), b, Mathf::Sin(t * angle) * Mathf::Sign(Dot(a, b)));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    return IsAllZero(a) ? b.normalized() : Blend(a, 1.0f - t, b, t * Mathf::Sign(Dot(a, b)));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Testing for 0 first keeps a negative `maxDegrees` from dividing by zero. For rotations 90
    // degrees apart, a limit of 30 gives t = 1/3.
    return angle == 0.0f || angle <= maxDegrees ? to : SlerpUnclamped(from, to, maxDegrees / angle);
}
