/*
 * Walks an object along the corners of a planned path and keeps its position on the navigation
 * mesh. `SetDestination` fills `m_path`, and `Update` then spends each frame's travel on the
 * corners from `m_next` onwards. `Move` and `Update` look up the agent's polygon afresh through
 * `World::Nearest`, so no polygon is kept between frames. Enabling, disabling, warping and a new
 * destination all go through `ResetPath`, which keeps `m_path` and `m_next` in step.
 */
#include "engine/navigation/NavMeshAgent.h"

#include "engine/navigation/internal/World.h"
#include "engine/scene/Time.h"

using navigation::World;

namespace {

const Vector3 kSnap{NavMesh::SnapDistance, NavMesh::SnapHeight, NavMesh::SnapDistance};
// A move of 0.6 m takes 3 steps of 0.2 m. Above 100 m the cap of 400 steps holds, and the steps
// grow longer instead.
constexpr float kMoveStep = 0.25f;
constexpr float kMaxMoveSteps = 400.0f;

} // namespace

Vector3 NavMeshAgent::destination() const {
    return hasPath() ? m_path->m_corners.back() : transform().position();
}

Ref<NavMeshPath> NavMeshAgent::path() const {
    Ref<NavMeshPath> copy = New<NavMeshPath>();
    copy->m_corners = m_path->m_corners;
    copy->m_status = m_path->m_status;
    return copy;
}

bool NavMeshAgent::isOnNavMesh() const {
    return World::Get().Nearest(transform().position(), kSnap, navigation::FilterOf(areaMask)).has_value();
}

// Measures to the next corner, then adds the legs after it: from (0,0,0) with (3,0,4) and (3,0,10)
// still ahead it is 5 + 6 = 11.
float NavMeshAgent::remainingDistance() const {
    const std::vector<Vector3>& corners = m_path->m_corners;
    if (m_next >= corners.size())
        return 0.0f;
    float distance = (corners[m_next] - transform().position()).magnitude();
    for (size_t corner = m_next + 1; corner < corners.size(); ++corner)
        distance += (corners[corner] - corners[corner - 1]).magnitude();
    return distance;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    ResetPath();
    if (!isActiveAndEnabled())
        return false;
    const bool found = NavMesh::CalculatePath(transform().position(), target, areaMask, *m_path);
    // Corner 0 is where the path starts, so walking begins towards corner 1.
    m_next = 1;
    return found;
}

void NavMeshAgent::Move(Vector3 offset) {
    if (!isActiveAndEnabled())
        return;
    World& world = World::Get();
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    const auto from = world.Nearest(transform().position(), kSnap, filter);
    const float length = offset.magnitude();
    // The negated comparison also turns away a length that is not a number, and a length above
    // zero makes `steps` at least 1 for the division below.
    if (!from || !(length > 0.0f) || !std::isfinite(length))
        return;
    // A move over the surface finds its way round a wall within the distance, so it goes in short steps that
    // slide along walls instead.
    const int steps = static_cast<int>(std::min(std::ceil(length / kMoveStep), kMaxMoveSteps));
    navigation::Location at = *from;
    const Vector3 step = offset * (1.0f / float(steps));
    for (int taken = 0; taken < steps; ++taken)
        at = world.MoveAlong(at, at.point + step, filter);
    transform().set_position(at.point);
}

bool NavMeshAgent::Warp(Vector3 newPosition) {
    // The old path goes first, so it is dropped even when no polygon is found.
    ResetPath();
    const auto found = World::Get().Nearest(newPosition, kSnap, navigation::FilterOf(areaMask));
    if (!found)
        return false;
    transform().set_position(found->point);
    return true;
}

bool NavMeshAgent::Raycast(Vector3 targetPosition, Out<NavMeshHit> hit) {
    return NavMesh::Raycast(transform().position(), targetPosition, hit, areaMask);
}

bool NavMeshAgent::CalculatePath(Vector3 targetPosition, NavMeshPath& path) {
    if (!isActiveAndEnabled()) {
        // Otherwise the caller's path would still hold the result of an earlier query.
        path.ClearCorners();
        return false;
    }
    return NavMesh::CalculatePath(transform().position(), targetPosition, areaMask, path);
}

void NavMeshAgent::ResetPath() {
    m_path->ClearCorners();
    m_next = 1;
}

void NavMeshAgent::OnEnable() {
    ResetPath();
}

void NavMeshAgent::OnDisable() {
    ResetPath();
}

void NavMeshAgent::Update() {
    const std::vector<Vector3>& corners = m_path->m_corners;
    float travel = speed * Time::deltaTime();
    if (m_next >= corners.size() || !(travel > 0.0f) || !std::isfinite(travel))
        return;
    // Ends the walk `stoppingDistance` short: with 1.2 m left and a stopping distance of 1 m, at
    // most 0.2 m is walked.
    travel = std::min(travel, remainingDistance() - stoppingDistance);
    if (!(travel > 0.0f))
        return;
    World& world = World::Get();
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    const auto from = world.Nearest(transform().position(), kSnap, filter);
    if (!from)
        return;
    navigation::Location at = *from;
    Vector3 heading;
    // Each corner is passed at most once a step.
    while (travel > 0.0f && m_next < corners.size()) {
        const Vector3 toward = corners[m_next] - at.point;
        const float distance = toward.magnitude();
        if (distance > 0.0f)
            heading = toward;
        // The target lies within this leg, so only the matching share of it is walked. `distance`
        // is above zero here because `travel` is.
        if (distance > travel) {
            at = world.MoveAlong(at, at.point + toward * (travel / distance), filter);
            break;
        }
        at = world.MoveAlong(at, corners[m_next], filter);
        travel -= distance;
        ++m_next;
    }
    transform().set_position(at.point);
    // The object turns about the vertical only; a leg straight up or down leaves no heading and no
    // turn.
    heading.y = 0.0f;
    if (updateRotation && heading.sqrMagnitude() > 0.0f)
        transform().set_forward(heading);
}
