// The out-of-line operations of all the vector types, which share most of them.

#include "engine/math/Components.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3Int.h"
#include "engine/math/Vector4.h"

namespace {

// One body for all float vectors; it needs only their `magnitude` and arithmetic.
template <class Vector>
Vector StepTowards(Vector current, Vector target, float maxDistance) {
    const Vector offset = target - current;
    const float distance = offset.magnitude();
    // Returning `target` itself makes arrival exact: from 0 to 10, a step of 3 gives 3 and a step
    // of 12 gives 10. A negative step moves away, and the separate test for zero distance then
    // prevents 0 / 0.
    return distance == 0.0f || distance <= maxDistance ? target : current + offset / distance * maxDistance;
}

/// A unit axis about which `from` turns toward `to`; any perpendicular when they are parallel.
Vector3 TurningAxis(Vector3 from, Vector3 to) {
    // Normalizing the inputs first makes the cross product's length the sine of the angle, so the
    // cutoff for parallel vectors doesn't depend on their lengths.
    const Vector3 axis = Vector3::Cross(from.normalized(), to.normalized()).normalized();
    return axis == Vector3::zero ? Vector3::AnyPerpendicular(from) : axis;
}

// `from` must have a direction. It is turned as a unit vector and only then scaled, so its own
// length plays no part.
Vector3 TurnTowards(Vector3 from, Vector3 to, float degrees, float length) {
    return Quaternion::AngleAxis(degrees, TurningAxis(from, to)) * from.normalized() * length;
}

// Uses the same limit as `normalized`, so a vector that passes here doesn't normalize to zero.
bool HasDirection(Vector3 vector) {
    return vector.magnitude() >= 1e-5f;
}

} // namespace

std::string Vector2::ToString() const {
    return math::ComponentsToText({x, y}, "F2");
}

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return Vector3::ClampMagnitude(vector, maxLength);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, InOut<Vector2> velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // A Vector3 copy stands in for the 2-D velocity and must be written back, or the caller would
    // lose the state for its next step.
    Vector3 speed = velocity;
    const Vector3 next = Vector3::SmoothDamp(current, target, speed, smoothTime, maxSpeed, deltaTime);
    velocity = speed;
    return next;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return Vector3::Angle(from, to);
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // With `forward` as the axis, a turn from x toward y is positive: `right` to `up` gives 90.
    return Vector3::SignedAngle(from, to, Vector3::forward);
}

Vector2::operator Vector3() const {
    return {x, y, 0.0f};
}

float& Vector2::operator[](int index) {
    return math::CheckedIndex(index, 2, "vector component") == 0 ? x : y;
}

