/*
 * Offers agent commands, mesh queries and path arithmetic with points passed as separate floats.
 * The planning functions copy a path's corners into the caller's array, growing it when needed,
 * and return how many entries count. CalculatePathLength turns corners into a total and a share
 * per segment, and SamplePathLocation and SamplePathRemain use those shares to find a place by
 * fraction, while the forward and back walks go by distance from a corner. Queries that find
 * nothing mostly fill their outputs with a fixed fallback, so the result has to be checked before
 * the point is used. The two cached paths are state shared between calls.
 */
#include "host/navigation/navmesh/NavMeshUtil.h"

#include <cmath>

#include "core/Format.h"
#include "engine/scene/Diagnostics.h"

namespace {

// The direction given out when there is none to compute: no surface was found, no next way point
// exists, or the path is a single corner.
const Vector3 kForward{0.0f, 0.0f, 1.0f};

/// Whether a path has a length to measure; warns, as the length operations do, when it has not.
bool HasTwoCorners(const Array<Vector3>& corners) {
    if (!corners || corners.IsEmpty()) {
        Debug::LogWarning("路径点为空");
        return false;
    }
    if (corners.Count() < 2) {
        Debug::LogWarning("路径点不足2个");
        return false;
    }
    return true;
}

void Put(Vector3 point, Out<float> x, Out<float> y, Out<float> z) {
    x = point.x;
    y = point.y;
    z = point.z;
}

/// The point at `distance` from `from` towards `to`; `from` itself on a segment of no length.
Vector3 Along(Vector3 from, Vector3 to, float distance, float length) {
    return length > 0.0f ? Vector3::Lerp(from, to, distance / length) : from;
}

std::string Describe(bool present, int count) {
    return present ? "[" + std::to_string(count) + "]" : "null";
}

// Only the lower bound is enforced by throwing. An index past the end is left to the callers,
// which report it by returning false.
void CheckIndex(int index) {
    if (index < 0)
        throw RangeError("index " + std::to_string(index) + " is negative");
}

bool CheckProportions(const Array<Vector3>& corners, const List<float>& subPros) {
    if (!corners || !subPros) {
        Debug::LogWarning(text::Format("路径点：{0},路径占比:{1}",
                                       Describe(bool(corners), corners ? corners.Count() : 0),
                                       Describe(bool(subPros), subPros ? subPros.Count() : 0)));
        return false;
    }
    // One share belongs to each segment, so 3 corners need 2 shares. Since a count of shares is
    // never negative, corners that pass number at least one, and a single corner passes with an
    // empty list.
    if (corners.Count() != subPros.Count() + 1) {
        Debug::LogWarning("路径点!=路径数+1");
        return false;
    }
    return true;
}

/// The segment at fraction `t` of the shares, and how far into it t lies, in shares.
struct Found {
    int segment = 0;
    float into = 0.0f;
    // The share is 1 by default so that into / share is 0, not 0 / 0, when no segment has a
    // positive share; the location is then the path's first corner.
    float share = 1.0f;
};

// Adds up shares until they reach t. With shares 0.25 and 0.75, t = 0.5 falls in segment 1 with
// 0.25 of its 0.75 covered, a third of the way. At t = 0.25 the earlier segment is chosen, at its
// end.
Found SegmentAt(const std::vector<float>& shares, float t) {
    std::optional<Found> lastPositive;
    float covered = 0.0f;
    for (size_t index = 0; index < shares.size(); ++index) {
        const float share = shares[index];
        // Segments of no length are passed over, as the caller divides by the share. Written this
        // way the test also rejects NaN.
        if (!(share > 0.0f))
            continue;
        const Found here{static_cast<int>(index), t - covered, share};
        if (t <= covered + share)
            return here;
        lastPositive = here;
        covered += share;
    }
    // Reached when t exceeds the sum, which rounding can leave just under 1; the last segment with
    // a length then answers.
    return lastPositive.value_or(Found{});
}

/// The paths that queries between points and of agents reuse, made when first used.
Ref<NavMeshPath> _cacheCalculatePath;
Ref<NavMeshPath> _cacheAgentCalculatePath;

// The next query through the same cache overwrites the path, so its corners must be copied out
// before then. The planning functions do that before they return.
NavMeshPath& Cached(Ref<NavMeshPath>& cache) {
    if (!cache)
        cache = New<NavMeshPath>();
    return *cache;
}

/// A buffer too short for both ends is replaced, as a missing one is.
int StraightPath(Vector3 start, Vector3 target, Array<Vector3>& corners) {
    if (!corners || corners.Count() < 2)
        corners = Array<Vector3>::OfLength(std::max(NavMeshUtil::DefaultPathCornerLen, 2));
    // Only the first two entries are written. A longer buffer keeps old points behind them, so the
    // returned count tells what is valid.
    corners[0] = start;
    corners[1] = target;
    return 2;
}

/// Walks `nodeDis` along the segments from corner `first` towards corner first + `step`, and on, `startDis` of the
/// first already covered. A stop inside a segment is given by the segment's first corner, one on a corner by that
/// corner.
bool WalkPath(const std::vector<Vector3>& points, int first, int step, float startDis, float nodeDis, Out<int> endIndex,
              Out<float> endDis, Out<float> wx, Out<float> wy, Out<float> wz) {
    // Indices are 64 bits wide so that adding the step to a very large start index cannot
    // overflow; such a start just fails the loop's condition.
    const int64_t count = static_cast<int64_t>(points.size());
    for (int64_t from = first; from + step >= 0 && from + step < count; from += step) {
        const Vector3 a = points[size_t(from)], b = points[size_t(from + step)];
        const float length = Vector3::Distance(a, b);
        const float rest = length - startDis;
        // With corners at 0, 4 and 10, starting 1 past corner 0 and walking 5, the first segment
        // has 3 left. That leaves 2 for the next one, and the walk stops at 6 with index 1 and
        // distance 2.
        if (rest < nodeDis) {
            nodeDis -= rest;
            startDis = 0.0f;
            continue;
        }
        if (nodeDis < rest) {
            endIndex = static_cast<int>(from);
            // Measured from the segment's first corner, not from where the walk began, so a
            // forward walk can go on by passing the index and distance back in.
            endDis = nodeDis + startDis;
            Put(Along(a, b, endDis, length), wx, wy, wz);
        } else {
            // The distance ends exactly on the next corner, which is reported with nothing covered
            // beyond it.
            endIndex = static_cast<int>(from + step);
            endDis = 0.0f;
            Put(b, wx, wy, wz);
        }
        return true;
    }
    // The path ended before the distance was used up, or there was no segment to start on. The
    // point is zero, not the path's end.
    endIndex = 0;
    endDis = 0.0f;
    Put(Vector3::zero, wx, wy, wz);
    return false;
}

} // namespace

