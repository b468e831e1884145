/*
 * Helpers that move, turn and blend transforms, mostly passing vectors and angles as loose floats.
 * Inputs are packed into a vector or quaternion, the maths runs on that, and axes::Split writes
 * the result back to separate floats. The Sync group copies state from one transform to another
 * and does nothing if either reference is null. Nothing is kept between calls here, so a smoothing
 * velocity lives in the caller's variables.
 */
#include "host/engineutil/transform/TransformUtil.h"

#include "host/engineutil/axes/Axes.h"
#include "host/services/links/Links.h"

// Only the direction counts, since the vector is normalized first: (0, 0, 5) and (0, 0, 1) give
// the same facing.
void TransformUtil::SetForward(Transform& trans, float x, float y, float z) {
    trans.set_forward(Vector3(x, y, z).normalized());
}

Quaternion TransformUtil::LookRotationXYZ(float forwardX, float forwardY, float forwardZ) {
    return Quaternion::LookRotation({forwardX, forwardY, forwardZ});
}

Quaternion TransformUtil::LookRotationXYZByUp(float forwardX, float forwardY, float forwardZ, float upX, float upY,
                                              float upZ) {
    return Quaternion::LookRotation({forwardX, forwardY, forwardZ}, {upX, upY, upZ});
}

// The ocean surface lookup at (x, z) supplies the whole height, so neither y nor the transform's
// present height affects the result.
void TransformUtil::SetPositionXZOnOcean(Transform& trans, float x, float z, [[maybe_unused]] float y) {
    trans.set_position({x, links::Ocean::Get().GetSurfaceYOffset(x, z), z});
}

// Works like the ocean variant, but takes the height from the land surface.
void TransformUtil::SetPositionXZOnLand(Transform& trans, float x, float z, [[maybe_unused]] float y) {
    trans.set_position({x, links::Land::Get().GetSurfaceYOffset(x, z), z});
}

// Here the caller's y is used as given, with no surface lookup. The parameters come as x, z, y and
// are put back in x, y, z order for the vector.
void TransformUtil::SetPositionXZYOnCloud(Transform& trans, float x, float z, float y) {
    trans.set_position({x, y, z});
}

void TransformUtil::LerpPositionXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                    Out<float> z) {
    axes::Split(Vector3::Lerp(source.position(), target.position(), t), x, y, z);
}

void TransformUtil::LerpLocalPositionXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                         Out<float> z) {
    axes::Split(Vector3::Lerp(source.localPosition(), target.localPosition(), t), x, y, z);
}

// The blend runs on quaternions and angles are taken only from the result, so x, y and z are not
// blended one by one.
void TransformUtil::LerpRotationXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                    Out<float> z) {
    axes::Split(Quaternion::Lerp(source.rotation(), target.rotation(), t).eulerAngles(), x, y, z);
}

void TransformUtil::LerpLocalRotationXYZ(Transform& source, Transform& target, float t, Out<float> x, Out<float> y,
                                         Out<float> z) {
    axes::Split(Quaternion::Lerp(source.localRotation(), target.localRotation(), t).eulerAngles(), x, y, z);
}

// Each call covers the fraction speed of what is left to the local origin: with 0.5, an offset of
// 10 becomes 5, then 2.5.
void TransformUtil::LerpLocalPosition(Transform& trans, float speed) {
    trans.set_localPosition(Vector3::Lerp(trans.localPosition(), Vector3::zero, speed));
}

// Shrinks the local angles towards zero by the fraction speed. Wrapping them first makes the turn
// go the short way: 350 becomes -10, and speed 0.1 gives -9, where 350 unwrapped would give 315.
void TransformUtil::LerpLocalEuler(Transform& trans, float speed) {
    const Vector3 angles = trans.localEulerAngles();
    trans.set_localEulerAngles(Vector3(ClampAngle(angles.x), ClampAngle(angles.y), ClampAngle(angles.z)) *
                               (1.0f - speed));
}

// Shifts by at most one full turn, so inputs from -540 to 540 land within -180 to 180: 190 gives
// -170, while 180 and -180 stay as they are. Larger values remain outside that range.
float TransformUtil::ClampAngle(float a) {
    if (a < -180.0f)
        return a + 360.0f;
    return a > 180.0f ? a - 360.0f : a;
}

// Despite the usual sense of the names, source is the one written and target the one read. The
// other Sync methods keep this direction.
void TransformUtil::SyncPosition(const Ref<Transform>& source, const Ref<Transform>& target) {
    if (source && target)
        source->set_position(target->position());
}

void TransformUtil::SyncLocalPosition(const Ref<Transform>& source, const Ref<Transform>& target) {
    if (source && target)
        source->set_localPosition(target->localPosition());
}

void TransformUtil::SyncPositionDelta(const Ref<Transform>& source, const Ref<Transform>& target, Vector3 delta) {
    if (source && target)
        source->set_position(target->position() + delta);
}