std::string Vector3::ToString() const {
    return math::ComponentsToText({x, y, z}, "F2");
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    // Comparing squares saves the root for vectors within the limit. A zero vector is never longer
    // than the limit, so it isn't divided by its length.
    return vector.sqrMagnitude() > maxLength * maxLength ? vector / vector.magnitude() * maxLength : vector;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, InOut<Vector3> velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    // Keeps the division below finite when the smooth time is zero or negative.
    smoothTime = Mathf::Max(smoothTime, 1e-4f);
    const float frequency = 2.0f / smoothTime;
    const float phase = frequency * deltaTime;
    // A rational approximation of exp(-phase).
    const float decay = 1.0f / (1.0f + phase + 0.48f * phase * phase + 0.235f * phase * phase * phase);
    // Limiting the gap limits the speed. When it is cut, the spring pulls toward `current -
    // stretch`, a point nearer than the real target.
    const Vector3 stretch = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const Vector3 drift = (velocity + stretch * frequency) * deltaTime;
    const Vector3 next = current - stretch + (stretch + drift) * decay;
    // Positive when `next` lies beyond the target: from 0 to 10 with next at 11, the product is 10
    // * 1.
    const bool overshoots = Dot(target - current, next - target) > 0.0f;
    // Stopping at the target must also clear the velocity, or the next call would carry on past
    // it. `drift` was computed from the old velocity, so this assignment has to come after it.
    velocity = overshoots ? zero : (velocity - drift * frequency) * decay;
    return overshoots ? target : next;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    // Unlike the arc cosine, this stays accurate near 0 and 180 degrees.
    const float sine = Cross(from, to).magnitude();
    const float cosine = Dot(from, to);
    // Both terms vanish when either vector is zero, which leaves no angle to measure.
    if (sine + Mathf::Abs(cosine) < 1e-15f)
        return 0.0f;
    // Both terms carry the product of the two lengths, which cancels here, so the inputs need no
    // normalizing.
    return Mathf::Atan2(sine, cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::AnyPerpendicular(Vector3 direction) {
    const Vector3 unit = direction.normalized();
    // The helper must not be nearly parallel to `unit`. When x is at least 0.9, z can be at most
    // about 0.44, so `forward` is far enough away. A zero direction yields `right`.
    const Vector3 helper = Mathf::Abs(unit.x) < 0.9f ? right : forward;
    return (helper - unit * Dot(helper, unit)).normalized();
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float squaredLength = onNormal.sqrMagnitude();
    // Dividing by the squared length allows a normal of any length: (3, 4, 0) onto (2, 0, 0) gives
    // 2 * 6 / 4 = 3 along x.
    return squaredLength == 0.0f ? zero : onNormal * Dot(vector, onNormal) / squaredLength;
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
    // Without two directions there is no angle to turn through, so the blend is a straight line.
    if (!HasDirection(a) || !HasDirection(b))
        return LerpUnclamped(a, b, t);
    // Angle and length blend separately: from (1, 0, 0) to (0, 3, 0) at t = 0.5, the turn is 45
    // degrees and the length 2.
    return TurnTowards(a, b, Angle(a, b) * t, Mathf::LerpUnclamped(a.magnitude(), b.magnitude(), t));
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadians, float maxMagnitudeDelta) {
    if (!HasDirection(current) || !HasDirection(target))
        return MoveTowards(current, target, maxMagnitudeDelta);
    const float angle = Angle(current, target);
    // A negative limit turns away from the target, but no further than directly opposite. At 60
    // degrees apart the range is -120 to 60.
    const float degrees = Mathf::Clamp(maxRadians * Mathf::Rad2Deg, angle - 180.0f, angle);
    const float length = Mathf::MoveTowards(current.magnitude(), target.magnitude(), maxMagnitudeDelta);
    // The clamp returns `angle` itself once the target is in reach, so exact comparison works and
    // the target's direction is taken without rotation error.
    return degrees == angle ? target.normalized() * length : TurnTowards(current, target, degrees, length);
}

void Vector3::OrthoNormalize(InOut<Vector3> normal, InOut<Vector3> tangent) {
    // The normal is settled first because the tangent is then fitted to it; only the tangent gives
    // way.
    normal = HasDirection(normal) ? normal.normalized() : right;
    // Normalizing beforehand makes the test below judge the angle to the normal, not the tangent's
    // length. A zero or parallel tangent gets an arbitrary perpendicular.
    const Vector3 across = ProjectOnPlane(tangent.normalized(), normal);
    tangent = HasDirection(across) ? across.normalized() : AnyPerpendicular(normal);
}

Vector3::operator Vector4() const {
    return {x, y, z, 0.0f};
}

float& Vector3::operator[](int index) {
    // Pointers to the members avoid treating separate fields as an array. The index is checked
    // before it is used.
    float* const components[] = {&x, &y, &z};
    return *components[math::CheckedIndex(index, 3, "vector component")];
}

std::string Vector4::ToString() const {
    return math::ComponentsToText({x, y, z, w}, "F2");
}

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistance) {
    return StepTowards(current, target, maxDistance);
}

float& Vector4::operator[](int index) {
    float* const components[] = {&x, &y, &z, &w};
    return *components[math::CheckedIndex(index, 4, "vector component")];
}

std::string Vector2Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

std::string Vector3Int::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
}
