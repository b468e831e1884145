/*
 * Vertices and the triangles that index them are gathered in two growing lists. Reads and
 * AddTriangle() check their numbers, while AddQuad() makes its own valid ones.
 */
#include "engine/toolkit/VertexBuffer.h"

#include "core/Error.h"

namespace Toolkit {

Vertex VertexBuffer::GetVertex(int index) const {
    if (index < 0 || index >= vertexCount())
        throw RangeError("vertex " + std::to_string(index) + " is outside 0.." + std::to_string(vertexCount() - 1));
    return vertices[static_cast<size_t>(index)];
}

int VertexBuffer::GetIndex(int position) const {
    if (position < 0 || position >= indexCount())
        throw RangeError("index " + std::to_string(position) + " is outside 0.." + std::to_string(indexCount() - 1));
    return indices[static_cast<size_t>(position)];
}

void VertexBuffer::AddTriangle(int a, int b, int c) {
    // All three are checked before any is stored, so a throw leaves the indices as they were.
    for (const int vertex : {a, b, c})
        if (vertex < 0 || vertex >= vertexCount())
            throw RangeError("vertex " + std::to_string(vertex) + " has not been added");
    indices.insert(indices.end(), {a, b, c});
}

void VertexBuffer::AddQuad(Rect rect, Rect uv, Color32 color) {
    // Read before the corners are added, this is the first one's index. With 4 vertices present,
    // the triangles are 4, 5, 6 and 4, 6, 7.
    const int first = vertexCount();
    AddVertex(rect.min(), uv.min(), color);
    AddVertex({rect.xMax(), rect.y}, {uv.xMax(), uv.y}, color);
    AddVertex(rect.max(), uv.max(), color);
    AddVertex({rect.x, rect.yMax()}, {uv.x, uv.yMax()}, color);
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

void VertexBuffer::Clear() {
    // Both lists go together, since indices mean nothing without their vertices. `ink`, the colour
    // and the rectangle stay.
    vertices.clear();
    indices.clear();
}

} // namespace Toolkit
