#pragma once

#include "engine/scene/Transform.h"

// The points of a `SplinePath` are components on its object or below it, and count once they are in its lists.

/// A point that a path passes through, and what is authored for whoever travels there.
class SplinePoint : public Component {
public:
    /// In the path's local space.
    Vector3 position;
    /// On a Bezier path: the control point after it, relative to it. The one before it lies opposite.
    Vector3 handle;
    /// The camera's Euler angles and its distance behind the pivot.
    Vector3 _rotation;
    float distance = 0.0f;
    /// Units of length a second.
    float speed = 0.0f;

    /// From the path's start to here: the share of its length, that length, and the seconds. `InitPoints` fills them.
    NOT_SERIALIZED float pathPercentage = 0.0f;
    NOT_SERIALIZED float pathLength = 0.0f;
    NOT_SERIALIZED float lifetime = 0.0f;

    /// Among the path's points; -1 when it is on no path.
    PROPERTY int index() const;
    /// As a share of the curves.
    PROPERTY float percentage() const;
};

/// A place on a path where something happens; derived classes say what.
class SplineMarker : public Component {
public:
    /// The control point that it is fixed to; may be absent.
    Ref<SplinePoint> point;

    /// As a share of the curves: that of `point`, or else the value that was set.
    SERIALIZED PROPERTY float percent() const { return point ? point->percentage() : m_percent; }
    /// NaN counts as 0.
    PROPERTY void set_percent(float value) { m_percent = std::isnan(value) ? 0.0f : value; }
    /// Among the path's event points; -1 when it is on no path.
    PROPERTY int index() const;
    /// A percent that scripts keep. While it is negative, reading it stores `percent` first.
    PROPERTY float tempPer();
    PROPERTY void set_tempPer(float value) { m_tempPer = value; }

private:
    float m_percent = 0.0f;
    float m_tempPer = -1.0f;
};
