#pragma once

#include <vector>

#include "core/Ref.h"
#include "engine/math/Keyframe.h"
#include "engine/math/WrapMode.h"

/// A value over time: cubic Hermite between keys, Bezier where they are weighted. Keys are kept sorted by time.
/// A key index outside the curve throws `RangeError`.
class AnimationCurve : public RefCounted {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);

    static Ref<AnimationCurve> Constant(float timeStart, float timeEnd, float value);
    static Ref<AnimationCurve> Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static Ref<AnimationCurve> EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    SERIALIZED PROPERTY const std::vector<Keyframe>& keys() const { return m_keys; }
    /// Keys with equal times keep their order; those whose time is NaN are dropped.
    PROPERTY void set_keys(std::vector<Keyframe> keys);
    SERIALIZED PROPERTY WrapMode preWrapMode() const { return m_preWrapMode; }
    PROPERTY void set_preWrapMode(WrapMode mode) { m_preWrapMode = mode; }
    SERIALIZED PROPERTY WrapMode postWrapMode() const { return m_postWrapMode; }
    PROPERTY void set_postWrapMode(WrapMode mode) { m_postWrapMode = mode; }
    /// The number of keys.
    PROPERTY int length() const { return static_cast<int>(m_keys.size()); }

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    Keyframe GetKey(int index) const;
    /// The new key's index, or -1 when its time is taken or NaN.
    int AddKey(Keyframe key);
    /// Also smooths the tangents of the new key and its neighbours.
    int AddKey(float time, float value);
    /// Replaces a key and gives its new index. It keeps its old time when the new one is taken or NaN.
    int MoveKey(int index, Keyframe key);
    void RemoveKey(int index);

private:
    void RequireKey(int index) const;
    void SmoothTangents(int index);

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::ClampForever;
    WrapMode m_postWrapMode = WrapMode::ClampForever;
};
