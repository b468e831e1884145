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

void EffectRenderer::BeginSecondSubMesh() {
    m_secondSubMesh = m_triangles.size();
}

void EffectRenderer::JoinLastEdges() {
    const int first = static_cast<int>(m_vertices.size()) - 4;
    m_triangles.insert(m_triangles.end(), {first, first + 1, first + 3, first, first + 3, first + 2});
}

Ref<Mesh> EffectRenderer::MeshToDraw(const Camera& camera) {
    m_vertices.clear();
    m_colors.clear();
    m_uv.clear();
    m_triangles.clear();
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
