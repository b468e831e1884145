#pragma once

#include "core/Collections.h"
#include "engine/math/Color32.h"
#include "engine/toolkit/VertexBuffer.h"

/// A filled polygon with soft edges: uv x is 0 at the centre and 1 on the outline.
class CenterAAPolygonMesh : public Toolkit::MeshBuilder {
public:
    List<Vector2> sidePoints;
    std::optional<Color32> fillColor;

    /// At least 3 points; fewer logs an error and keeps the old shape.
    void SetData(const std::vector<Vector2>& points, const std::optional<Color32>& color = std::nullopt);
    void OnPopulateMesh(Toolkit::VertexBuffer& vertexBuffer) override;
    bool HitTest(Rect contentRect, Vector2 point) override;

    /// Moves each vertex along its corner's bisector so that the edges move by `expand`.
    static std::vector<Vector2> Expand(const std::vector<Vector2>& polygon, float expand);
    static float GetLength(float x, float y);
};

/// A band of `lineSize` inside a polygon's outline, soft at both edges.
class CenterAAPolygonLineMesh : public Toolkit::MeshBuilder {
public:
    List<Vector2> sidePointList;
    List<Vector2> insidePointList;
    float lineSize = 1.0f;
    std::optional<Color32> fillColor;

    void SetData(const std::vector<Vector2>& points, float size, const std::optional<Color32>& color = std::nullopt);
    void OnPopulateMesh(Toolkit::VertexBuffer& vertexBuffer) override;
    /// The outer outline counts, hole and all.
    bool HitTest(Rect contentRect, Vector2 point) override;
};
