/*
 * Plans a path over the navigation mesh into reusable buffers and moves a cursor along it by
 * distance. A plan fills the corners and marks them dirty; the next move measures the segments,
 * puts the cursor back at the start and then advances it. The cursor is a segment index with a
 * fraction of that segment. Repeated calls of MoveTowardsPath therefore go on along one plan,
 * while the calls that plan and move in one start a new path each time and take a single step on
 * it.
 */
#include "host/navigation/navmesh/NavMeshFollower.h"

#include <cmath>

#include "engine/graphics/DebugLines.h"

namespace {

/// The point at `fraction` of a segment; the end of one of no length.
Vector3 At(Vector3 from, Vector3 to, float fraction) {
    return Vector3::Lerp(from, to, fraction);
}

void Put(Vector3 point, Out<float> x, Out<float> y, Out<float> z) {
    x = point.x;
    y = point.y;
    z = point.z;
}

// Corners are numbered 0 to 7, with bit 1 choosing the side in x, bit 2 in y and bit 4 in z.
void DrawCube(Vector3 center, float size, Color color) {
    const float h = size / 2.0f;
    const auto corner = [&](int bits) {
        return center + Vector3(bits & 1 ? h : -h, bits & 2 ? h : -h, bits & 4 ? h : -h);
    };
    for (int bits = 0; bits < 8; ++bits) {
        for (const int axis : {1, 2, 4}) {
            // An edge joins two corners that differ in one bit, and is drawn only from the one
            // where that bit is clear. Corner 0 draws three edges and corner 7 none, which makes
            // 12 in total with no edge drawn twice.
            if (!(bits & axis))
                DebugLines::DrawLine(corner(bits), corner(bits | axis), color);
        }
    }
}

} // namespace

NavMeshFollower::NavMeshFollower(const Ref<Transform>& transOwner, float followDistance, int areaMask,
                                 int pathCornerCount)
    : _transOwner(transOwner), _areaMask(areaMask), _followDistance(followDistance) {
    // Two entries at least: a straight path needs both, and an empty buffer would never grow.
    const int length = std::max(pathCornerCount, 2);
    _cachedPathCorners = Array<Vector3>::OfLength(length);
    _cachedPathDistances = Array<float>::OfLength(length);
    _navMeshPath = New<NavMeshPath>();
    _navMeshAgentValid = true;
}

Ref<Transform> NavMeshFollower::transOwner() const {
    return _transOwner;
}

void NavMeshFollower::set_transOwner(const Ref<Transform>& value) {
    _transOwner = value;
}

Array<Vector3> NavMeshFollower::cachedPathCorners() const {
    return _cachedPathCorners;
}

int NavMeshFollower::cachedPathCornerCount() const {
    return _cachedPathCornerCount;
}

Array<float> NavMeshFollower::cachedPathDistances() const {
    return _cachedPathDistances;
}

float NavMeshFollower::cachedPathTotalDistance() const {
    return _cachedPathTotalDistance;
}

int NavMeshFollower::areaMask() const {
    return _areaMask;
}

void NavMeshFollower::set_areaMask(int value) {
    _areaMask = value;
}

float NavMeshFollower::followDistance() const {
    return _followDistance;
}

void NavMeshFollower::set_followDistance(float value) {
    _followDistance = value;
}

bool NavMeshFollower::pathCornersDirty() const {
    return _pathCornersDirty;
}

Ref<NavMeshAgent> NavMeshFollower::navMeshAgent() const {
    return _navMeshAgent;
}

void NavMeshFollower::set_navMeshAgent(const Ref<NavMeshAgent>& value) {
    _navMeshAgent = value;
}

bool NavMeshFollower::navMeshAgentValid() const {
    return _navMeshAgentValid;
}

void NavMeshFollower::set_navMeshAgentValid(bool value) {
    // Setting the same value again must not touch the agent, which may be switched off just now
    // for a straight crossing.
    if (value == _navMeshAgentValid)
        return;
    _navMeshAgentValid = value;
    if (const Ref<NavMeshAgent> agent = _navMeshAgent)
        agent->set_enabled(value);
}

// Planning switches the agent through here, so once the caller has marked it as not valid, a new
// path cannot turn it on again.
void NavMeshFollower::ExchangeNavMeshAgentEnable(bool enabled) {
    const Ref<NavMeshAgent> agent = _navMeshAgent;
    if (_navMeshAgentValid && agent && agent->enabled() != enabled)
        agent->set_enabled(enabled);
}

