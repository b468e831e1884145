/*
 * Builds cubic segments through a list of points and maps one parameter for the whole chain to a
 * segment and a parameter within it. `SetOriginalPoints` shapes the segments, `CalculateDistance`
 * then measures them and gives each its share of the total, and `GetBezierPoint` walks those
 * shares on behalf of `Sample` and `GetTangent`. A change of scale or closure goes through
 * `Rebuild`, which starts again from the kept list of points.
 */
#include "host/battle/curves/Bezier3CurveGroup.h"

#include "host/battle/curves/internal/Chains.h"

namespace {

/// A chain without a length has no shares, and must not make NaN of them.
float Share(float length, float total) {
    return total != 0.0f ? length / total : 0.0f;
}

} // namespace

Bezier3CurveGroup::Bezier3CurveGroup() {}

Bezier3CurveGroup::Bezier3CurveGroup(const List<Vector3>& originalPoints, bool isCloseCurve, float extraPointScale,
                                     bool initDistance, float distanceDeltaT) {
    m_isCloseCurve = isCloseCurve;
    m_extraPointScale = extraPointScale;
    SetOriginalPoints(originalPoints, initDistance, distanceDeltaT);
}

Ref<Bezier3CurveGroup> Bezier3CurveGroup::CreateBezier3CurveGroup(const List<Vector3>& originalPoints,
                                                                  bool isCloseCurve, float extraPointScale,
                                                                  bool initDistance, float distanceDeltaT) {
    return New<Bezier3CurveGroup>(originalPoints, isCloseCurve, extraPointScale, initDistance, distanceDeltaT);
}

List<Vector3> Bezier3CurveGroup::OriginalPoints() const {
    return m_originalPoints;
}

List<Ref<Bezier3Point>> Bezier3CurveGroup::Bezier3Points() const {
    return m_bezier3Points;
}

float Bezier3CurveGroup::AllDistance() const {
    return m_allDistance;
}

float Bezier3CurveGroup::ExtraPointScale() const {
    return m_extraPointScale;
}

bool Bezier3CurveGroup::IsCloseCurve() const {
    return m_isCloseCurve;
}

void Bezier3CurveGroup::SetOriginalPoints(const List<Vector3>& originalPoints, bool initDistance,
                                          float distanceDeltaT) {
    if (!originalPoints || originalPoints.Count() < 2)
        throw ArgumentError("曲线点数不能小于2");
    m_originalPoints = originalPoints;
    m_allDistance = 0.0f;

    int count = 0;
    for (const auto& [start, first, second, end] :
         curves::SegmentsThrough(originalPoints, m_isCloseCurve, m_extraPointScale)) {
        // Segments that exist already are reshaped in place, so references to them held elsewhere
        // follow the new curve. Only the extra ones are new objects.
        if (count < m_bezier3Points.Count())
            m_bezier3Points[count]->SetControlPoint(start, first, second, end);
        else
            m_bezier3Points.Add(New<Bezier3Point>(start, first, second, end));
        ++count;
    }
    // `count` never exceeds the size here, so this only cuts off segments left from a longer
    // chain.
    m_bezier3Points.items().resize(static_cast<size_t>(count));
    if (initDistance)
        CalculateDistance(distanceDeltaT);
}

void Bezier3CurveGroup::SetExtraPointScale(float extraPointScale, bool initDistance, float distanceDeltaT) {
    // The new value is stored before the comparison decides anything, because `Rebuild` reads it
    // from the member.
    if (std::exchange(m_extraPointScale, extraPointScale) != extraPointScale)
        Rebuild(initDistance, distanceDeltaT);
}

void Bezier3CurveGroup::ChangeCloseState(bool isCloseCurve, bool initDistance, float distanceDeltaT) {
    if (std::exchange(m_isCloseCurve, isCloseCurve) != isCloseCurve)
        Rebuild(initDistance, distanceDeltaT);
}

void Bezier3CurveGroup::Rebuild(bool initDistance, float distanceDeltaT) {
    // Before any points are set there is nothing to build, and `SetOriginalPoints` would throw.
    // The changed setting simply waits for the first points.
    if (m_originalPoints.Count() > 1)
        SetOriginalPoints(m_originalPoints, initDistance, distanceDeltaT);
}

// Two passes are needed, since a share depends on the finished total: lengths 2 and 6 add up to 8
// and give the shares 0.25 and 0.75.
void Bezier3CurveGroup::CalculateDistance(float deltaT) {
    m_allDistance = 0.0f;
    for (const Ref<Bezier3Point>& segment : m_bezier3Points) {
        segment->CalculateDistance(deltaT);
        m_allDistance += segment->Distance();
    }
    for (const Ref<Bezier3Point>& segment : m_bezier3Points)
        segment->SetScaleT(Share(segment->Distance(), m_allDistance));
}

Ref<Bezier3Point> Bezier3CurveGroup::GetBezierPoint(float t, Out<float> pointT) const {
    pointT = 0.0f;
    if (m_bezier3Points.IsEmpty())
        throw ArgumentError("未生成曲线");
    t = Mathf::Clamp01(t);
    if (t == 0.0f)
        return m_bezier3Points[0];

    float before = 0.0f;
    // With the shares 0.25 and 0.75, `t` = 0.5 passes the first segment, and the second gets (0.5
    // - 0.25) / 0.75, about 0.33.
    for (const Ref<Bezier3Point>& segment : m_bezier3Points) {
        const float share = segment->ScaleT();
        if (t <= before + share) {
            pointT = share > 0.0f ? (t - before) / share : 0.0f;
            return segment;
        }
        before += share;
    }
    // Reached when rounding leaves the sum of the shares just below `t`, and for any `t` above 0
    // while all shares are still 0: both give the very end of the chain.
    pointT = 1.0f;
    return m_bezier3Points[m_bezier3Points.Count() - 1];
}

Vector3 Bezier3CurveGroup::Sample(float t) const {
    float pointT = 0.0f;
    const Ref<Bezier3Point> segment = GetBezierPoint(t, pointT);
    return segment->Sample(pointT);
}

Vector3 Bezier3CurveGroup::GetTangent(float t) const {
    float pointT = 0.0f;
    const Ref<Bezier3Point> segment = GetBezierPoint(t, pointT);
    return segment->GetTangent(pointT);
}

Vector3 Bezier3CurveGroup::GetDirectionByDeltaPos(float startScale, float delta) const {
    const Vector3 here = Sample(startScale);
    // On a chain 8 long, a `delta` of 2 from 0.5 samples at 0.75, and -2 samples at 0.25, where
    // the subtraction is turned round. `Sample` clamps, so the chord shortens near the ends and is
    // zero at 1 for a positive `delta`. A zero `delta` skips the division and gives a zero vector.
    const Vector3 there = Sample(delta != 0.0f ? startScale + delta / m_allDistance : startScale);
    return delta > 0.0f ? there - here : here - there;
}
