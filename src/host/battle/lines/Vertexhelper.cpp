/*
 * Holds the raw arrays of a mesh and copies them into a mesh, either one set alone or several
 * joined into one.
 */
#include "host/battle/lines/Vertexhelper.h"

#include "core/Collections.h"
#include "engine/graphics/Mesh.h"

// `trisCount` counts indexes and not triangles: a quad of two triangles takes 4 vertices and 6
// indexes.
Vertexhelper::Vertexhelper(int vertCount, int trisCount, int uvCount, int colorCount)
    : vertices(Array<Vector3>::OfLength(vertCount)), triangles(Array<int>::OfLength(trisCount)),
      uv(Array<Vector2>::OfLength(uvCount)), color(Array<Color>::OfLength(colorCount)) {}

void Vertexhelper::FillMesh(Mesh& outMesh) const {
    outMesh.set_vertices(vertices.items());
    outMesh.set_triangles(triangles.items());
    outMesh.set_uv(uv.items());
    outMesh.set_colors(color.items());
}

void Vertexhelper::CombineAndFillMesh(const std::vector<Vertexhelper>& meshes, Mesh& outMesh) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    for (const Vertexhelper& part : meshes) {
        // Indexes are shifted by the vertices already joined. After a part with 4 vertices, the
        // next part's triangle 0, 1, 2 becomes 4, 5, 6.
        const int first = static_cast<int>(vertices.size());
        vertices.insert(vertices.end(), part.vertices.items().begin(), part.vertices.items().end());
        for (const int index : part.triangles.items())
            triangles.push_back(index + first);
        // Nothing is filled in for missing entries. A part with fewer coordinates or colours than
        // vertices would move those of all later parts onto the wrong vertices.
        uv.insert(uv.end(), part.uv.items().begin(), part.uv.items().end());
        colors.insert(colors.end(), part.color.items().begin(), part.color.items().end());
    }
    outMesh.set_vertices(vertices);
    outMesh.set_triangles(triangles);
    outMesh.set_uv(uv);
    outMesh.set_colors(colors);
}