void NavMeshUtil::SetDestinationXYZ(NavMeshAgent& agent, float x, float y, float z) {
    agent.SetDestination({x, y, z});
}

// The missing coordinate comes from the agent's current destination, not from its position. The
// other partial setters work the same way.
void NavMeshUtil::SetDestinationXZ(NavMeshAgent& agent, float x, float z) {
    agent.SetDestination({x, agent.destination().y, z});
}

void NavMeshUtil::SetDestinationXY(NavMeshAgent& agent, float x, float y) {
    agent.SetDestination({x, y, agent.destination().z});
}

void NavMeshUtil::SetDestinationYZ(NavMeshAgent& agent, float y, float z) {
    agent.SetDestination({agent.destination().x, y, z});
}

void NavMeshUtil::SetDestinationX(NavMeshAgent& agent, float x) {
    const Vector3 destination = agent.destination();
    agent.SetDestination({x, destination.y, destination.z});
}

void NavMeshUtil::SetDestinationY(NavMeshAgent& agent, float y) {
    const Vector3 destination = agent.destination();
    agent.SetDestination({destination.x, y, destination.z});
}

void NavMeshUtil::SetDestinationZ(NavMeshAgent& agent, float z) {
    const Vector3 destination = agent.destination();
    agent.SetDestination({destination.x, destination.y, z});
}

void NavMeshUtil::MoveXYZ(NavMeshAgent& agent, float x, float y, float z, Out<float> wx, Out<float> wy, Out<float> wz) {
    agent.Move({x, y, z});
    // The position is read back because the mesh can hold the agent short of the requested offset.
    Put(agent.transform().position(), wx, wy, wz);
}

