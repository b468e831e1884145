#pragma once

#include "core/Collections.h"
#include "engine/navigation/NavMeshAgent.h"

/// The navigation mesh for scripts, with plain numbers in and out; path-corner buffers that grow on demand and that
/// the caller keeps and passes again; and measuring and sampling of paths by distance or by fraction.
class NavMeshUtil {
public:
    NavMeshUtil() = delete;

    /// The least share of a horizontal move that `MoveXYZCastXZ` keeps.
    static inline float MoveCastValueScale = 0.5f;
    /// The corners of a buffer made for a caller that has none.
    static inline int DefaultPathCornerLen = 8;
    /// A buffer this long is not doubled again.
    static inline int MaxPathCornerLen = 8192;

    static void SetDestinationXYZ(NavMeshAgent& agent, float x, float y, float z);
    /// The missing components come from the agent's current destination.
    static void SetDestinationXZ(NavMeshAgent& agent, float x, float z);
    static void SetDestinationXY(NavMeshAgent& agent, float x, float y);
    static void SetDestinationYZ(NavMeshAgent& agent, float y, float z);
    static void SetDestinationX(NavMeshAgent& agent, float x);
    static void SetDestinationY(NavMeshAgent& agent, float y);
    static void SetDestinationZ(NavMeshAgent& agent, float z);

    /// Gives where the agent stands afterwards.
    static void MoveXYZ(NavMeshAgent& agent, float x, float y, float z, Out<float> wx, Out<float> wy, Out<float> wz);
    /// A move that gets less than `MoveCastValueScale` of its horizontal length is taken back.
    static void MoveXYZCastXZ(NavMeshAgent& agent, float x, float y, float z, Out<float> wx, Out<float> wy,
                              Out<float> wz);
    static void WarpXYZ(NavMeshAgent& agent, float x, float y, float z);
    /// Whether the ray was blocked; the point and area mask where it ended either way.
    static bool AgentRaycastXYZ(NavMeshAgent& agent, float x, float y, float z, Out<float> hx, Out<float> hy,
                                Out<float> hz, Out<int> mask);

    /// Blocked: true with the point where it stopped and its area mask. Free: false with the start and mask 0.
    static bool RaycastXYZ(float sx, float sy, float sz, float tx, float ty, float tz, int areaMask, Out<float> hx,
                           Out<float> hy, Out<float> hz, Out<int> mask);
    /// The nearest point of the mesh within the distance; none: false with the point given and mask 0.
    static bool SamplePositionXYZ(float x, float y, float z, float maxDistance, int areaMask, Out<float> hx,
                                  Out<float> hy, Out<float> hz, Out<int> mask);
    /// Samples for each mask in turn and keeps the nearest hit; of equally near ones, the first.
    static bool SampleClosestPositionXYZ(float x, float y, float z, float maxDistance, const List<int>& areaMasks,
                                         Out<float> hx, Out<float> hy, Out<float> hz, Out<int> mask);
    /// As `SamplePositionXYZ`, with the surface's normal; (0, 0, 1) when nothing is found.
    static bool SamplePositionXYZWithNormal(float x, float y, float z, float maxDistance, int areaMask, Out<float> hx,
                                            Out<float> hy, Out<float> hz, Out<float> nx, Out<float> ny, Out<float> nz,
                                            Out<int> mask);
    static bool FindClosestEdge(float x, float y, float z, int areaMask, Out<float> hx, Out<float> hy, Out<float> hz,
                                Out<int> mask);

    /// The corners of a complete path (or of a partial one with `returnOnPartial`) copied into `corners`: their
    /// count, 0 for a refused path, -1 when they do not fit a buffer of `MaxPathCornerLen`. A missing or empty buffer
    /// is replaced by one of `DefaultPathCornerLen`, and a full one by one twice as long.
    static int GetValidCornersNonAlloc(NavMeshPath& path, InOut<Array<Vector3>> corners, bool returnOnPartial);
    /// Of the agent's current path.
    static int GetValidCornersNonAlloc(NavMeshAgent& agent, InOut<Array<Vector3>> corners, bool returnOnPartial);
    /// 0 when no path is found.
    static int CalculateValidCornersNonAlloc(Vector3 start, Vector3 target, int areaMask, InOut<Array<Vector3>> corners,
                                             bool returnOnPartial);
    /// The target moves first to the nearest point of the mesh within `maxDistance`; 0 when there is none.
    static int CalculateClosestValidCornersNonAlloc(Vector3 start, Vector3 target, int areaMask, float maxDistance,
                                                    InOut<Array<Vector3>> corners, bool returnOnPartial);
    /// The corner count of a complete path. Otherwise 0, or -1 when it does not fit; with `forceCrossUnReached`
    /// the straight path [start, target], 2.
    static int NavCalculatePath(Vector3 start, Vector3 target, int areaMask, bool forceCrossUnReached,
                                InOut<Array<Vector3>> corners);
    /// As `NavCalculatePath`, from the agent, with the agent's own areas: `areaMask` is not used.
    static int NavAgentCalculatePath(NavMeshAgent& agent, Vector3 target, int areaMask, bool forceCrossUnReached,
                                     InOut<Array<Vector3>> corners);

    /// A missing buffer is made; one of another length is resized, keeping its leading corners.
    static void EnsureWayPointLength(InOut<Array<Vector3>> path, int length);
    static bool GetWayPoint(const Array<Vector3>& path, int index, Out<float> x, Out<float> y, Out<float> z);
    /// With the unit direction to the next corner.
    static bool GetWayPointAndFoward(const Array<Vector3>& path, int index, Out<float> x, Out<float> y, Out<float> z,
                                     Out<float> dx, Out<float> dy, Out<float> dz);
    static bool SetWayPoint(const Array<Vector3>& path, int index, float x, float y, float z);
    /// Appends way points index to index + count - 1.
    static void AddWayPointRange(const List<Vector3>& list, const Array<Vector3>& wayPoints, int index, int count);

    /// The total length; `subPros` gets each segment's share of it, 0 each when the total is 0.
    static float CalculatePathLength(const Array<Vector3>& corners, InOut<List<float>> subPros);
    /// The length of the first `count` corners.
    static float CalculatePathCornersLength(const Array<Vector3>& corners, int count);
    /// The point `nodeDis` further along the path from `startDis` on segment `startIndex`.
    static bool SamplePathLocationForward(const Array<Vector3>& corners, int startIndex, float startDis, float nodeDis,
                                          Out<int> endIndex, Out<float> endDis, Out<float> wx, Out<float> wy,
                                          Out<float> wz);
    /// The point `nodeDis` back along the path from `startDis` before corner `startIndex` (1 to the last).
    static bool SamplePathLocationBack(const Array<Vector3>& corners, int startIndex, float startDis, float nodeDis,
                                       Out<int> endIndex, Out<float> endDis, Out<float> wx, Out<float> wy,
                                       Out<float> wz);
    /// The point at fraction `t` of the length, and the direction of its segment.
    static bool SamplePathLocation(const Array<Vector3>& corners, const List<float>& subPros, float t, Out<float> x,
                                   Out<float> y, Out<float> z, Out<float> dx, Out<float> dy, Out<float> dz);
    /// The rest of the path from fraction `t`: that point, then the corners after it.
    static bool SamplePathRemain(const Array<Vector3>& corners, const List<float>& subPros, float t,
                                 Out<Array<Vector3>> remainCorners);
};
