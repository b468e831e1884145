/*
 * Holds a clip's curves and events and keeps the length and revision in step with them. The
 * setters check their input before storing it, so a rejected value leaves the clip as it was, and
 * they finish by measuring again.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/internal/Pose.h"

void AnimationClip::set_curves(std::vector<ClipCurve> value) {
    // The result is dropped: the call is there to throw for a property that cannot be animated.
    for (const ClipCurve& curve : value)
        animation::Property::Of(curve);
    m_curves = std::move(value);
    ++m_revision;
    Measure();
}

void AnimationClip::set_events(std::vector<AnimationEvent> value) {
    for (const AnimationEvent& event : value) {
        // Written as a negation so that NaN, for which the comparison is false, is refused too.
        if (!(event.time >= 0.0f) || std::isinf(event.time))
            throw ArgumentError("the time of a clip event must be finite and not negative");
    }
    // Stable, so events at the same time stay in the order given.
    std::stable_sort(value.begin(), value.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    m_events = std::move(value);
    Measure();
}

void AnimationClip::SetCurve(const std::string& relativePath, Type type, const std::string& propertyName,
                             const Ref<AnimationCurve>& curve) {
    ClipCurve added{relativePath, type->name, propertyName, nullptr};
    animation::Property::Of(added);
    std::erase_if(m_curves, [&](const ClipCurve& old) {
        return old.path == added.path && old.type == added.type && old.property == added.property;
    });
    if (curve) {
        added.curve = New<AnimationCurve>(curve->keys());
        m_curves.push_back(std::move(added));
    }
    ++m_revision;
    Measure();
}

void AnimationClip::AddEvent(const AnimationEvent& event) {
    std::vector<AnimationEvent> events = m_events;
    events.push_back(event);
    set_events(std::move(events));
}

void AnimationClip::SampleAnimation(SceneObject& target, float time) {
    animation::Pose(*this, target).Apply(time);
}

void AnimationClip::Measure() {
    // Relies on the sorted events. With events at 0.5 and 2 and a last key at 1.5, the length is
    // 2.
    m_length = m_events.empty() ? 0.0f : m_events.back().time;
    for (const ClipCurve& curve : m_curves) {
        if (curve.curve && curve.curve->length() > 0)
            m_length = std::max(m_length, curve.curve->keys().back().time);
    }
}