bool NavMeshFollower::SampleTargetPositionPath(Vector3 source, Vector3 target, bool crossOnObstacle) {
    _pathCornersDirty = true;
    // A partial path counts as no path: it would end short of the target.
    if (NavMesh::CalculatePath(source, target, _areaMask, *_navMeshPath) &&
        _navMeshPath->status() == NavMeshPathStatus::PathComplete) {
        for (;;) {
            const int written = _navMeshPath->GetCornersNonAlloc(_cachedPathCorners);
            // A completely filled buffer may have cut the path off, so only a count below the
            // length is accepted. A path of exactly 8 corners in a buffer of 8 is read again into
            // 16.
            if (written < _cachedPathCorners.Count()) {
                _cachedPathCornerCount = written;
                ExchangeNavMeshAgentEnable(true);
                return true;
            }
            // The limit is tested before doubling, so a buffer of 5000 still grows to 10000 under
            // a limit of 8192. A path that fills a buffer at the limit is treated like one not
            // found.
            if (_cachedPathCorners.Count() >= MaxPathCornerCount)
                break;
            const int64_t doubled = int64_t{_cachedPathCorners.Count()} * 2;
            _cachedPathCorners = Array<Vector3>::OfLength(doubled);
            // Both arrays grow together, since each segment's length is stored at the index of its
            // first corner. Arrays fetched earlier through the getters are not the ones in use
            // after this.
            _cachedPathDistances = Array<float>::OfLength(doubled);
        }
    }
    if (!crossOnObstacle) {
        // Zero corners makes the next move report failure. The agent keeps whatever state it had.
        _cachedPathCornerCount = 0;
        return false;
    }
    // The straight line may leave the mesh. The agent stays off until a later plan finds a
    // complete path and switches it on.
    ExchangeNavMeshAgentEnable(false);
    _cachedPathCorners[0] = source;
    _cachedPathCorners[1] = target;
    _cachedPathCornerCount = 2;
    return true;
}

bool NavMeshFollower::SampleTargetXYZPath(float sx, float sy, float sz, float x, float y, float z,
                                          bool crossOnObstacle) {
    return SampleTargetPositionPath({sx, sy, sz}, {x, y, z}, crossOnObstacle);
}

bool NavMeshFollower::SampleTargetPath(Transform& target, bool crossOnObstacle) {
    return SampleTargetPositionPath(_transOwner->position(), target.position(), crossOnObstacle);
}

// The corner count sets what is measured: 3 corners give 2 lengths, and entries beyond those keep
// old values. With 0 or 1 corners the total is 0.
void NavMeshFollower::CalculatePathDistances(bool force) {
    if (!_pathCornersDirty && !force)
        return;
    const std::vector<Vector3>& corners = _cachedPathCorners.items();
    std::vector<float>& distances = _cachedPathDistances.items();
    _cachedPathTotalDistance = 0.0f;
    for (int segment = 0; segment + 1 < _cachedPathCornerCount; ++segment) {
        distances[size_t(segment)] = Vector3::Distance(corners[size_t(segment)], corners[size_t(segment) + 1]);
        _cachedPathTotalDistance += distances[size_t(segment)];
    }
    _cachedCurMoveIndex = 0;
    _cachedCurMoveIndexScale = 0.0f;
    _pathCornersDirty = false;
}

Vector3 NavMeshFollower::PointAtCursor() const {
    const std::vector<Vector3>& corners = _cachedPathCorners.items();
    const size_t index = size_t(_cachedCurMoveIndex);
    // The last corner starts no segment, so a path of a single corner answers with that corner.
    if (index + 1 >= size_t(_cachedPathCornerCount))
        return corners[index];
    return At(corners[index], corners[index + 1], _cachedCurMoveIndexScale);
}

