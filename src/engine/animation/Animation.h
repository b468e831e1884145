#pragma once

#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Behaviour.h"

namespace animation {
class Playback;
}

/// Plays one of its clips at a time, by name and in scaled time. `Animator` is the one with states.
class Animation : public Behaviour {
public:
    Animation();
    ~Animation() override;

    /// The one that `Play` takes when it is given no name.
    Ref<AnimationClip> clip;
    /// The others, each under its own name.
    List<Ref<AnimationClip>> clips;
    /// Plays `clip` whenever the component is enabled.
    bool playAutomatically = true;
    float speed = 1.0f;

    PROPERTY bool isPlaying() const { return m_playback != nullptr; }
    /// Seconds since the playing clip began; 0 when none plays.
    PROPERTY float time() const;
    PROPERTY void set_time(float value);

    Ref<AnimationClip> GetClip(std::string_view name) const;
    /// False when there is no such clip. A clip that is already playing goes on.
    bool Play(std::string_view name = "");
    bool IsPlaying(std::string_view name) const;
    void Stop();
    void Rewind() { set_time(0.0f); }
    /// Shows the pose of the playing clip at `time` now, without events.
    void Sample();

    NATIVE_ONLY void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<animation::Playback> m_playback;
};