// Moves the agent, then takes the move back if too little of the horizontal distance was achieved.
// With a scale of 0.5, for example, asking for x 3, z 4 requests 5; getting 2 gives 0.4 and the
// agent returns, while getting 3 gives 0.6 and it stays. Height plays no part in the comparison.
void NavMeshUtil::MoveXYZCastXZ(NavMeshAgent& agent, float x, float y, float z, Out<float> wx, Out<float> wy,
                                Out<float> wz) {
    Transform& moved = agent.transform();
    // Taken before the move, because the transform is changed by it and this is the position to go
    // back to.
    const Vector3 before = moved.position();
    agent.Move({x, y, z});
    const Vector3 after = moved.position();
    const float achieved = Vector2(after.x - before.x, after.z - before.z).magnitude();
    if (achieved / std::sqrt(x * x + z * z) < MoveCastValueScale) {
        moved.set_position(before);
        Put(before, wx, wy, wz);
        return;
    }
    Put(after, wx, wy, wz);
}

void NavMeshUtil::WarpXYZ(NavMeshAgent& agent, float x, float y, float z) {
    agent.Warp({x, y, z});
}

// The outputs come from the hit whether or not the ray was blocked, unlike RaycastXYZ, which
// replaces them when nothing was hit.
bool NavMeshUtil::AgentRaycastXYZ(NavMeshAgent& agent, float x, float y, float z, Out<float> hx, Out<float> hy,
                                  Out<float> hz, Out<int> mask) {
    NavMeshHit hit;
    const bool blocked = agent.Raycast({x, y, z}, hit);
    Put(hit.position, hx, hy, hz);
    mask = hit.mask;
    return blocked;
}

bool NavMeshUtil::RaycastXYZ(float sx, float sy, float sz, float tx, float ty, float tz, int areaMask, Out<float> hx,
                             Out<float> hy, Out<float> hz, Out<int> mask) {
    NavMeshHit hit;
    if (NavMesh::Raycast({sx, sy, sz}, {tx, ty, tz}, hit, areaMask)) {
        Put(hit.position, hx, hy, hz);
        mask = hit.mask;
        return true;
    }
    // With nothing in the way the outputs hold the start point, not the target, and a mask of 0.
    Put({sx, sy, sz}, hx, hy, hz);
    mask = 0;
    return false;
}

bool NavMeshUtil::SamplePositionXYZ(float x, float y, float z, float maxDistance, int areaMask, Out<float> hx,
                                    Out<float> hy, Out<float> hz, Out<int> mask) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition({x, y, z}, hit, maxDistance, areaMask);
    // When nothing lies within reach the queried point comes back unchanged with a mask of 0, so a
    // caller that ignores the result keeps its own point.
    Put(found ? hit.position : Vector3(x, y, z), hx, hy, hz);
    mask = found ? hit.mask : 0;
    return found;
}

// Asks once for each mask and keeps the nearest hit. The comparison is strict, so of equal
// distances the earlier mask wins: distances 2, 1 and 1 give the second. A null or empty list
// finds nothing and returns the given point.
bool NavMeshUtil::SampleClosestPositionXYZ(float x, float y, float z, float maxDistance, const List<int>& areaMasks,
                                           Out<float> hx, Out<float> hy, Out<float> hz, Out<int> mask) {
    std::optional<NavMeshHit> best;
    for (const int areaMask : areaMasks ? areaMasks.items() : std::vector<int>()) {
        NavMeshHit hit;
        if (NavMesh::SamplePosition({x, y, z}, hit, maxDistance, areaMask) && (!best || hit.distance < best->distance))
            best = hit;
    }
    Put(best ? best->position : Vector3(x, y, z), hx, hy, hz);
    mask = best ? best->mask : 0;
    return best.has_value();
}

bool NavMeshUtil::SamplePositionXYZWithNormal(float x, float y, float z, float maxDistance, int areaMask, Out<float> hx,
                                              Out<float> hy, Out<float> hz, Out<float> nx, Out<float> ny, Out<float> nz,
                                              Out<int> mask) {
    NavMeshHit hit;
    const bool found = NavMesh::SamplePosition({x, y, z}, hit, maxDistance, areaMask);
    Put(found ? hit.position : Vector3(x, y, z), hx, hy, hz);
    Put(found ? hit.normal : kForward, nx, ny, nz);
    mask = found ? hit.mask : 0;
    return found;
}

bool NavMeshUtil::FindClosestEdge(float x, float y, float z, int areaMask, Out<float> hx, Out<float> hy, Out<float> hz,
                                  Out<int> mask) {
    NavMeshHit hit;
    const bool found = NavMesh::FindClosestEdge({x, y, z}, hit, areaMask);
    Put(found ? hit.position : Vector3(x, y, z), hx, hy, hz);
    mask = found ? hit.mask : 0;
    return found;
}

