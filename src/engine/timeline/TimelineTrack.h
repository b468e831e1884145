#pragma once

#include "core/Collections.h"
#include "engine/timeline/TimelineClip.h"
#include "engine/timeline/TimelineMarker.h"

class TimelineDirector;

namespace timeline {

/// The elements of a list, which a script may have set to nil. Valid until the list changes.
template <class T>
const std::vector<T>& ItemsOf(const List<T>& list) {
    static const std::vector<T> none;
    return list ? list.items() : none;
}

} // namespace timeline

/// One line of a timeline: clips of the kinds that it takes, markers, and the object that a director binds to it.
class TimelineTrack : public Object {
public:
    List<Ref<TimelineClip>> clips;
    List<Ref<TimelineMarker>> markers;
    /// A muted track drives nothing, but its markers are still reported.
    bool muted = false;

    /// What the track drives; absent when it takes any object.
    PROPERTY virtual Type outputTargetType() const { return nullptr; }
    /// Seconds to the end of its last clip or marker.
    PROPERTY double duration() const;

    /// Whether its clips may hold an asset of `kind`.
    virtual bool Accepts(Type kind) const;
    /// Appends a clip after the others, holding a new asset of `kind`, a second long or as long as the asset.
    /// Throws `ArgumentError` for a kind that the track does not take.
    Ref<TimelineClip> CreateClip(Type kind);
    /// The first clip with that display name.
    Ref<TimelineClip> FindClip(std::string_view displayName) const;

    /// Brings `target` to the track's state at `time`. `target` may be absent.
    NATIVE_ONLY virtual void Evaluate(const Ref<Object>& /*target*/, double /*time*/) {}
};

/// Keeps its bound scene object active during its clips and inactive between them.
class ActivationTrack : public TimelineTrack {
public:
    PROPERTY Type outputTargetType() const override;
    bool Accepts(Type kind) const override;
    NATIVE_ONLY void Evaluate(const Ref<Object>& target, double time) override;
};

/// Poses its bound scene object by the animation of the clip under the time; between clips the pose stays.
class AnimationTrack : public TimelineTrack {
public:
    PROPERTY Type outputTargetType() const override;
    bool Accepts(Type kind) const override;
    NATIVE_ONLY void Evaluate(const Ref<Object>& target, double time) override;
};

/// Holds markers only; its bound scene object receives their signals.
class SignalTrack : public TimelineTrack {
public:
    PROPERTY Type outputTargetType() const override;
    bool Accepts(Type /*kind*/) const override { return false; }
};

/// The scene object that a binding stands for: the object itself, or a component's object. Absent otherwise.
Ref<SceneObject> BoundSceneObject(const Ref<Object>& binding);
