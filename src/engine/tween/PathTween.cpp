/*
 * Moves a transform along a chain of Bezier segments and can turn it on the way. The tween base
 * calls BeginPath once, when it first writes; that measures the path from where the object then
 * stands and gives the function that each later step runs. A step finds the point for the eased
 * progress, places the object, and then picks a direction and turns it. Way points and closing are
 * fixed by the measuring, while locks and look settings are read at each step.
 */
#include "engine/tween/PathTween.h"

#include "core/Format.h"
#include "engine/math/CubicBezier.h"

using math::BezierChain;
using math::CubicBezier;

namespace {

constexpr int kMaxSubdivisions = 1000;
constexpr size_t kMaxMeasuredPoints = 1 << 24;

std::vector<CubicBezier> BezierSegments(Vector3 start, const std::vector<Vector3>& wayPoints, bool closed) {
    if (wayPoints.size() % 3 != 0)
        throw ArgumentError(text::Format("a Bezier path needs three way points a segment, not {0}", wayPoints.size()));
    std::vector<CubicBezier> segments;
    Vector3 end = start;
    // Braces evaluate from left to right, so exchange hands over the previous end as this
    // segment's start before the new end is needed anywhere.
    for (size_t at = 0; at < wayPoints.size(); at += 3)
        segments.push_back({std::exchange(end, wayPoints[at]), wayPoints[at + 1], wayPoints[at + 2], wayPoints[at]});
    // Mirrored controls make the way back smooth at both of its ends.
    if (closed && end != start)
        segments.push_back(
            {end, end * 2.0f - segments.back().secondControl, start * 2.0f - segments.front().firstControl, start});
    return segments;
}

std::vector<CubicBezier> SegmentsThrough(Vector3 start, std::vector<Vector3> points, bool smooth, bool closed) {
    // Needs at least one point, which Measure checks. A first way point equal to the start isn't
    // doubled, as that would add a segment of no length.
    if (points.front() != start)
        points.insert(points.begin(), start);
    // CubicBezier::Through is told to close the path itself, so a last point that repeats the
    // start is dropped.
    if (closed && points.size() > 1 && points.back() == start)
        points.pop_back();
    return CubicBezier::Through(points, smooth, closed);
}

BezierChain Measure(const TweenPath& path, Vector3 start, bool closed) {
    const bool curved = path.type == PathType::CubicBezier || path.type == PathType::CatmullRom;
    std::vector<CubicBezier> segments;
    if (path.wps && !path.wps.IsEmpty())
        segments = path.type == PathType::CubicBezier ? BezierSegments(start, path.wps.items(), closed)
                                                      : SegmentsThrough(start, path.wps.items(), curved, closed);
    // A path without way points becomes one segment that stays at the start, so the chain has at
    // least one segment.
    if (segments.empty())
        segments.push_back(CubicBezier::Line(start, start));

    // Straight segments need no subdivision, since distance along them grows evenly.
    const int subdivisions = curved ? std::clamp(path.subdivisionsXSegment, 1, kMaxSubdivisions) : 1;
    // With 1,000 subdivisions this allows 16,777 segments.
    if (segments.size() * static_cast<size_t>(subdivisions) > kMaxMeasuredPoints)
        throw RangeError("the path has too many way points for its subdivisions");
    return {std::move(segments), subdivisions};
}

/// `value`, but with the locked axes from `kept`.
Vector3 Constrained(Vector3 value, Vector3 kept, AxisConstraint locked) {
    for (int axis = 0; axis < 3; ++axis) {
        // The bits are 2, 4 and 8, so shifting X by the axis index gives the bit of x, y or z.
        if (static_cast<int>(locked) & (static_cast<int>(AxisConstraint::X) << axis))
            value[axis] = kept[axis];
    }
    return value;
}

} // namespace

TweenPath::TweenPath(PathType type, const Array<Vector3>& wayPoints, int subdivisionsXSegment)
    : type(type), wps(wayPoints), subdivisionsXSegment(subdivisionsXSegment) {}

PathTween::PathTween(Transform& target, Space space, TweenPath& path, float duration, PathMode mode)
    : Tween(duration, [this] { return BeginPath(); }), m_transform(&target), m_path(&path), m_space(space),
      m_mode(mode) {}

