#pragma once

#include <vector>

#include "core/Collections.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class Mesh;

/// Arrays for building a mesh.
struct Vertexhelper {
    Array<Vector3> vertices;
    Array<int> triangles;
    Array<Vector2> uv;
    Array<Color> color;

    Vertexhelper() = default;
    /// Each array at its length.
    Vertexhelper(int vertCount, int trisCount, int uvCount, int colorCount);

    /// Sets the mesh's vertices, triangles, first texture coordinates and colours.
    void FillMesh(Mesh& outMesh) const;
    /// All of them, one after another, into one mesh; each one's triangles count from its own first vertex.
    static void CombineAndFillMesh(const std::vector<Vertexhelper>& meshes, Mesh& outMesh);
};
