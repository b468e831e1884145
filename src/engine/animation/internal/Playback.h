#pragma once

#include <memory>

#include "engine/animation/internal/Pose.h"

namespace animation {

/// One clip playing on one object.
class Playback {
public:
    Playback(const Ref<AnimationClip>& clip, SceneObject& root) : clip(clip), m_root(&root) {}

    /// An absent clip lasts a second.
    float length() const { return clip ? clip->length() : 1.0f; }
    /// Seconds since the start, which go on counting beyond the clip's end.
    double time() const { return m_time; }
    void Seek(double time);

    /// Moves on, or back, shows the pose, and then sends the events that it passed.
    void Advance(float seconds);

    const Ref<AnimationClip> clip;

private:
    void ShowPose();
    std::vector<AnimationEvent> EventsPassed(double from, bool includeFrom) const;

    Ref<SceneObject> m_root;
    /// Shared, because setting a field can run a script that replaces it.
    std::shared_ptr<const Pose> m_pose;
    int m_revision = 0;
    double m_time = 0.0;
    /// Whether events at exactly `m_time` are still to be sent.
    bool m_fresh = true;
};

} // namespace animation
