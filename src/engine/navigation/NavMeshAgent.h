#pragma once

#include "engine/navigation/NavMesh.h"
#include "engine/scene/Behaviour.h"

/// Keeps its object on the navigation mesh and walks it along a path to its destination at `speed`, in scaled
/// time. A disabled agent neither walks nor moves, and has no path.
class NavMeshAgent : public Behaviour {
public:
    /// Metres a second.
    float speed = 3.5f;
    /// It stops walking this far from the end of its path, in metres.
    float stoppingDistance = 0.0f;
    /// The areas it may cross.
    int areaMask = NavMesh::AllAreas;
    /// Turns the object along its way.
    bool updateRotation = true;

    /// The end of the current path; where the agent stands when it has none.
    PROPERTY Vector3 destination() const;
    PROPERTY void set_destination(Vector3 value) { SetDestination(value); }
    /// A copy of the current path.
    PROPERTY Ref<NavMeshPath> path() const;
    PROPERTY bool hasPath() const { return !m_path->m_corners.empty(); }
    PROPERTY bool isOnNavMesh() const;
    /// Along the path, in metres; 0 without one.
    PROPERTY float remainingDistance() const;

    /// Plans a path to the target and starts walking it. False when there is none, or the agent is off the mesh
    /// or disabled.
    bool SetDestination(Vector3 target);
    /// Moves by the offset along the surface, as far as edges let it; the path stays.
    void Move(Vector3 offset);
    /// Puts the agent on the mesh at the point nearest to `newPosition`, and drops its path. False when no polygon
    /// is near.
    bool Warp(Vector3 newPosition);
    /// As `NavMesh.Raycast`, from where the agent stands, with its areas.
    bool Raycast(Vector3 targetPosition, Out<NavMeshHit> hit);
    /// As `NavMesh.CalculatePath`, from where the agent stands, with its areas; its own path stays.
    bool CalculatePath(Vector3 targetPosition, NavMeshPath& path);
    void ResetPath();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<NavMeshPath> m_path = New<NavMeshPath>();
    /// The corner it walks towards.
    size_t m_next = 1;
};