// Returns the number of corners, 0 for a path that is not usable, or -1 when the corners do not
// fit within the length limit. The caller's array may be replaced by a larger one, and entries
// past the returned count are not part of the path. An unusable path leaves the array untouched.
int NavMeshUtil::GetValidCornersNonAlloc(NavMeshPath& path, InOut<Array<Vector3>> corners, bool returnOnPartial) {
    const NavMeshPathStatus status = path.status();
    if (status != NavMeshPathStatus::PathComplete && !(status == NavMeshPathStatus::PathPartial && returnOnPartial))
        return 0;
    // An empty buffer counts as missing: it would be full at once and double to nothing for ever.
    if (!corners || corners.IsEmpty())
        corners = Array<Vector3>::OfLength(std::max(DefaultPathCornerLen, 1));
    for (;;) {
        const int written = path.GetCornersNonAlloc(corners);
        // A full buffer cannot be told from a path that was cut off, so one spare entry is
        // required: 8 corners need a buffer of at least 9.
        if (written < corners.Count())
            return written;
        // Tested before doubling, so the final buffer can be longer than the limit but one already
        // at it does not grow.
        if (corners.Count() >= MaxPathCornerLen)
            return -1;
        corners = Array<Vector3>::OfLength(int64_t{corners.Count()} * 2);
    }
}

// Reads the path the agent already has; nothing is planned here.
int NavMeshUtil::GetValidCornersNonAlloc(NavMeshAgent& agent, InOut<Array<Vector3>> corners, bool returnOnPartial) {
    return GetValidCornersNonAlloc(*agent.path(), corners, returnOnPartial);
}

int NavMeshUtil::CalculateValidCornersNonAlloc(Vector3 start, Vector3 target, int areaMask,
                                               InOut<Array<Vector3>> corners, bool returnOnPartial) {
    NavMeshPath& path = Cached(_cacheCalculatePath);
    if (!NavMesh::CalculatePath(start, target, areaMask, path))
        return 0;
    return GetValidCornersNonAlloc(path, corners, returnOnPartial);
}

// First moves the target onto the mesh, within the given distance, and plans to that point. The
// path therefore leads to the sampled position, which can differ from the target asked for.
int NavMeshUtil::CalculateClosestValidCornersNonAlloc(Vector3 start, Vector3 target, int areaMask, float maxDistance,
                                                      InOut<Array<Vector3>> corners, bool returnOnPartial) {
    NavMeshHit hit;
    if (!NavMesh::SamplePosition(target, hit, maxDistance, areaMask))
        return 0;
    return CalculateValidCornersNonAlloc(start, hit.position, areaMask, corners, returnOnPartial);
}

// A path that is only partial counts as unreached. Without forcing, the result is 0 for no
// complete path and -1 for one with too many corners; with forcing, both cases become the straight
// line of two corners.
int NavMeshUtil::NavCalculatePath(Vector3 start, Vector3 target, int areaMask, bool forceCrossUnReached,
                                  InOut<Array<Vector3>> corners) {
    NavMeshPath& path = Cached(_cacheCalculatePath);
    if (NavMesh::CalculatePath(start, target, areaMask, path) && path.status() == NavMeshPathStatus::PathComplete) {
        const int count = GetValidCornersNonAlloc(path, corners, false);
        // A count of -1 falls through to the straight line only when crossing is forced.
        if (count >= 0 || !forceCrossUnReached)
            return count;
    } else if (!forceCrossUnReached) {
        return 0;
    }
    return StraightPath(start, target, corners);
}

// Works like NavCalculatePath but plans through the agent. The area mask argument has no effect,
// and the straight line starts at the agent's transform.
int NavMeshUtil::NavAgentCalculatePath(NavMeshAgent& agent, Vector3 target, int /*areaMask*/, bool forceCrossUnReached,
                                       InOut<Array<Vector3>> corners) {
    NavMeshPath& path = Cached(_cacheAgentCalculatePath);
    if (agent.CalculatePath(target, path) && path.status() == NavMeshPathStatus::PathComplete) {
        const int count = GetValidCornersNonAlloc(path, corners, false);
        if (count >= 0 || !forceCrossUnReached)
            return count;
    } else if (!forceCrossUnReached) {
        return 0;
    }
    return StraightPath(agent.transform().position(), target, corners);
}

