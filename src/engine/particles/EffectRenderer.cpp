/*
 * Gathers the vertices, colours, texture coordinates and triangles of an effect in plain vectors
 * and turns them into a mesh. `MeshToDraw` drives this: it empties the vectors, lets the derived
 * class's `Build` refill them through the protected helpers, then copies them into one mesh that
 * is kept between calls. The helpers append to shared vectors, so triangle indices count from the
 * first vertex of the current build.
 */
#include "engine/particles/EffectRenderer.h"

#include "engine/graphics/Mesh.h"

EffectRenderer::EffectRenderer() {
    shadowCastingMode = ShadowCastingMode::Off;
}

void EffectRenderer::AddEdge(Vector3 center, Vector3 half, Color color, float u, float bottom, float top) {
    m_vertices.insert(m_vertices.end(), {center - half, center + half});
    m_colors.insert(m_colors.end(), 2, color.linear());
    m_uv.insert(m_uv.end(), {{u, bottom}, {u, top}});
}

void EffectRenderer::AddVertex(Vector3 position, Vector3 normal, Color color, Vector2 uv) {
    m_vertices.push_back(position);
    m_normals.push_back(normal);
    m_colors.push_back(color.linear());
    m_uv.push_back(uv);
}

void EffectRenderer::AddTriangle(int a, int b, int c) {
    m_triangles.insert(m_triangles.end(), {a, b, c});
}

void EffectRenderer::AddStreamValues(int vertices, Vector2 uv2, Vector4 uv3, Vector4 tangent) {
    const size_t count = static_cast<size_t>(std::max(vertices, 0));
    m_uv2.insert(m_uv2.end(), count, uv2);
    m_uv3.insert(m_uv3.end(), count, uv3);
    m_tangents.insert(m_tangents.end(), count, tangent);
}

void EffectRenderer::BeginSecondSubMesh() {
    m_secondSubMesh = m_triangles.size();
}

void EffectRenderer::JoinLastEdges() {
    // Needs the two edges to be the last four vertices, each stored bottom then top. With six
    // vertices `first` is 2, which gives the triangles 2, 3, 5 and 2, 5, 4.
    const int first = static_cast<int>(m_vertices.size()) - 4;
    m_triangles.insert(m_triangles.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
}

Ref<Mesh> EffectRenderer::MeshToDraw(const Camera& camera) {
    m_vertices.clear();
    m_colors.clear();
    m_uv.clear();
    m_normals.clear();
    m_uv2.clear();
    m_uv3.clear();
    m_tangents.clear();
    m_triangles.clear();
    // Without this, a split from the last build would carry over to one that never begins a second
    // sub-mesh.
    m_secondSubMesh.reset();
    Build(camera);
    if (m_triangles.empty())
        return nullptr;

    if (!m_mesh)
        m_mesh = New<Mesh>();
    m_mesh->Clear();
    m_mesh->set_vertices(m_vertices);
    m_mesh->set_colors(m_colors);
    m_mesh->set_uv(m_uv);
    // The optional channels, only when every vertex has a value.
    const size_t count = m_vertices.size();
    if (m_normals.size() == count)
        m_mesh->set_normals(m_normals);
    // One size check stands for three channels, because `AddStreamValues` extends them all by the
    // same count.
    if (m_uv2.size() == count) {
        m_mesh->set_uv2(m_uv2);
        m_mesh->set_uv3(m_uv3);
        m_mesh->set_tangents(m_tangents);
    }
    if (!m_secondSubMesh) {
        m_mesh->set_triangles(m_triangles);
        return m_mesh;
    }
    const auto split = m_triangles.begin() + static_cast<std::ptrdiff_t>(*m_secondSubMesh);
    m_mesh->set_subMeshCount(2);
    m_mesh->SetTriangles(std::vector<int>(m_triangles.begin(), split), 0);
    m_mesh->SetTriangles(std::vector<int>(split, m_triangles.end()), 1);
    return m_mesh;
}

void EffectRenderer::OnDestroy() {
    DestroyImmediate(m_mesh);
    Renderer::OnDestroy();
}
