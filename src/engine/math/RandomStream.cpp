#include "engine/math/RandomStream.h"

namespace math {

/// SplitMix64. The standard distributions are not used because they differ between libraries.
uint32_t RandomStream::NextBits() {
    uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<uint32_t>((bits ^ bits >> 31) >> 32);
}

float RandomStream::Value() {
    return static_cast<float>(NextBits() >> 8) / 0xFFFFFF;
}

int RandomStream::Range(int min, int max) {
    const int64_t span = int64_t{max} - min;
    const auto steps = static_cast<int64_t>(NextBits() * static_cast<uint64_t>(span < 0 ? -span : span) >> 32);
    return static_cast<int>(span < 0 ? min - steps : min + steps);
}

float RandomStream::Range(float min, float max) {
    // In doubles, so that the span cannot overflow and rounding cannot leave the range.
    const double t = Value();
    return static_cast<float>(min * (1.0 - t) + max * t);
}

// Points are found by rejection, which needs no trigonometry and so gives the same bits everywhere.

Vector2 RandomStream::InsideUnitCircle() {
    while (true) {
        const Vector2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.sqrMagnitude() <= 1.0f)
            return point;
    }
}

Vector3 RandomStream::InsideUnitSphere() {
    while (true) {
        const Vector3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (point.sqrMagnitude() <= 1.0f)
            return point;
    }
}

Vector3 RandomStream::OnUnitSphere() {
    while (true) {
        if (const Vector3 point = InsideUnitSphere(); point.sqrMagnitude() > 1e-4f)
            return point.normalized();
    }
}

} // namespace math
