#pragma once

#include <vector>

#include "core/Ref.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

namespace Toolkit {

/// How the standard shader treats a vertex's uv.
enum class Ink {
    /// The colour alone.
    Solid,
    /// The colour times the widget's texture.
    Textured,
    /// The colour times the glyph atlas, in whose pixels uv is given.
    Glyph,
    /// The colour, fading out over the last pixel before uv.x reaches 1.
    SoftEdge,
};

struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
    Ink ink = Ink::Solid;
};

/// The triangles of one widget, in its own space.
class VertexBuffer : public RefCounted {
public:
    /// The widget's rectangle and colour.
    Rect contentRect;
    Color32 vertexColor{255, 255, 255};
    /// For the vertices that are added from now on.
    Ink ink = Ink::Solid;

    NATIVE_ONLY std::vector<Vertex> vertices;
    NATIVE_ONLY std::vector<int> indices;

    PROPERTY int vertexCount() const { return static_cast<int>(vertices.size()); }
    PROPERTY int indexCount() const { return static_cast<int>(indices.size()); }
    Vertex GetVertex(int index) const;
    int GetIndex(int position) const;

    void AddVertex(Vector2 position, Vector2 uv, Color32 color) { vertices.push_back({position, uv, color, ink}); }
    /// Throws `RangeError` for a vertex that has not been added yet.
    void AddTriangle(int a, int b, int c);
    /// The top left corner of `rect` gets `uv`'s (x, y), the bottom right one its (xMax, yMax).
    void AddQuad(Rect rect, Rect uv, Color32 color);
    void Clear();
};

/// Gives a shape its triangles.
class MeshBuilder : public RefCounted {
public:
    virtual void OnPopulateMesh(VertexBuffer& vertexBuffer) = 0;
    virtual bool HitTest(Rect contentRect, Vector2 point) { return contentRect.Contains(point); }
};

} // namespace Toolkit
