/*
 * Builds and hit-tests two polygon meshes from a list of outline points. SetData stores the
 * points, and OnPopulateMesh later turns them into vertices, taking the buffer's own colour when
 * none was given. The filled mesh is a fan around the average of its points; the line mesh is a
 * band between the outline and a second one that Expand computes from it. Both hit tests use the
 * same even-odd check on the outer points.
 */
#include "host/ui/widgets/CenterAAPolygonMesh.h"

#include <cmath>

#include "core/Error.h"
#include "core/Log.h"

using namespace Toolkit;

namespace {

constexpr const char* kTooFewPoints = "多边形点错误，最低3边";

// Gives the zero vector for zero length, so two equal neighbouring points cause no division by
// zero.
Vector2 Unit(Vector2 value) {
    const float length = std::sqrt(value.x * value.x + value.y * value.y);
    return length > 0 ? value / length : Vector2::zero;
}

/// Even-odd over the outline.
bool InsidePolygon(const std::vector<Vector2>& points, Rect contentRect, Vector2 point) {
    if (!contentRect.Contains(point) || points.size() < 3)
        return false;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        // One end must be strictly under the point's y and the other at or over it. That counts a
        // vertex at exactly this height once where the outline passes through, and keeps b.y - a.y
        // from being zero in the division. Crossings left of the point flip the result: in a
        // square from 0 to 10, the point (5, 5) has one, at x = 0, and is inside.
        if (((a.y < point.y && b.y >= point.y) || (b.y < point.y && a.y >= point.y)) &&
            (a.x <= point.x || b.x <= point.x))
            if (a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x) < point.x)
                inside = !inside;
    }
    return inside;
}

} // namespace

void CenterAAPolygonMesh::SetData(const std::vector<Vector2>& points, const std::optional<Color32>& color) {
    if (points.size() < 3) {
        logging::Error(kTooFewPoints);
        return;
    }
    sidePoints = List<Vector2>(points);
    fillColor = color;
}

void CenterAAPolygonMesh::OnPopulateMesh(VertexBuffer& vertexBuffer) {
    // The list is public and can be changed without SetData, so the count is checked again here.
    if (!sidePoints || sidePoints.Count() < 3)
        return;
    const std::vector<Vector2>& points = sidePoints.items();
    const Color32 color = fillColor.value_or(vertexBuffer.vertexColor);
    Vector2 centre;
    for (const Vector2 point : points)
        centre = centre + point;
    centre = centre / static_cast<float>(points.size());
    // The buffer may already hold vertices, so the triangle indices count from here.
    const int first = vertexBuffer.vertexCount();
    vertexBuffer.AddVertex(centre, {0, 0}, color);
    for (const Vector2 point : points)
        vertexBuffer.AddVertex(point, {1, 0}, color);
    const int count = static_cast<int>(points.size());
    // The modulo closes the fan: with 4 points and first at 0, the last triangle is 0, 4, 1.
    for (int i = 0; i < count; ++i)
        vertexBuffer.AddTriangle(first, first + 1 + i, first + 1 + (i + 1) % count);
}

bool CenterAAPolygonMesh::HitTest(Rect contentRect, Vector2 point) {
    return sidePoints && InsidePolygon(sidePoints.items(), contentRect, point);
}

std::vector<Vector2> CenterAAPolygonMesh::Expand(const std::vector<Vector2>& polygon, float expand) {
    std::vector<Vector2> result = polygon;
    const size_t count = polygon.size();
    if (count < 3)
        return result;
    for (size_t i = 0; i < count; ++i) {
        const Vector2 p = polygon[i];
        const Vector2 a = Unit(polygon[(i + count - 1) % count] - p);
        const Vector2 b = Unit(polygon[(i + 1) % count] - p);
        // This is the sine of half the corner's angle. At a right angle the dot product is 0 and h
        // is about 0.707, so moving the edges by 10 takes the vertex about 14.14 along the
        // bisector. Max keeps a rounding error from putting a negative number under the root.
        const float h = std::sqrt(Mathf::Max(0.0f, (1.0f - Vector2::Dot(a, b)) / 2));
        // Where the outline folds back on itself there is no corner to move along: the vertex stays.
        if (h < 1e-5f)
            continue;
        const Vector2 sum = a + b;
        if (GetLength(sum.x, sum.y) > 0.00001f) {
            float d = -expand / h;
            // The sum of a and b points into the smaller angle, which lies inside the outline at a
            // convex corner and outside at a reflex one. The sign of the turn makes up for that,
            // so both kinds move to the same side. Listing the points in the reverse order swaps
            // that side.
            if (Vector2::SignedAngle(a, b) > 0)
                d = -d;
            result[i] = p + Unit(sum) * d;
        } else {
            // A straight run: across the edge, to the side that the corners move to in the same outline.
            const Vector2 across(-b.y, b.x);
            result[i] = p - across * expand;
        }
    }
    return result;
}

float CenterAAPolygonMesh::GetLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

void CenterAAPolygonLineMesh::SetData(const std::vector<Vector2>& points, float size,
                                      const std::optional<Color32>& color) {
    if (points.size() < 3) {
        logging::Error(kTooFewPoints);
        return;
    }
    sidePointList = List<Vector2>(points);
    // Expand returns one vertex per input vertex at the same index, which lets OnPopulateMesh pair
    // the two lists.
    insidePointList = List<Vector2>(CenterAAPolygonMesh::Expand(points, -size));
    lineSize = size;
    fillColor = color;
}

void CenterAAPolygonLineMesh::OnPopulateMesh(VertexBuffer& vertexBuffer) {
    if (!sidePointList || !insidePointList || sidePointList.Count() < 3 ||
        insidePointList.Count() != sidePointList.Count())
        return;
    const std::vector<Vector2>& outer = sidePointList.items();
    const std::vector<Vector2>& inner = insidePointList.items();
    const Color32 color = fillColor.value_or(vertexBuffer.vertexColor);
    const int first = vertexBuffer.vertexCount();
    const int count = static_cast<int>(outer.size());
    // Corner i takes three vertices from first + 3 * i: outer, midway and inner. Their uv x runs
    // 1, 0, 1 across the band.
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        vertexBuffer.AddVertex(outer[index], {1, 0}, color);
        vertexBuffer.AddVertex((outer[index] + inner[index]) / 2.0f, {0, 0}, color);
        vertexBuffer.AddVertex(inner[index], {1, 0}, color);
    }
    for (int i = 0; i < count; ++i) {
        const int k = first + 3 * i;
        const int next = first + 3 * ((i + 1) % count);
        // Two triangles fill the outer half of this side and two the inner half, so 4 points give
        // 12 vertices and 16 triangles.
        vertexBuffer.AddTriangle(k, next, next + 1);
        vertexBuffer.AddTriangle(k + 1, k, next + 1);
        vertexBuffer.AddTriangle(k + 1, next + 1, next + 2);
        vertexBuffer.AddTriangle(k + 2, k + 1, next + 2);
    }
}

bool CenterAAPolygonLineMesh::HitTest(Rect contentRect, Vector2 point) {
    return sidePointList && InsidePolygon(sidePointList.items(), contentRect, point);
}