// Afterwards the array has exactly the given length. Going from 5 to 3 drops the last two points,
// and going from 3 to 5 keeps the three at the front. An array that already fits stays the same
// one; otherwise other holders of the old array do not see the new one.
void NavMeshUtil::EnsureWayPointLength(InOut<Array<Vector3>> path, int length) {
    if (!path) {
        path = Array<Vector3>::OfLength(length);
    } else if (path.Count() != length) {
        Array<Vector3> resized = Array<Vector3>::OfLength(length);
        std::copy_n(path.items().begin(), std::min(path.Count(), length), resized.items().begin());
        path = resized;
    }
}

// A negative index throws, while a null path or an index past the end logs an error, gives zeros
// and returns false.
bool NavMeshUtil::GetWayPoint(const Array<Vector3>& path, int index, Out<float> x, Out<float> y, Out<float> z) {
    CheckIndex(index);
    if (!path || index >= path.Count()) {
        Put(Vector3::zero, x, y, z);
        Debug::LogError(text::Format("WayPoint不合法:count:{0}", path ? path.Count() : 0));
        return false;
    }
    Put(path[index], x, y, z);
    return true;
}

bool NavMeshUtil::GetWayPointAndFoward(const Array<Vector3>& path, int index, Out<float> x, Out<float> y, Out<float> z,
                                       Out<float> dx, Out<float> dy, Out<float> dz) {
    CheckIndex(index);
    // The last point has no next one to face, so with 4 points the valid indices are 0 to 2. An
    // empty path compares against -1 and is refused as well.
    if (!path || index >= path.Count() - 1) {
        Put(Vector3::zero, x, y, z);
        Put(kForward, dx, dy, dz);
        Debug::LogError(text::Format("WayPoint不合法:count:{0}", path ? path.Count() : 0));
        return false;
    }
    Put(path[index], x, y, z);
    Put((path[index + 1] - path[index]).normalized(), dx, dy, dz);
    return true;
}

// Writes into the caller's own array: the const reference protects the handle, not the elements.
bool NavMeshUtil::SetWayPoint(const Array<Vector3>& path, int index, float x, float y, float z) {
    CheckIndex(index);
    if (!path || index >= path.Count()) {
        Debug::LogError(text::Format("WayPoint设置不合法:count:{0}", path ? path.Count() : 0));
        return false;
    }
    path[index] = {x, y, z};
    return true;
}

void NavMeshUtil::AddWayPointRange(const List<Vector3>& list, const Array<Vector3>& wayPoints, int index, int count) {
    if (!list || !wayPoints)
        throw NullError(!list ? "list" : "wayPoints");
    // The sum is taken in 64 bits so that a large index and count cannot wrap around and pass.
    // Index 2 with count 3 fits 5 points but not 4; a count of 0 is accepted even at the very end.
    if (index < 0 || count < 0 || int64_t{index} + count > wayPoints.Count())
        throw RangeError(
            text::Format("way points {0} to {1} of {2}", index, int64_t{index} + count - 1, wayPoints.Count()));
    const std::vector<Vector3> points = wayPoints.items();
    list.items().insert(list.items().end(), points.begin() + index, points.begin() + index + count);
}

// Measures every entry of the array, so a planning buffer with spare entries has to be cut to its
// count first, for which EnsureWayPointLength serves. Lengths of 2 and 6 return 8 and leave shares
// of 0.25 and 0.75.
float NavMeshUtil::CalculatePathLength(const Array<Vector3>& corners, InOut<List<float>> subPros) {
    if (!subPros)
        subPros = List<float>();
    // Cleared before the check, so a path that cannot be measured leaves an empty list and not the
    // shares of an earlier one.
    subPros.Clear();
    if (!HasTwoCorners(corners))
        return 0.0f;
    const std::vector<Vector3>& points = corners.items();
    std::vector<float>& shares = subPros.items();
    float total = 0.0f;
    for (size_t corner = 1; corner < points.size(); ++corner) {
        // The list holds plain lengths at first; they become shares once the total is known.
        shares.push_back(Vector3::Distance(points[corner - 1], points[corner]));
        total += shares.back();
    }
    // A path of no length has no shares to give: 0 each, not 0 / 0.
    for (float& share : shares)
        share = total > 0.0f ? share / total : 0.0f;
    return total;
}

