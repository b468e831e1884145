#pragma once

#include "core/Delegate.h"
#include "engine/camerapath/SplinePath.h"
#include "engine/scene/Behaviour.h"

/// Carries an object along the path on its own object, in scaled time: once, or round and round on a looping path.
class SplineAnimator : public Behaviour {
public:
    Ref<Transform> animationObject;
    /// What the object looks at; without one it looks along the path.
    Ref<Transform> orientationTarget;
    bool playOnStart = true;
    float minimumSpeed = 0.01f;
    /// Raised by `Pause`.
    Delegate<void()> onPause;

    /// Throws `StateError` when the object has none.
    PROPERTY SplinePath& path() const;
    /// The share of the path's length, and what it was before the last step.
    PROPERTY float percentage() const { return m_percentage; }
    PROPERTY float lastPercentage() const { return m_lastPercentage; }
    PROPERTY bool isPlaying() const { return m_playing; }
    /// Units of length a second, at least `minimumSpeed`. The path's speed list, where it has one, overrides it.
    SERIALIZED PROPERTY float pathSpeed() const { return m_pathSpeed; }
    PROPERTY void set_pathSpeed(float value) { m_pathSpeed = value > minimumSpeed ? value : minimumSpeed; }
    /// Seconds for the whole path at the speed of the last step, and the part of them that has passed.
    PROPERTY float pathTime() const { return m_pathTime; }
    PROPERTY float animationTime() const { return m_pathTime * m_percentage; }

    /// Goes on from where it is, or from the start once it has reached the end.
    virtual void Play();
    /// Raises `onPause`.
    void Pause();
    /// Also goes back to the start.
    void Stop();
    void Seek(float percentage);
    /// The rotation that an object has at that share of the length.
    Quaternion GetOrientation(float percentage) const;

protected:
    void Start() override;
    void Update() override;

    float m_percentage = 0.0f;
    float m_lastPercentage = 0.0f;
    float m_pathTime = 0.0f;
    bool m_playing = false;

private:
    void Place() const;

    float m_pathSpeed = 10.0f;
};
