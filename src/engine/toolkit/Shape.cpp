/*
 * Builds a figure as a solid part with fading rings along its edges, so that smoothness comes from
 * vertex alpha. `BuildMesh` takes several outlines of one kind at different insets and joins
 * neighbouring ones with `AddRing`, which relies on their points matching index by index. A mesh
 * builder, when set, replaces both the drawing and the hit test.
 */
#include "engine/toolkit/Shape.h"

#include <cmath>
#include <vector>

namespace Toolkit {
namespace {

constexpr int kCornerSteps = 8;
constexpr int kEllipseSteps = 64;

// Never turns the rectangle inside out: an inset of 8 on a width of 10 stops at 5 and leaves width
// 0 at the middle. A negative inset grows it.
Rect Inset(Rect rect, float by) {
    const float dx = Mathf::Min(by, rect.width / 2);
    const float dy = Mathf::Min(by, rect.height / 2);
    return {rect.x + dx, rect.y + dy, rect.width - 2 * dx, rect.height - 2 * dy};
}

/// The outline clockwise on the screen, with the same number of points for any size, so two outlines make a ring.
std::vector<Vector2> Outline(ShapeKind kind, Rect rect, float radius) {
    std::vector<Vector2> points;
    if (kind == ShapeKind::Ellipse) {
        const Vector2 centre = rect.center();
        for (int i = 0; i < kEllipseSteps; ++i) {
            const float angle = 2 * Mathf::PI * static_cast<float>(i) / kEllipseSteps;
            points.emplace_back(centre.x + std::cos(angle) * rect.width / 2,
                                centre.y + std::sin(angle) * rect.height / 2);
        }
        return points;
    }
    // A radius below 0 gives square corners. Each corner still gets its nine points, all in one
    // place, which keeps the count at 36.
    radius = Mathf::Clamp(radius, 0.0f, Mathf::Min(rect.width, rect.height) / 2);
    // The order follows the angle, which with y downward runs from the right to the bottom: corner
    // 0 is the bottom right, and corner 1 at step 4 points 135 degrees round, to the lower left.
    const Vector2 centres[] = {{rect.xMax() - radius, rect.yMax() - radius},
                               {rect.x + radius, rect.yMax() - radius},
                               {rect.x + radius, rect.y + radius},
                               {rect.xMax() - radius, rect.y + radius}};
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= kCornerSteps; ++step) {
            const float angle = (static_cast<float>(corner) + static_cast<float>(step) / kCornerSteps) * Mathf::PI / 2;
            points.emplace_back(centres[corner].x + std::cos(angle) * radius,
                                centres[corner].y + std::sin(angle) * radius);
        }
    return points;
}

// Both outlines must have the same length. Inner and outer points alternate, so point i has its
// inner vertex at `first` + 2i and its outer one right after; the remainder joins the last pair to
// the first.
void AddRing(VertexBuffer& buffer, const std::vector<Vector2>& inner, Color32 innerColor,
             const std::vector<Vector2>& outer, Color32 outerColor) {
    const int first = buffer.vertexCount();
    const int count = static_cast<int>(inner.size());
    for (int i = 0; i < count; ++i) {
        buffer.AddVertex(inner[static_cast<size_t>(i)], {}, innerColor);
        buffer.AddVertex(outer[static_cast<size_t>(i)], {}, outerColor);
    }
    for (int i = 0; i < count; ++i) {
        const int a = first + 2 * i;
        const int b = first + 2 * ((i + 1) % count);
        buffer.AddTriangle(a, a + 1, b + 1);
        buffer.AddTriangle(a, b + 1, b);
    }
}

} // namespace

void Shape::BuildMesh(VertexBuffer& buffer) {
    // Comes before the size check, so a builder is called for an empty rectangle too.
    if (m_meshBuilder) {
        m_meshBuilder->OnPopulateMesh(buffer);
        return;
    }
    const Rect rect = buffer.contentRect;
    if (rect.width <= 0 || rect.height <= 0)
        return;
    const Color32 color = buffer.vertexColor;
    // Only the alpha differs, so the fade keeps its colour instead of darkening toward the edge.
    Color32 faded = color;
    faded.a = 0;
    // The edge fades over `softness`, or over one unit, which keeps it smooth without a multisampled target.
    const float fringe = Mathf::Max(m_softness, 1.0f);
    // The fade lies half inside and half outside the rectangle, which puts half opacity on its
    // true edge. The radius changes with the inset, so that the corners stay concentric.
    const std::vector<Vector2> edge = Outline(m_kind, Inset(rect, fringe / 2), m_cornerRadius - fringe / 2);
    const std::vector<Vector2> outside = Outline(m_kind, Inset(rect, -fringe / 2), m_cornerRadius + fringe / 2);
    if (m_lineWidth > 0) {
        // With a line width of 4 and a fringe of 1, the solid band runs from 0.5 to 3.5 inside the
        // edge and fades out by 4.5, so the half-opacity points are 4 apart. A line thinner than
        // the fringe is left with the two fades alone.
        const float band = Mathf::Max(m_lineWidth - fringe, 0.0f);
        const std::vector<Vector2> inner =
            Outline(m_kind, Inset(rect, fringe / 2 + band), m_cornerRadius - fringe / 2 - band);
        const std::vector<Vector2> insideFade =
            Outline(m_kind, Inset(rect, fringe * 1.5f + band), m_cornerRadius - fringe * 1.5f - band);
        AddRing(buffer, inner, color, edge, color);
        AddRing(buffer, insideFade, faded, inner, color);
    } else {
        // A fan from the centre fills the figure, which works because both kinds are convex.
        const int centre = buffer.vertexCount();
        buffer.AddVertex(rect.center(), {}, color);
        const int first = buffer.vertexCount();
        for (const Vector2 point : edge)
            buffer.AddVertex(point, {}, color);
        const int count = static_cast<int>(edge.size());
        for (int i = 0; i < count; ++i)
            buffer.AddTriangle(centre, first + i, first + (i + 1) % count);
    }
    AddRing(buffer, edge, color, outside, faded);
}

// The built-in rectangle answers over its whole area, rounded corners and the inside of an outline
// included.
Ref<Widget> Shape::HitTest(Vector2 point) {
    const Rect rect = ContentRect();
    bool inside = false;
    if (m_meshBuilder) {
        inside = m_meshBuilder->HitTest(rect, point);
    } else if (m_kind == ShapeKind::Ellipse) {
        if (rect.width > 0 && rect.height > 0) {
            const Vector2 offset = point - rect.center();
            // Scales the ellipse to a unit circle: in one of 100 by 50, a point 30 right and 10
            // below the centre gives 0.6 and 0.4, and 0.52 is inside. The size check above
            // prevents a division by zero.
            const float nx = offset.x / (rect.width / 2);
            const float ny = offset.y / (rect.height / 2);
            inside = nx * nx + ny * ny <= 1.0f;
        }
    } else {
        inside = rect.Contains(point);
    }
    return inside ? Ref<Widget>(this) : nullptr;
}

} // namespace Toolkit
