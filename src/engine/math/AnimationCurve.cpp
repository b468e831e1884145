/*
 * Evaluates a curve through keys sorted by time and edits those keys. Evaluate first wraps a time
 * outside the keys, then finds the two keys around it and blends them as a Bezier segment. The
 * searches in Evaluate and AddKey rely on the sorted order, which set_keys establishes and the
 * editing methods preserve.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

#include "engine/math/Components.h"
#include "engine/math/Mathf.h"

namespace {

constexpr float Third = 1.0f / 3.0f;

bool IsWeighted(const Keyframe& key, WeightedMode side) {
    return key.weightedMode == side || key.weightedMode == WeightedMode::Both;
}

// Summed as offsets from p0, so four equal points give exactly that value for any u.
float Bezier(float p0, float p1, float p2, float p3, float u) {
    const float v = 1.0f - u;
    return p0 + 3.0f * v * v * u * (p1 - p0) + 3.0f * v * u * u * (p2 - p0) + u * u * u * (p3 - p0);
}

/// Where a weighted segment reaches a fraction of its duration. With weights in [0, 1] time never runs backward,
/// so bisection finds it.
float ParameterAt(float fraction, float outWeight, float inWeight) {
    float low = 0.0f;
    // Runs 24 halvings, down to a step of about 6e-8, near the precision of a float below 1.
    for (float step = 0.5f; step > 3e-8f; step /= 2.0f) {
        if (Bezier(0.0f, outWeight, 1.0f - inWeight, 1.0f, low + step) <= fraction)
            low += step;
    }
    return low;
}

/// A Hermite segment is the Bezier segment whose weights are both a third.
float Interpolate(const Keyframe& from, const Keyframe& to, float time) {
    const float duration = to.time - from.time;
    // An infinite tangent makes a step: the earlier value holds until the next key. An infinite
    // duration is caught here too, as the fraction below would be meaningless.
    if (std::isinf(from.outTangent) || std::isinf(to.inTangent) || std::isinf(duration))
        return from.value;
    const float outWeight = IsWeighted(from, WeightedMode::Out) ? Mathf::Clamp01(from.outWeight) : Third;
    const float inWeight = IsWeighted(to, WeightedMode::In) ? Mathf::Clamp01(to.inWeight) : Third;
    const float fraction = (time - from.time) / duration;
    // With both weights a third, time is linear in u and the search can be skipped. Keys (0, 0)
    // and (2, 4) with tangents of 2 then give u = 0.5 at time 1, and the value 2.
    const float u = outWeight == Third && inWeight == Third ? fraction : ParameterAt(fraction, outWeight, inWeight);
    return Bezier(from.value, from.value + from.outTangent * duration * outWeight,
                  to.value - to.inTangent * duration * inWeight, to.value, u);
}

float Wrap(float time, float start, float end, WrapMode mode) {
    if (mode == WrapMode::Loop)
        return start + Mathf::Repeat(time - start, end - start);
    return mode == WrapMode::PingPong ? start + Mathf::PingPong(time - start, end - start) : time;
}

// The zero for equal times avoids a division by zero, and SmoothTangents relies on it when a key
// stands in for its own missing neighbour.
float Slope(const Keyframe& from, const Keyframe& to) {
    return from.time == to.time ? 0.0f : (to.value - from.value) / (to.time - from.time);
}

// Equal times collapse to the start key alone, so the end value is dropped.
Ref<AnimationCurve> Between(Keyframe start, Keyframe end) {
    return New<AnimationCurve>(start.time == end.time ? std::vector{start} : std::vector{start, end});
}

} // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
    set_keys(std::move(keys));
}

Ref<AnimationCurve> AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Between({timeStart, value}, {timeEnd, value});
}

Ref<AnimationCurve> AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    Keyframe start(timeStart, valueStart);
    Keyframe end(timeEnd, valueEnd);
    // The tangents belong to the sides that face each other, so the earlier key has to be the
    // start before they are set; sorting later would leave them on the outer sides.
    if (timeEnd < timeStart)
        std::swap(start, end);
    start.outTangent = end.inTangent = Slope(start, end);
    return Between(start, end);
}

Ref<AnimationCurve> AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    return Between({timeStart, valueStart}, {timeEnd, valueEnd});
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    // NaN compares false with everything and would break the ordering that the sort and the
    // searches need.
    std::erase_if(keys, [](const Keyframe& key) { return std::isnan(key.time); });
    // Keys with equal times are kept here, and the stable sort leaves them in the order given: the
    // first ends the segment before, the last begins the one after, which makes a jump.
    std::ranges::stable_sort(keys, {}, &Keyframe::time);
    m_keys = std::move(keys);
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty())
        return 0.0f;
    const float start = m_keys.front().time;
    const float end = m_keys.back().time;
    // The end itself is wrapped too, so a looping curve gives its start value there. Keys that all
    // share one time have no span to wrap and skip this.
    if (start < end && (time < start || time >= end))
        time = Wrap(time, start, end, time < start ? m_preWrapMode : m_postWrapMode);
    // Catches times still before the first key, and NaN.
    if (!(time >= start))
        return m_keys.front().value;
    // The first key strictly later than the time, so the key before it exists and the segment's
    // duration is above zero.
    const auto next = std::ranges::upper_bound(m_keys, time, {}, &Keyframe::time);
    return next == m_keys.end() ? m_keys.back().value : Interpolate(next[-1], *next, time);
}

Keyframe AnimationCurve::GetKey(int index) const {
    RequireKey(index);
    return m_keys[index];
}

int AnimationCurve::AddKey(Keyframe key) {
    const auto place = std::ranges::lower_bound(m_keys, key.time, {}, &Keyframe::time);
    // Refuses NaN and a time already taken, before anything is inserted.
    if (std::isnan(key.time) || (place != m_keys.end() && place->time == key.time))
        return -1;
    const auto index = static_cast<int>(place - m_keys.begin());
    m_keys.insert(place, key);
    return index;
}

int AnimationCurve::AddKey(float time, float value) {
    const int index = AddKey({time, value});
    if (index >= 0) {
        // The new key changes the slopes on both sides, so its neighbours' tangents are recomputed
        // as well, replacing what they had.
        for (int i = std::max(index - 1, 0); i <= std::min(index + 1, length() - 1); ++i)
            SmoothTangents(i);
    }
    return index;
}

int AnimationCurve::MoveKey(int index, Keyframe key) {
    const float oldTime = GetKey(index).time;
    // Removed first so that the key does not collide with its own old time.
    RemoveKey(index);
    if (const int moved = AddKey(key); moved >= 0)
        return moved;
    // The new time was refused, so the key returns to its old place and time but keeps the new
    // value and tangents.
    key.time = oldTime;
    m_keys.insert(m_keys.begin() + index, key);
    return index;
}

void AnimationCurve::RemoveKey(int index) {
    RequireKey(index);
    m_keys.erase(m_keys.begin() + index);
}

void AnimationCurve::RequireKey(int index) const {
    math::CheckedIndex(index, length(), "curve key");
}

void AnimationCurve::SmoothTangents(int index) {
    Keyframe& key = m_keys[index];
    const Keyframe& before = m_keys[std::max(index - 1, 0)];
    const Keyframe& after = m_keys[std::min(index + 1, length() - 1)];
    const float slopes = Slope(before, key) + Slope(key, after);
    const bool isEnd = index == 0 || index == length() - 1;
    // An end key has one real slope, the other being 0, so the sum is used whole; an inner key
    // takes the average. For (0, 0), (1, 2), (3, 2) the middle tangent is (2 + 0) / 2 = 1.
    key.inTangent = key.outTangent = isEnd ? slopes : slopes / 2.0f;
}
