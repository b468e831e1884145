#include "engine/grass/GrassPrototype.h"

Ref<Material> GrassPrototype::runtimeMaterial() {
    if (customMaterial)
        return customMaterial;
    if (!m_defaultMaterial) {
        m_defaultMaterial = New<Material>(*Shader::Find("Morvane/Grass"));
        m_defaultMaterial->set_name(name());
    }
    return m_defaultMaterial;
}

bool GrassPrototype::isBillboard() const {
    return detailRenderMode == DetailRenderMode::GrassBillboard && !useCrossQuads && !prototypeMesh;
}

Ref<Mesh> GrassPrototype::MakeMesh() const {
    if (prototypeMesh)
        return prototypeMesh;
    const int quads = useCrossQuads ? Mathf::Clamp(quadCount, 1, MaxQuads) : 1;
    std::vector<Vector3> vertices;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (int quad = 0; quad < quads; ++quad) {
        const float angle = Mathf::PI * static_cast<float>(quad) / static_cast<float>(quads);
        const Vector3 half = Vector3(Mathf::Cos(angle), 0.0f, Mathf::Sin(angle)) * 0.5f;
        const int first = quad * 4;
        vertices.insert(vertices.end(), {-half, Vector3::up - half, Vector3::up + half, half});
        uvs.insert(uvs.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
        triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    Ref<Mesh> mesh = New<Mesh>();
    mesh->set_vertices(vertices);
    // Grass is lit like the ground that it stands on.
    mesh->set_normals(std::vector<Vector3>(vertices.size(), Vector3::up));
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
    return mesh;
}
