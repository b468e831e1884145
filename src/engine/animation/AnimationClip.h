#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Transform.h"

/// A message that a playing clip sends to the behaviours of the animated object, with the text as its argument.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
};

/// The curve of one number of a component.
struct ClipCurve {
    /// From the animated object, as `Transform::Find` takes it; empty for the object itself.
    std::string path;
    /// The component's class as scripts name it, for example "Engine.Transform".
    std::string type;
    /// "localPosition.x" and the like for a transform; for another component a serialized number or flag, or a part
    /// of a serialized vector or colour, such as "color.a".
    std::string property;
    Ref<AnimationCurve> curve;
};

/// Curves that move an object and its descendants, and events along them. Times are in seconds.
class AnimationClip : public DataAsset {
public:
    /// `Loop` and `PingPong` repeat; `ClampForever` keeps playing at the end; the others stop there.
    WrapMode wrapMode = WrapMode::Default;

    SERIALIZED PROPERTY const std::vector<ClipCurve>& curves() const { return m_curves; }
    PROPERTY void set_curves(std::vector<ClipCurve> value);
    /// Kept sorted by time.
    SERIALIZED PROPERTY const std::vector<AnimationEvent>& events() const { return m_events; }
    PROPERTY void set_events(std::vector<AnimationEvent> value);
    /// The time of the last key or event.
    PROPERTY float length() const { return m_length; }
    PROPERTY bool isLooping() const { return wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong; }

    /// Adds or replaces a curve, of which the clip keeps a copy; an absent one removes it. Throws `ArgumentError`
    /// for a property that cannot be animated.
    void SetCurve(const std::string& relativePath, Type type, const std::string& propertyName,
                  const Ref<AnimationCurve>& curve);
    void AddEvent(const AnimationEvent& event);

    /// Puts the object into the pose at `time`, without wrapping it and without events.
    void SampleAnimation(SceneObject& target, float time);

    /// Changes with the curves.
    NATIVE_ONLY int revision() const { return m_revision; }

private:
    void Measure();

    std::vector<ClipCurve> m_curves;
    std::vector<AnimationEvent> m_events;
    float m_length = 0.0f;
    int m_revision = 0;
};