Ref<PathTween> PathTween::SetOptions(bool closePath, AxisConstraint lockPosition, AxisConstraint lockRotation) {
    m_closed = closePath;
    m_lockPosition = lockPosition;
    m_lockRotation = lockRotation;
    return this;
}

Ref<PathTween> PathTween::SetLookAt(Vector3 position, bool stableZRotation) {
    m_lookPoint = position;
    return SetLook(Look::AtPoint, stableZRotation);
}

Ref<PathTween> PathTween::SetLookAt(Transform& other, bool stableZRotation) {
    m_lookObject = &other;
    return SetLook(Look::AtObject, stableZRotation);
}

Ref<PathTween> PathTween::SetLookAt(float lookAhead, bool stableZRotation) {
    m_lookAhead = lookAhead;
    return SetLook(Look::Ahead, stableZRotation);
}

Ref<PathTween> PathTween::SetLook(Look look, bool stableZRotation) {
    m_look = look;
    m_stableZRotation = stableZRotation;
    return this;
}

Tween::Apply PathTween::BeginPath() {
    // Captures a plain `this`, because the tween itself holds the function; a Ref would make it
    // keep itself alive. `closed` is copied so that it fits the chain even if SetOptions is called
    // later.
    return [this, closed = m_closed, chain = Measure(*m_path, Position(), m_closed)](float progress) {
        // The end is named by its segment count rather than looked up by length, so rounding can't
        // leave the object short of it. Progress above 1 stays at the end too.
        const float parameter =
            progress >= 1.0f ? static_cast<float>(chain.segmentCount()) : chain.ParameterAt(progress * chain.length());
        const Vector3 point = chain.Point(parameter);
        // Comes before the turn, because LookDirection measures from the object's new position.
        Place(point);
        if (m_look == Look::Nowhere || m_mode == PathMode::Ignore)
            return;
        // On a closed path 0.95 with 0.1 ahead wraps round to 0.05.
        const float ahead = closed ? Mathf::Repeat(progress + m_lookAhead, 1.0f) : progress + m_lookAhead;
        const Vector3 chord = chain.Point(chain.ParameterAt(ahead * chain.length())) - point;
        // Points closer than about 0.001 give no dependable direction, and with a look-ahead of 0
        // they coincide, so the tangent takes over.
        Turn(LookDirection(chord.sqrMagnitude() > 1e-6f ? chord : chain.Tangent(parameter)));
    };
}

Vector3 PathTween::Position() const {
    return m_space == Space::World ? m_transform->position() : m_transform->localPosition();
}

void PathTween::Place(Vector3 point) const {
    point = Constrained(point, Position(), m_lockPosition);
    if (m_space == Space::World)
        m_transform->set_position(point);
    else
        m_transform->set_localPosition(point);
}

Vector3 PathTween::LookDirection(Vector3 ahead) const {
    if (m_look == Look::AtPoint)
        return m_lookPoint - m_transform->position();
    // Without an object to look at, the zero vector makes Turn keep the present rotation.
    if (m_look == Look::AtObject)
        return m_lookObject ? m_lookObject->position() - m_transform->position() : Vector3::zero;
    const Ref<Transform> parent = m_transform->parent();
    // Turn sets a world rotation, so a direction in the parent's space is converted first.
    return m_space == Space::Self && parent ? parent->TransformVector(ahead) : ahead;
}

void PathTween::Turn(Vector3 direction) const {
    if (direction == Vector3::zero)
        return;
    Quaternion rotation;
    if (m_mode == PathMode::TopDown2D || m_mode == PathMode::Sidescroller2D) {
        const float angle = Mathf::Atan2(direction.y, direction.x) * Mathf::Rad2Deg;
        // For the direction (0, 1, 0) the angle is 90: TopDown2D turns by 0, as y already points
        // there, and Sidescroller2D by 90 to bring x there.
        rotation = Quaternion::Euler(0.0f, 0.0f, m_mode == PathMode::TopDown2D ? angle - 90.0f : angle);
    } else {
        rotation = Quaternion::LookRotation(direction, m_stableZRotation ? Vector3::up : m_transform->up());
    }
    // Locks work on world Euler angles, and the detour through them is skipped when no axis is
    // locked.
    if (m_lockRotation != AxisConstraint::None)
        rotation = Quaternion::Euler(Constrained(rotation.eulerAngles(), m_transform->eulerAngles(), m_lockRotation));
    m_transform->set_rotation(rotation);
}