// Measures only the first corners of a buffer, as many as the count says, so the result of a
// planning call can be passed straight in. A negative count is taken as 0 and one beyond the array
// as its length. Counts of 0 and 1 give 0 without a warning, because the check looks at the array
// alone.
float NavMeshUtil::CalculatePathCornersLength(const Array<Vector3>& corners, int count) {
    if (!HasTwoCorners(corners))
        return 0.0f;
    const std::vector<Vector3>& points = corners.items();
    const size_t used = std::min(points.size(), static_cast<size_t>(std::max(count, 0)));
    float total = 0.0f;
    for (size_t corner = 1; corner < used; ++corner)
        total += Vector3::Distance(points[corner - 1], points[corner]);
    return total;
}

bool NavMeshUtil::SamplePathLocationForward(const Array<Vector3>& corners, int startIndex, float startDis,
                                            float nodeDis, Out<int> endIndex, Out<float> endDis, Out<float> wx,
                                            Out<float> wy, Out<float> wz) {
    if (!corners)
        throw NullError("corners");
    CheckIndex(startIndex);
    // A start at or beyond the last corner has no segment ahead of it, so the walk returns false
    // instead of throwing.
    return WalkPath(corners.items(), startIndex, 1, startDis, nodeDis, endIndex, endDis, wx, wy, wz);
}

// Walks towards corner 0, with the start distance measured from the start corner in that
// direction. With corners at 0, 4 and 10, starting 1 before corner 2 and going 6 ends at 3,
// reported as index 1 and distance 1.
bool NavMeshUtil::SamplePathLocationBack(const Array<Vector3>& corners, int startIndex, float startDis, float nodeDis,
                                         Out<int> endIndex, Out<float> endDis, Out<float> wx, Out<float> wy,
                                         Out<float> wz) {
    if (!corners)
        throw NullError("corners");
    // Corner 0 has nothing behind it, so it is refused as a start. A walk that ended exactly there
    // cannot be continued by passing its index back in.
    if (startIndex < 1 || startIndex >= corners.Count())
        throw RangeError(text::Format("start corner {0} is not between 1 and {1}", startIndex, corners.Count() - 1));
    return WalkPath(corners.items(), startIndex, -1, startDis, nodeDis, endIndex, endDis, wx, wy, wz);
}

bool NavMeshUtil::SamplePathLocation(const Array<Vector3>& corners, const List<float>& subPros, float t, Out<float> x,
                                     Out<float> y, Out<float> z, Out<float> dx, Out<float> dy, Out<float> dz) {
    // The defaults are written first, so the outputs are defined when the check fails, and a
    // single corner keeps the forward direction.
    Put(Vector3::zero, x, y, z);
    Put(kForward, dx, dy, dz);
    if (!CheckProportions(corners, subPros))
        return false;
    const std::vector<Vector3>& points = corners.items();
    // A single corner is a path of no segments: it is the location.
    if (points.size() == 1) {
        Put(points[0], x, y, z);
        return true;
    }
    const Found found = SegmentAt(subPros.items(), t);
    const Vector3 from = points[size_t(found.segment)], to = points[size_t(found.segment) + 1];
    // The share is positive or the default 1, so the division is defined. With shares 0.25 and
    // 0.75, t = 0.5 gives 0.25 / 0.75, a third of the second segment.
    Put(Vector3::Lerp(from, to, found.into / found.share), x, y, z);
    Put((to - from).normalized(), dx, dy, dz);
    return true;
}

bool NavMeshUtil::SamplePathRemain(const Array<Vector3>& corners, const List<float>& subPros, float t,
                                   Out<Array<Vector3>> remainCorners) {
    // Cleared first, so a failed call hands back null and not an array from earlier.
    remainCorners = nullptr;
    if (!CheckProportions(corners, subPros))
        return false;
    const std::vector<Vector3>& points = corners.items();
    if (points.size() == 1) {
        remainCorners = Array<Vector3>{points[0]};
        return true;
    }
    const Found found = SegmentAt(subPros.items(), t);
    const size_t segment = size_t(found.segment);
    // The remaining path starts at the sampled point and goes on with the corners after its
    // segment. With 3 corners and t inside segment 1 that is the point and corner 2.
    std::vector<Vector3> rest{Vector3::Lerp(points[segment], points[segment + 1], found.into / found.share)};
    rest.insert(rest.end(), points.begin() + std::ptrdiff_t(segment) + 1, points.end());
    remainCorners = Array<Vector3>(std::move(rest));
    return true;
}
