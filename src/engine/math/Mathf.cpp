/*
 * Implements the scalar helpers that need more than a line: angles, damping, powers of two, sRGB
 * curves and noise. The angle versions reduce to the plain ones by replacing the target with
 * `current` plus the shortest turn. Their results are therefore not wrapped into one full circle.
 * The noise blends slopes hashed from the four surrounding lattice points.
 */
#include "engine/math/Mathf.h"

#include <bit>

#include "engine/math/Vector3.h"

namespace {

// Its first and second derivatives are zero at 0 and 1, so neighbouring noise cells join smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

/// The height, at an offset from a lattice point, of that point's pseudo-random diagonal slope.
float LatticeSlope(uint32_t x, uint32_t y, float offsetX, float offsetY) {
    uint32_t hash = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    hash = (hash ^ hash >> 12) * 0x297A2D39u;
    // The top two bits pick the signs, which gives four diagonal directions.
    return (hash >> 31 ? offsetX : -offsetX) + (hash >> 30 & 1 ? offsetY : -offsetY);
}

} // namespace

float Mathf::DeltaAngle(float current, float target) {
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    const float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    return Abs(target - current) <= maxDelta ? target : current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Going from 350 towards 10 by at most 15 gives 365, not 5.
    return Abs(delta) < maxDelta ? target : MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    const float weight = t * t * (3.0f - 2.0f * t);
    return to * weight + from * (1.0f - weight);
}

float Mathf::SmoothDamp(float current, float target, InOut<float> velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Runs the vector version along x alone, then hands the new speed back through `velocity` for
    // the next step.
    Vector3 speed(velocity, 0, 0);
    const Vector3 next = Vector3::SmoothDamp({current, 0, 0}, {target, 0, 0}, speed, smoothTime, maxSpeed, deltaTime);
    velocity = speed.x;
    return next.x;
}

float Mathf::SmoothDampAngle(float current, float target, InOut<float> velocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    return SmoothDamp(current, current + DeltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::NextPowerOfTwo(int value) {
    // The cap keeps the result within an int, since the next power after 2^30 is 2^31.
    return value < 1 ? 0 : static_cast<int>(std::bit_ceil(static_cast<unsigned>(Min(value, 1 << 30))));
}

int Mathf::ClosestPowerOfTwo(int value) {
    const int above = NextPowerOfTwo(value);
    const int below = above / 2;
    // 5 is nearer to 4 than to 8; 6 is equally far from both, and the strict comparison picks 8.
    return value > 0 && value - below < above - value ? below : above;
}

float Mathf::GammaToLinearSpace(float value) {
    return value <= 0.04045f ? value / 12.92f : static_cast<float>(std::pow((value + 0.055) / 1.055, 2.4));
}

float Mathf::LinearToGammaSpace(float value) {
    return value <= 0.0031308f ? value * 12.92f : static_cast<float>(1.055 * std::pow(value, 1 / 2.4) - 0.055);
}

float Mathf::PerlinNoise(float x, float y) {
    // Unsigned coordinates let negative cells hash too and make the `+ 1` below wrap instead of
    // overflowing.
    const auto column = static_cast<uint32_t>(FloorToInt(x));
    const auto row = static_cast<uint32_t>(FloorToInt(y));
    const float u = x - Floor(x);
    const float v = y - Floor(y);
    const float bottom = Lerp(LatticeSlope(column, row, u, v), LatticeSlope(column + 1, row, u - 1, v), Fade(u));
    const float top =
        Lerp(LatticeSlope(column, row + 1, u, v - 1), LatticeSlope(column + 1, row + 1, u - 1, v - 1), Fade(u));
    // At a lattice point its own offsets are zero and the fades ignore the other corners, which
    // leaves 0.5.
    return Clamp01(0.5f + 0.5f * Lerp(bottom, top, Fade(v)));
}
