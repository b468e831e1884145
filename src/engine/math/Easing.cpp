#include "engine/math/Easing.h"

#include "engine/math/Mathf.h"

namespace {

/// In the order of `Ease`, where each family has the three directions in turn.
enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };
enum class Direction { In, Out, InOut };

struct Shape {
    Family family;
    float overshootOrAmplitude;
    /// As a fraction of the time that the shape spans.
    float period;
};

float BounceOut(float t) {
    // Four arcs of one parabola, each with a quarter of the height of the one before.
    const float x = t * 2.75f;
    const auto arc = [x](float middle, float height) { return (x - middle) * (x - middle) + 1.0f - height; };
    if (x < 1.0f)
        return x * x;
    if (x < 2.0f)
        return arc(1.5f, 0.25f);
    return x < 2.5f ? arc(2.25f, 0.0625f) : arc(2.625f, 0.015625f);
}

float Growth(float t) {
    return Mathf::Pow(2.0f, 10.0f * (t - 1.0f));
}

float ElasticIn(float t, float amplitude, float period) {
    amplitude = Mathf::Max(amplitude, 1.0f);
    return -amplitude * Growth(t) * Mathf::Sin((t - 1.0f) * 2.0f * Mathf::PI / period - Mathf::Asin(1.0f / amplitude));
}

/// The other two directions are mirror images of this one.
float EaseIn(const Shape& shape, float t) {
    switch (shape.family) {
    case Family::Sine:
        return 1.0f - Mathf::Cos(t * Mathf::PI / 2.0f);
    case Family::Quad:
        return t * t;
    case Family::Cubic:
        return t * t * t;
    case Family::Quart:
        return t * t * t * t;
    case Family::Quint:
        return t * t * t * t * t;
    case Family::Expo:
        return Growth(t);
    case Family::Circ:
        return 1.0f - Mathf::Sqrt(1.0f - t * t);
    case Family::Elastic:
        return ElasticIn(t, shape.overshootOrAmplitude, shape.period);
    case Family::Back:
        return t * t * ((shape.overshootOrAmplitude + 1.0f) * t - shape.overshootOrAmplitude);
    case Family::Bounce:
        return 1.0f - BounceOut(1.0f - t);
    }
    return t;
}

} // namespace

float Easing::Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude, float period) {
    if (!(time < duration))
        return 1.0f;
    if (time <= 0.0f)
        return 0.0f;
    const float t = time / duration;
    if (ease == Ease::Linear)
        return t;
    if (ease < Ease::InSine || ease > Ease::InOutBounce)
        ease = Ease::OutQuad;

    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    const auto direction = static_cast<Direction>(index % 3);
    const float defaultPeriod = direction == Direction::InOut ? 0.45f : 0.3f;
    const Shape shape{static_cast<Family>(index / 3),
                      // Each half covers half the distance, so it needs more to overshoot as far.
                      ease == Ease::InOutBack ? overshootOrAmplitude * 1.525f : overshootOrAmplitude,
                      period == 0.0f ? defaultPeriod : period / duration};
    if (direction == Direction::In)
        return EaseIn(shape, t);
    if (direction == Direction::Out)
        return 1.0f - EaseIn(shape, 1.0f - t);
    return t < 0.5f ? EaseIn(shape, 2.0f * t) / 2.0f : 1.0f - EaseIn(shape, 2.0f - 2.0f * t) / 2.0f;
}
