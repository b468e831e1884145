#pragma once

#include "engine/navigation/NavMeshAgent.h"

/// Moves an object along a path on the navigation mesh by a step a call, and comes to rest a follow distance before
/// the path's end. Where no path reaches the target it can cross straight over obstacles, with the owner's agent
/// switched off meanwhile. Each owner-moving call plans afresh from where the owner stands.
class NavMeshFollower : public RefCounted {
public:
    /// For scripts to pass to the constructor.
    static constexpr int DefaultPathCornerCount = 8;
    /// The corner buffer is not doubled past this.
    static inline int MaxPathCornerCount = 8192;

    /// The arrays hold `pathCornerCount` entries, and 2 at least.
    NavMeshFollower(const Ref<Transform>& transOwner, float followDistance, int areaMask, int pathCornerCount);

    PROPERTY Ref<Transform> transOwner() const;
    PROPERTY void set_transOwner(const Ref<Transform>& value);
    PROPERTY Array<Vector3> cachedPathCorners() const;
    /// 0 when there is no path.
    PROPERTY int cachedPathCornerCount() const;
    /// Entry i is the length of segment i.
    PROPERTY Array<float> cachedPathDistances() const;
    PROPERTY float cachedPathTotalDistance() const;
    PROPERTY int areaMask() const;
    PROPERTY void set_areaMask(int value);
    PROPERTY float followDistance() const;
    PROPERTY void set_followDistance(float value);
    /// The corners changed since the distances were measured.
    PROPERTY bool pathCornersDirty() const;
    PROPERTY Ref<NavMeshAgent> navMeshAgent() const;
    PROPERTY void set_navMeshAgent(const Ref<NavMeshAgent>& value);
    /// False keeps the agent switched off.
    PROPERTY bool navMeshAgentValid() const;
    PROPERTY void set_navMeshAgentValid(bool value);

    /// Switches the agent only while it is valid and in the other state.
    void ExchangeNavMeshAgentEnable(bool enabled);

    /// Plans and caches a path; true when there is one to follow.
    bool SampleTargetPositionPath(Vector3 source, Vector3 target, bool crossOnObstacle);
    bool SampleTargetXYZPath(float sx, float sy, float sz, float x, float y, float z, bool crossOnObstacle);
    /// From the owner.
    bool SampleTargetPath(Transform& target, bool crossOnObstacle);

    /// Measures the segments again when the corners changed or when forced, and moves the cursor back to the start.
    void CalculatePathDistances(bool force);
    /// Advances along the cached path by up to `maxDistanceDelta`; false and zeros without a path.
    bool MoveTowardsPath(float maxDistanceDelta, Out<float> wx, Out<float> wy, Out<float> wz);

    /// A path from the owner to the target, one step, and the owner is put at the new point.
    bool SampleOwnerTargetPositionMoveTowards(Vector3 target, float maxDistanceDelta, bool crossOnObstacle,
                                              Out<float> wx, Out<float> wy, Out<float> wz);
    bool SampleTargetXYZMoveTowards(float tx, float ty, float tz, float maxDistanceDelta, bool crossOnObstacle,
                                    Out<float> wx, Out<float> wy, Out<float> wz);
    bool SampleTargetMoveTowards(Transform& target, float maxDistanceDelta, bool crossOnObstacle, Out<float> wx,
                                 Out<float> wy, Out<float> wz);
    /// The same from the given point, which is moved in place of the owner.
    bool SampleSourceTargetXYZMoveTowards(InOut<float> wx, InOut<float> wy, InOut<float> wz, float tx, float ty,
                                          float tz, float maxDistanceDelta, bool crossOnObstacle);

    /// Draws the cached path with debug lines: a unit cube at the first corner, lines between corners, and a small
    /// cube at each.
    void DrawGizmos();

private:
    Vector3 PointAtCursor() const;

    Ref<Transform> _transOwner;
    // Two entries even when a patch skips the constructor: an empty buffer would double to nothing for ever.
    Array<Vector3> _cachedPathCorners = Array<Vector3>::OfLength(2);
    int _cachedPathCornerCount = 0;
    Array<float> _cachedPathDistances = Array<float>::OfLength(2);
    float _cachedPathTotalDistance = 0.0f;
    int _cachedCurMoveIndex = 0;
    float _cachedCurMoveIndexScale = 0.0f;
    int _areaMask = NavMesh::AllAreas;
    float _followDistance = 0.0f;
    bool _pathCornersDirty = false;
    Ref<NavMeshAgent> _navMeshAgent;
    bool _navMeshAgentValid = true;
    Ref<NavMeshPath> _navMeshPath = New<NavMeshPath>();
};