// Takes one of two ways: near the end the cursor is set by measuring back from the end, otherwise
// forward from where it is. With segments of 4 and 6, a follow distance of 1 and steps of 2, the
// point passes 2, 4, 6 and 8 along the path; there 2 remain, not more than 1 + 2, and it comes to
// rest at 9.
bool NavMeshFollower::MoveTowardsPath(float maxDistanceDelta, Out<float> wx, Out<float> wy, Out<float> wz) {
    CalculatePathDistances(false);
    if (_cachedPathCornerCount <= 0) {
        Put(Vector3::zero, wx, wy, wz);
        return false;
    }
    // A step that is no number would leave the cursor, and every later point, at NaN.
    if (std::isnan(maxDistanceDelta))
        maxDistanceDelta = 0.0f;
    const std::vector<float>& lengths = _cachedPathDistances.items();
    // Index of the last segment, -1 for a single corner; then neither loop below runs and the
    // cursor stays.
    const int last = _cachedPathCornerCount - 2;
    const int cursor = _cachedCurMoveIndex;
    float before = 0.0f;
    for (int segment = 0; segment < cursor; ++segment)
        before += lengths[size_t(segment)];
    const float cursorLength = cursor <= last ? lengths[size_t(cursor)] : 0.0f;
    const float remaining = _cachedPathTotalDistance - before - _cachedCurMoveIndexScale * cursorLength;

    if (remaining <= _followDistance + maxDistanceDelta) {
        float fromEnd = 0.0f;
        // If the follow distance is longer than all that is summed here, no segment matches and
        // the cursor stays put: an object already too near does not back away.
        for (int segment = last; segment >= cursor; --segment) {
            const float length = lengths[size_t(segment)];
            const float sumBefore = fromEnd;
            fromEnd += length;
            if (!(_followDistance <= fromEnd))
                continue;
            // A segment of no length is covered whole, not 0 / 0.
            float fraction = length > 0.0f ? Mathf::Clamp01(1.0f - (_followDistance - sumBefore) / length) : 1.0f;
            // In the cursor's own segment the resting point may lie behind it, and the larger
            // fraction keeps it from moving backwards.
            if (segment == cursor)
                fraction = std::max(fraction, _cachedCurMoveIndexScale);
            _cachedCurMoveIndex = segment;
            _cachedCurMoveIndexScale = fraction;
            break;
        }
    } else {
        float left = maxDistanceDelta;
        for (int segment = cursor; segment <= last; ++segment) {
            const float length = lengths[size_t(segment)];
            const float covered = segment == cursor ? _cachedCurMoveIndexScale * length : 0.0f;
            // The last segment takes whatever is left, so rounding in the sums cannot run the loop
            // out without placing the cursor.
            if (left <= length - covered || segment == last) {
                _cachedCurMoveIndex = segment;
                _cachedCurMoveIndexScale = length > 0.0f ? Mathf::Clamp01((covered + left) / length) : 1.0f;
                break;
            }
            left -= length - covered;
        }
    }
    Put(PointAtCursor(), wx, wy, wz);
    return true;
}

bool NavMeshFollower::SampleOwnerTargetPositionMoveTowards(Vector3 target, float maxDistanceDelta, bool crossOnObstacle,
                                                           Out<float> wx, Out<float> wy, Out<float> wz) {
    Transform& owner = *_transOwner;
    // The result is not needed: a failed plan leaves no corners, which MoveTowardsPath reports as
    // false. The owner then stays where it is, though the outputs are zeros.
    SampleTargetPositionPath(owner.position(), target, crossOnObstacle);
    if (!MoveTowardsPath(maxDistanceDelta, wx, wy, wz))
        return false;
    owner.set_position({wx, wy, wz});
    return true;
}

bool NavMeshFollower::SampleTargetXYZMoveTowards(float tx, float ty, float tz, float maxDistanceDelta,
                                                 bool crossOnObstacle, Out<float> wx, Out<float> wy, Out<float> wz) {
    return SampleOwnerTargetPositionMoveTowards({tx, ty, tz}, maxDistanceDelta, crossOnObstacle, wx, wy, wz);
}

bool NavMeshFollower::SampleTargetMoveTowards(Transform& target, float maxDistanceDelta, bool crossOnObstacle,
                                              Out<float> wx, Out<float> wy, Out<float> wz) {
    return SampleOwnerTargetPositionMoveTowards(target.position(), maxDistanceDelta, crossOnObstacle, wx, wy, wz);
}

bool NavMeshFollower::SampleSourceTargetXYZMoveTowards(InOut<float> wx, InOut<float> wy, InOut<float> wz, float tx,
                                                       float ty, float tz, float maxDistanceDelta,
                                                       bool crossOnObstacle) {
    SampleTargetPositionPath({wx, wy, wz}, {tx, ty, tz}, crossOnObstacle);
    // MoveTowardsPath writes zeros when it fails, so it gets locals, and the caller's point
    // survives a failure.
    float x = 0.0f, y = 0.0f, z = 0.0f;
    if (!MoveTowardsPath(maxDistanceDelta, x, y, z))
        return false;
    wx = x;
    wy = y;
    wz = z;
    return true;
}

void NavMeshFollower::DrawGizmos() {
    const std::vector<Vector3>& corners = _cachedPathCorners.items();
    // The count is held within the buffer, and a negative one is taken as 0.
    const size_t count = std::min(corners.size(), size_t(std::max(_cachedPathCornerCount, 0)));
    if (count == 0)
        return;
    DrawCube(corners[0], 1.0f, Color::green);
    for (size_t corner = 0; corner < count; ++corner) {
        if (corner + 1 < count)
            DebugLines::DrawLine(corners[corner], corners[corner + 1], Color::yellow);
        DrawCube(corners[corner], 0.2f, Color::cyan);
    }
}
