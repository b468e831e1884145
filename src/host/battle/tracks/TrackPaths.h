#pragma once

#include "host/battle/tracks/TrackObject.h"

/// The air raid: it climbs over the target toward a far point beyond it and ends past the top of its arc, rolling
/// the ball's first child as it goes.
class TrackFlying : public TrackObject {
public:
    float m_high = 0.0f;
    float m_RotCoe = 0.0f;
    READONLY float m_lastHigh = 0.0f;
    READONLY float m_y = 0.0f;
    Ref<Transform> m_rotTrans;
    Vector3 m_rotAxis{0.0f, 0.0f, -1.0f};
    /// Degrees a step, scaled by the progress, and its change a second.
    float m_rotSpeed = 6.0f;
    float m_rotCgSpeed = 4.0f;
    Vector3 UPDir = Vector3::up;

    /// Throws `StateError` for a ball without a child.
    void DoActive(float dura) override;
    bool OnUpdate(float dt) override;
    void OnEnd() override;
    /// Destroys the far point and the start object.
    void OnRelease() override;
};

/// Runs along the ocean's surface toward the target. Without an ocean it leaves at once, without a callback.
class TrackDiving : public TrackObject {
public:
    /// Keeps the ball's own layer.
    void ChangeLayer(int layer) override;
    void DoActive(float dura) override;
    bool OnUpdate(float dt) override;
    void OnEnd() override;
};

/// Straight toward the target.
class TrackLine : public TrackObject {
public:
    bool OnUpdate(float dt) override;
};
