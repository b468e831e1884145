#pragma once

#include <cmath>
#include <limits>

#include "core/Markers.h"
#include "core/Number.h"

/// Scalar maths in 32-bit floats. Operations named "Angle" take degrees; trigonometry takes radians.
class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 57.29578f;
    /// The smallest positive float.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -Infinity;

    static float Abs(float value) { return std::fabs(value); }
    static float Sqrt(float value) { return std::sqrt(value); }
    static float Pow(float base, float exponent) { return std::pow(base, exponent); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float value) { return std::asin(value); }
    static float Acos(float value) { return std::acos(value); }
    static float Atan(float value) { return std::atan(value); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// The lower limit is tested first, so the limits may cross. NaN stays NaN.
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : value > max ? max : value;
    }
    static constexpr int Clamp(int value, int min, int max) { return value < min ? min : value > max ? max : value; }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
    /// 1 for zero.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }
    /// Within a millionth of the larger magnitude.
    static bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    static float Floor(float value) { return std::floor(value); }
    static float Ceil(float value) { return std::ceil(value); }
    /// Halves go to the even number.
    static float Round(float value) { return number::RoundHalfEven(value); }
    /// The conversions to an integer saturate, and give 0 for NaN.
    static int RoundToInt(float value) { return number::SaturateCast<int>(Round(value)); }
    static int FloorToInt(float value) { return number::SaturateCast<int>(Floor(value)); }
    static int CeilToInt(float value) { return number::SaturateCast<int>(Ceil(value)); }

    static constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// In [0, 1]; 0 when the ends are equal.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    /// The shortest turn, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    /// One step of a critically damped spring that takes about `smoothTime` seconds and never overshoots.
    static float SmoothDamp(float current, float target, InOut<float> velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, InOut<float> velocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    /// Wraps into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) { return length - Abs(Repeat(t, length * 2.0f) - length); }

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    /// 0 for a value below 1; at most 2^30.
    static int NextPowerOfTwo(int value);
    /// The larger one when two are equally close.
    static int ClosestPowerOfTwo(int value);

    /// The sRGB transfer function and its inverse.
    static float GammaToLinearSpace(float value);
    static float LinearToGammaSpace(float value);

    /// Smooth noise in [0, 1], which is 0.5 at whole coordinates.
    static float PerlinNoise(float x, float y);
};
