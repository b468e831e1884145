/*
 * Stores the points of a line and, for each camera, builds a ribbon through them that turns its
 * flat side to the viewer. `Build` walks the points twice, first to measure the whole length and
 * then to place one edge per point, with width, colour and texture coordinate taken from the share
 * of the length covered so far. `WorldPosition` puts the points into world space for both `Build`
 * and `bounds`.
 */
#include "engine/particles/LineRenderer.h"

#include "core/Collections.h"
#include "core/Format.h"
#include "engine/graphics/Camera.h"

void LineRenderer::set_positionCount(int value) {
    if (value < 0 || value > MaxPositions)
        throw RangeError(text::Format("a line has between 0 and {0} positions", MaxPositions));
    m_positions.resize(static_cast<size_t>(value));
}

Vector3 LineRenderer::GetPosition(int index) const {
    return m_positions[IndexedCollection::CheckIndex(index, m_positions.size())];
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    m_positions[IndexedCollection::CheckIndex(index, m_positions.size())] = position;
}

void LineRenderer::SetPositions(const std::vector<Vector3>& positions) {
    SetPositions(std::span<const Vector3>(positions));
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    if (positions.size() > static_cast<size_t>(MaxPositions))
        throw RangeError(text::Format("a line has between 0 and {0} positions", MaxPositions));
    m_positions.assign(positions.begin(), positions.end());
}

Vector3 LineRenderer::WorldPosition(size_t index) const {
    return useWorldSpace ? m_positions[index] : transform().TransformPoint(m_positions[index]);
}

Bounds LineRenderer::bounds() const {
    if (m_positions.empty())
        return Bounds(transform().position(), Vector3::zero);
    // Widths may be negative, so magnitudes are compared. Widths of 1 and -3 with a multiplier of
    // 2 give 6.
    const float widest = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier);
    Bounds all(WorldPosition(0), Vector3::zero);
    for (size_t index = 0; index < m_positions.size(); ++index)
        all.Encapsulate(Bounds(WorldPosition(index), Vector3::one * widest));
    return all;
}

void LineRenderer::Build(const Camera& camera) {
    const size_t count = m_positions.size();
    if (count < 2)
        return;
    // A loop visits the first point again at its end: three points give the sections 0, 1, 2, 0
    // through the modulo in `at`.
    const size_t sections = loop ? count + 1 : count;
    const Vector3 eye = camera.transform().position();
    const auto at = [&](size_t index) { return WorldPosition(index % count); };

    float length = 0.0f;
    for (size_t index = 1; index < sections; ++index)
        length += Vector3::Distance(at(index - 1), at(index));

    float along = 0.0f;
    for (size_t index = 0; index < sections; ++index) {
        const Vector3 position = at(index);
        if (index > 0)
            along += Vector3::Distance(at(index - 1), position);
        // When all points coincide the length is zero, so the share comes from the index instead
        // of a division by zero.
        const float share = length > 0.0f ? along / length : static_cast<float>(index) / (sections - 1);
        // Inner points take the direction from their previous to their next neighbour, which
        // smooths corners; the two ends have one neighbour to use.
        const Vector3 way = at(std::min(index + 1, sections - 1)) - at(index > 0 ? index - 1 : 0);
        const Vector3 view = camera.orthographic ? camera.transform().forward() : position - eye;
        const Vector3 across = Vector3::Cross(view.normalized(), way.normalized()).normalized();
        // Halved because the edge reaches this far to both sides. Widths 1 and 3 at share 0.5,
        // times 2, give 2 a side.
        const float halfWidth = Mathf::Lerp(startWidth, endWidth, share) * widthMultiplier * 0.5f;
        const Color color = colorGradient ? colorGradient->Evaluate(share) : Color::Lerp(startColor, endColor, share);
        AddEdge(position, across * halfWidth, color, share);
        if (index > 0)
            JoinLastEdges();
    }
}
