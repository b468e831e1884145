#pragma once

#include "engine/graphics/Renderer.h"

/// Base of the renderers that build coloured quads in world space for each camera. They cast no shadows at first.
class EffectRenderer : public Renderer {
public:
    PROPERTY Matrix4x4 localToWorldMatrix() const override { return Matrix4x4::identity; }

protected:
    EffectRenderer();

    /// Calls `AddEdge` and `JoinLastEdges`.
    virtual void Build(const Camera& camera) = 0;

    /// Two vertices: `center` less `half` at the bottom of the texture, and plus `half` at its top.
    void AddEdge(Vector3 center, Vector3 half, Color color, float u, float bottom = 0.0f, float top = 1.0f);
    /// A quad between the last two edges. It faces the side from which the older edge is the left one.
    void JoinLastEdges();
    /// The quads joined after this go into a second sub-mesh, which the second material draws.
    void BeginSecondSubMesh();
    /// One vertex of a shape of its own, with a normal; `AddTriangle` joins three by their indices.
    void AddVertex(Vector3 position, Vector3 normal, Color color, Vector2 uv);
    void AddTriangle(int a, int b, int c);
    int VertexCount() const { return static_cast<int>(m_vertices.size()); }
    /// Values for the vertices added last, in the texture channels 2 and 3 and the tangents, which reach the mesh
    /// when every vertex has one.
    void AddStreamValues(int vertices, Vector2 uv2, Vector4 uv3, Vector4 tangent);

    Ref<Mesh> MeshToDraw(const Camera& camera) final;
    void OnDestroy() override;

private:
    Ref<Mesh> m_mesh;
    std::vector<Vector3> m_vertices;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv;
    std::vector<Vector3> m_normals;
    std::vector<Vector2> m_uv2;
    std::vector<Vector4> m_uv3;
    std::vector<Vector4> m_tangents;
    std::vector<int> m_triangles;
    /// Where the second sub-mesh begins in `m_triangles`; none without one.
    std::optional<size_t> m_secondSubMesh;
};
