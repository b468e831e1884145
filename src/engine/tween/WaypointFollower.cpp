/*
 * Spends each step's travel along the way points and writes the transform's position once, at the
 * end, while `m_next` carries the progress from step to step.
 */
#include "engine/tween/WaypointFollower.h"

#include "engine/scene/Time.h"

void WaypointFollower::StartMove() {
    m_next = 0;
}

void WaypointFollower::ChangeSpeed(float value) {
    speed = value;
}

void WaypointFollower::Update() {
    const std::vector<Vector3>& points = waypoints.items();
    float travel = speed * Time::deltaTime();
    if (!(travel > 0.0f) || !std::isfinite(travel))
        return;
    Vector3 position = transform().position();
    // A loop visits each point at most once a step, so a step never spins.
    for (size_t visited = 0; travel > 0.0f && visited <= points.size(); ++visited) {
        if (static_cast<size_t>(m_next) >= points.size()) {
            if (!loop || points.empty())
                break;
            m_next = 0;
        }
        const Vector3 toward = points[m_next] - position;
        const float distance = toward.magnitude();
        if (faceForward && distance > 0.0f)
            transform().set_forward(toward);
        if (distance > travel) {
            position += toward * (travel / distance);
            break;
        }
        // The point is reached, and what is left of the travel goes on toward the next one: with 5
        // to travel and the point 2 away, 3 remain. A point at exactly the travel distance counts
        // as reached too.
        position = points[m_next];
        travel -= distance;
        ++m_next;
    }
    transform().set_position(position);
}
