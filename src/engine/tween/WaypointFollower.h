#pragma once

#include "engine/scene/Behaviour.h"

/// Walks its object along straight way points in world space at `speed` metres a second of scaled time, from where
/// it stands, and starts again at the first when `loop` is set.
class WaypointFollower : public Behaviour {
public:
    List<Vector3> waypoints;
    /// Metres a second; 0 or less stands still.
    float speed = 5.0f;
    bool loop = false;
    /// Turns the object along its way.
    bool faceForward = true;

    /// The way point it walks toward; the count of way points once it has arrived.
    PROPERTY int currentPoint() const { return m_next; }
    /// Walks again from the first way point.
    void StartMove();
    /// Takes effect at the next step.
    void ChangeSpeed(float value);

protected:
    void Update() override;

private:
    int m_next = 0;
};
