#pragma once

#include <optional>

#include "engine/camerapath/SplinePoints.h"
#include "engine/math/CubicBezier.h"

enum class SplineInterpolation { Linear = 0, CatmullRom = 1, Bezier = 2 };

/// A value at a share of a path's curves. Between two keys it changes evenly, and beyond the outer ones it holds.
struct SplineKey {
    float percent = 0.0f;
    float value = 0.0f;
};

/// A way through control points, with event points and lists of values along it. It follows its transform.
///
/// A place on it has two measures, both from 0 to 1: the share of its length, which animators advance, and the share
/// of its curves, in which points, events and keys are placed. What needs the shape throws `StateError` without points.
class SplinePath : public Component {
public:
    SplineInterpolation interpolation = SplineInterpolation::CatmullRom;
    /// Adds a curve from the last point back to the first.
    bool loop = false;
    List<Ref<SplinePoint>> points;
    List<Ref<SplineMarker>> eventPoints;
    /// Keys may be in any order. Degrees, units of length a second, and a factor on that speed which eases into and
    /// out of a halt.
    List<SplineKey> fovList;
    List<SplineKey> speedList;
    List<SplineKey> delayList;
    NOT_SERIALIZED float lifetime = 0.0f;

    PROPERTY int curveCount() const;
    /// In world units.
    PROPERTY float length() { return Chain().length(); }

    /// Both add the component to the path's object and append it. `type` derives from `SplineMarker`.
    Ref<SplinePoint> AddPoint(Vector3 localPosition);
    Ref<SplineMarker> AddEventPoint(Type type, float percent);

    /// The two conversions keep 0 and 1 exactly.
    float ToCurveShare(float lengthShare);
    float ToLengthShare(float curveShare);
    /// `ToCurveShare(lengthShare)` and the place there in the world, for callers that need both each frame.
    /// With `shapeKnown`, the shape is taken as it was when it was last measured, for a caller that has just measured
    /// it, as `length` does, and asks for many places in a row.
    NATIVE_ONLY std::pair<float, Vector3> CurveShareAndPosition(float lengthShare, bool shapeKnown = false);
    /// The index of the point that begins the curve at that place.
    int GetPointNumber(float lengthShare);

    /// In the world, at a share of the length or, with `ignoreNormalisation`, of the curves.
    Vector3 GetPosition(float share, bool ignoreNormalisation = false);
    Vector3 GetDirection(float share, bool ignoreNormalisation = false);

    /// The lists at a share of the curves. Empty ones give 60, 0 and 1.
    float FovAt(float curveShare) const;
    float SpeedAt(float curveShare) const;
    float EaseAt(float curveShare) const;

private:
    /// All that the chain depends on.
    struct Shape {
        SplineInterpolation interpolation = SplineInterpolation::Linear;
        bool loop = false;
        Vector3 scale;
        /// Each point's position and handle.
        std::vector<std::pair<Vector3, Vector3>> knots;
    };

    bool HasShape(const Shape& shape) const;
    /// Scaled, but neither turned nor moved; measured again when the shape has changed.
    const math::BezierChain& Chain();
    float ParameterAt(float share, bool ignoreNormalisation);

    Shape m_shape;
    std::optional<math::BezierChain> m_chain;
};