void TransformUtil::SyncLocalPositionDelta(const Ref<Transform>& source, const Ref<Transform>& target, Vector3 delta) {
    if (source && target)
        source->set_localPosition(target->localPosition() + delta);
}

void TransformUtil::SyncRotation(const Ref<Transform>& source, const Ref<Transform>& target) {
    if (source && target)
        source->set_rotation(target->rotation());
}

void TransformUtil::SyncLocalRotation(const Ref<Transform>& source, const Ref<Transform>& target) {
    if (source && target)
        source->set_localRotation(target->localRotation());
}

// The delta is multiplied on the right, so it turns about the target's own axes; swapping the
// operands would apply it about the world axes.
void TransformUtil::SyncRotationDelta(const Ref<Transform>& source, const Ref<Transform>& target, Quaternion delta) {
    if (source && target)
        source->set_rotation(target->rotation() * delta);
}

void TransformUtil::SyncLocalRotationDelta(const Ref<Transform>& source, const Ref<Transform>& target,
                                           Quaternion delta) {
    if (source && target)
        source->set_localRotation(target->localRotation() * delta);
}

// Advances a three-axis value one step towards (tx, ty, tz). The caller must hand the same
// velocity variables back on the next call, or the motion loses its momentum.
void TransformUtil::SmoothDamp3(InOut<float> cx, InOut<float> cy, InOut<float> cz, float tx, float ty, float tz,
                                InOut<float> vx, InOut<float> vy, InOut<float> vz, float smoothTime, float maxSpeed,
                                float deltaTime) {
    // SmoothDamp updates this local copy, so it has to be written back to vx, vy and vz
    // afterwards.
    Vector3 velocity(vx, vy, vz);
    axes::Split(Vector3::SmoothDamp({cx, cy, cz}, {tx, ty, tz}, velocity, smoothTime, maxSpeed, deltaTime), cx, cy, cz);
    axes::Split(velocity, vx, vy, vz);
}

void TransformUtil::SmoothDamp2(InOut<float> cx, InOut<float> cy, float tx, float ty, InOut<float> vx, InOut<float> vy,
                                float smoothTime, float maxSpeed, float deltaTime) {
    Vector2 velocity(vx, vy);
    const Vector2 current = Vector2::SmoothDamp({cx, cy}, {tx, ty}, velocity, smoothTime, maxSpeed, deltaTime);
    cx = current.x;
    cy = current.y;
    vx = velocity.x;
    vy = velocity.y;
}

// deltaTime serves directly as the blend fraction, with no speed factor: 0.25 goes a quarter of
// the way to the target rotation.
void TransformUtil::QuaternionSlerp(InOut<float> ex, InOut<float> ey, InOut<float> ez, float tex, float tey, float tez,
                                    float deltaTime) {
    const Quaternion turned =
        Quaternion::Slerp(Quaternion::Euler(ex, ey, ez), Quaternion::Euler(tex, tey, tez), deltaTime);
    axes::Split(turned.eulerAngles(), ex, ey, ez);
}

// The product is computed in full before Split overwrites x, y and z, so using them as both input
// and output is fine.
void TransformUtil::QuaternionMulXYZ(float ex, float ey, float ez, InOut<float> x, InOut<float> y, InOut<float> z) {
    axes::Split(Quaternion::Euler(ex, ey, ez) * Vector3(x, y, z), x, y, z);
}

Vector3 TransformUtil::QuaternionRot(float rot, float x, float y, float z) {
    return Quaternion::AngleAxis(rot, Vector3::up) * Vector3(x, y, z);
}

// Moves the centre to the origin, rotates the offset, then moves back: half a turn about the up
// axis takes (2, 0, 0) around centre (1, 0, 0) to (0, 0, 0).
Vector3 TransformUtil::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
    return center + Quaternion::AngleAxis(angle, axis) * (position - center);
}

// Treats x, y, z as an origin and adds the dir offset after rotating it by the Euler angles; no
// scale is involved.
void TransformUtil::TransformRTPointXYZ(InOut<float> x, InOut<float> y, InOut<float> z, float eulerX, float eulerY,
                                        float eulerZ, float dirX, float dirY, float dirZ) {
    axes::Split(Vector3(x, y, z) + Quaternion::Euler(eulerX, eulerY, eulerZ) * Vector3(dirX, dirY, dirZ), x, y, z);
}

float TransformUtil::GeScaleTan(float scale, int times) {
    for (int step = 0; step < times && !std::isnan(scale); ++step) {
        const float next = (Mathf::Tan((9.0f * scale - 4.5f) * Mathf::PI / 18.0f) + 1.0f) * 0.5f;
        // Once a step reproduces its input, further steps would too, so the rest are skipped.
        if (next == scale)
            break;
        scale = next;
    }
    return scale;
}
