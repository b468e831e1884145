#pragma once

#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

enum class PathType { Linear = 0, CatmullRom = 1, CubicBezier = 2 };

/// Which of its axes an object turns toward what it looks at: none, z, y (in the xy plane), or x (in the xy plane).
enum class PathMode { Ignore = 0, Full3D = 1, TopDown2D = 2, Sidescroller2D = 3 };

/// Bits that name the axes to leave alone.
enum class AxisConstraint { None = 0, X = 2, Y = 4, Z = 8 };

/// The way of a path tween. It is read at the tween's first update, so it may be filled until then.
class TweenPath : public RefCounted {
public:
    TweenPath(PathType type, const Array<Vector3>& wayPoints, int subdivisionsXSegment = 10);

    PathType type;
    /// The points after the object's own position; may be absent. A Bezier path has three for each segment: its
    /// end, then its first and second control point.
    Array<Vector3> wps;
    /// How finely each curved segment is measured for an even speed; 1 to 1,000.
    int subdivisionsXSegment;
};

/// Moves a transform from where it stands through the way points, at an even speed before easing.
class PathTween : public Tween {
public:
    NATIVE_ONLY PathTween(Transform& target, Space space, TweenPath& path, float duration, PathMode mode);

    PROPERTY Ref<TweenPath> path() const { return m_path; }

    /// A closed path returns to its start.
    Ref<PathTween> SetOptions(bool closePath, AxisConstraint lockPosition = AxisConstraint::None,
                              AxisConstraint lockRotation = AxisConstraint::None);
    /// Keeps the object turned toward a world point, or toward another object. With `stableZRotation` it never rolls.
    Ref<PathTween> SetLookAt(Vector3 position, bool stableZRotation = false);
    Ref<PathTween> SetLookAt(Transform& other, bool stableZRotation = false);
    /// Keeps it turned toward the point that lies this share of the path ahead.
    Ref<PathTween> SetLookAt(float lookAhead, bool stableZRotation = false);

private:
    enum class Look { Nowhere, AtPoint, AtObject, Ahead };

    Apply BeginPath();
    Ref<PathTween> SetLook(Look look, bool stableZRotation);
    Vector3 Position() const;
    void Place(Vector3 point) const;
    /// In the world; `ahead` is the way of the path in its own space.
    Vector3 LookDirection(Vector3 ahead) const;
    void Turn(Vector3 direction) const;

    Ref<Transform> m_transform;
    Ref<TweenPath> m_path;
    /// `Self` stands for the parent's space.
    Space m_space;
    PathMode m_mode;
    bool m_closed = false;
    AxisConstraint m_lockPosition = AxisConstraint::None;
    AxisConstraint m_lockRotation = AxisConstraint::None;
    Look m_look = Look::Nowhere;
    Vector3 m_lookPoint;
    Ref<Transform> m_lookObject;
    float m_lookAhead = 0.0f;
    bool m_stableZRotation = false;
};
