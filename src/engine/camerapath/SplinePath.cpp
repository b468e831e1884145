/*
 * Turns control points and settings into a chain of Bezier curves and answers questions about
 * places along it. Callers give a share of the length or of the curves; ParameterAt converts it to
 * the chain's own parameter, which runs from 0 to the number of segments. Queries about the shape
 * go through Chain, which measures again only when its inputs differ from the stored Shape. The
 * chain is kept in scaled local space, and the transform's rotation and position are applied to
 * each result.
 */
#include "engine/camerapath/SplinePath.h"

#include "core/Format.h"

using math::CubicBezier;

namespace {

constexpr int kSubdivisions = 64;

// Finds the nearest key on either side in one pass, so the list needs no sorting. Where keys share
// a percent, the later one in the list counts from that place on and the earlier one just before
// it, which makes a jump.
float Evaluate(const List<SplineKey>& keys, float percent, float fallback) {
    const SplineKey* before = nullptr;
    const SplineKey* after = nullptr;
    for (const SplineKey& key : keys.items()) {
        if (key.percent <= percent && (!before || key.percent >= before->percent))
            before = &key;
        if (key.percent > percent && (!after || key.percent < after->percent))
            after = &key;
    }
    // Keys of 10 at 0.2 and 30 at 0.6 give 15 at 0.3, a quarter of the way between them.
    if (before && after)
        return Mathf::Lerp(before->value, after->value, Mathf::InverseLerp(before->percent, after->percent, percent));
    return before ? before->value : after ? after->value : fallback;
}

} // namespace

int SplinePath::curveCount() const {
    return points.Count() < 2 ? 0 : loop ? points.Count() : points.Count() - 1;
}

Ref<SplinePoint> SplinePath::AddPoint(Vector3 localPosition) {
    const Ref<SplinePoint> point = gameObject().AddComponent<SplinePoint>();
    point->position = localPosition;
    points.Add(point);
    return point;
}

Ref<SplineMarker> SplinePath::AddEventPoint(Type type, float percent) {
    if (!type->IsA(typeInfoOf<SplineMarker>))
        throw ArgumentError(text::Format("{0} is no event point", std::string_view(type->name)));
    const Ref<SplineMarker> marker = Cast<SplineMarker>(gameObject().AddComponent(type));
    marker->set_percent(percent);
    eventPoints.Add(marker);
    return marker;
}

float SplinePath::ToCurveShare(float lengthShare) {
    const math::BezierChain& chain = Chain();
    // Written as a negated range test so that NaN lands here and becomes 0. The ends skip the
    // chain lookup and stay exact, and a path without length keeps the clamped share.
    if (!(lengthShare > 0.0f && lengthShare < 1.0f) || chain.length() == 0.0f)
        return lengthShare > 0.0f ? std::min(lengthShare, 1.0f) : 0.0f;
    // On a chain of 4 segments, a parameter of 1.5 is a curve share of 0.375.
    return chain.ParameterAt(lengthShare * chain.length()) / static_cast<float>(chain.segmentCount());
}

std::pair<float, Vector3> SplinePath::CurveShareAndPosition(float lengthShare, bool shapeKnown) {
    // A known shape skips the comparison of every point, but a path that was never measured still
    // goes through Chain.
    const math::BezierChain& chain = shapeKnown && m_chain ? *m_chain : Chain();
    const float segments = static_cast<float>(chain.segmentCount());
    const float curveShare = !(lengthShare > 0.0f && lengthShare < 1.0f) || chain.length() == 0.0f
                                 ? (lengthShare > 0.0f ? std::min(lengthShare, 1.0f) : 0.0f)
                                 : chain.ParameterAt(lengthShare * chain.length()) / segments;
    return {curveShare, transform().position() + transform().rotation() * chain.Point(curveShare * segments)};
}

float SplinePath::ToLengthShare(float curveShare) {
    const math::BezierChain& chain = Chain();
    if (curveShare >= 1.0f || chain.length() == 0.0f)
        return Mathf::Clamp01(curveShare);
    return chain.DistanceAt(curveShare * static_cast<float>(chain.segmentCount())) / chain.length();
}

int SplinePath::GetPointNumber(float lengthShare) {
    const float parameter = ParameterAt(lengthShare, false);
    // At the very end the parameter equals the number of segments, so on 4 curves the clamp turns
    // 4 into 3, the last curve.
    return std::clamp(Mathf::FloorToInt(parameter), 0, Chain().segmentCount() - 1);
}

Vector3 SplinePath::GetPosition(float share, bool ignoreNormalisation) {
    const float parameter = ParameterAt(share, ignoreNormalisation);
    return transform().position() + transform().rotation() * Chain().Point(parameter);
}

Vector3 SplinePath::GetDirection(float share, bool ignoreNormalisation) {
    const float parameter = ParameterAt(share, ignoreNormalisation);
    return transform().rotation() * Chain().Tangent(parameter).normalized();
}

float SplinePath::FovAt(float curveShare) const {
    return Evaluate(fovList, curveShare, 60.0f);
}

float SplinePath::SpeedAt(float curveShare) const {
    return Evaluate(speedList, curveShare, 0.0f);
}

float SplinePath::EaseAt(float curveShare) const {
    return Evaluate(delayList, curveShare, 1.0f);
}

bool SplinePath::HasShape(const Shape& shape) const {
    const auto same = [](const Ref<SplinePoint>& point, const std::pair<Vector3, Vector3>& knot) {
        return point->position.Equals(knot.first) && point->handle.Equals(knot.second);
    };
    // The four-iterator form also compares the counts, so an added or removed point is noticed.
    // The transform's position and rotation are left out because the chain does not contain them.
    return interpolation == shape.interpolation && loop == shape.loop && transform().lossyScale() == shape.scale &&
           std::equal(points.items().begin(), points.items().end(), shape.knots.begin(), shape.knots.end(), same);
}

// The reference points into m_chain, so it holds only until a changed shape is measured.
const math::BezierChain& SplinePath::Chain() {
    if (m_chain && HasShape(m_shape))
        return *m_chain;
    if (points.IsEmpty())
        throw StateError(text::Format("the path \"{0}\" has no points", name()));

    Shape shape{interpolation, loop, transform().lossyScale(), {}};
    std::vector<Vector3> positions;
    for (const Ref<SplinePoint>& point : points.items()) {
        shape.knots.emplace_back(point->position, point->handle);
        positions.push_back(Vector3::Scale(point->position, shape.scale));
    }
    std::vector<CubicBezier> curves =
        CubicBezier::Through(positions, interpolation == SplineInterpolation::CatmullRom, loop);
    for (size_t index = 0; index < curves.size() && interpolation == SplineInterpolation::Bezier; ++index) {
        const auto handleOf = [&](size_t at) { return Vector3::Scale(shape.knots[at].second, shape.scale); };
        curves[index].firstControl = curves[index].start + handleOf(index);
        // The remainder matters on a loop: with 3 points, curve 2 ends at point 0 and takes that
        // point's handle. Subtracting the handle here and adding it above keeps the tangent
        // straight through the point.
        curves[index].secondControl = curves[index].end - handleOf((index + 1) % positions.size());
    }
    m_shape = std::move(shape);
    return m_chain.emplace(std::move(curves), kSubdivisions);
}

float SplinePath::ParameterAt(float share, bool ignoreNormalisation) {
    return (ignoreNormalisation ? share : ToCurveShare(share)) * static_cast<float>(Chain().segmentCount());
}
