/*
 * Builds a widget's mesh on demand and hands it to the painter. Setters that affect the shape mark
 * the mesh stale through InvalidateMesh, and the next call of mesh(), from Prepare, Paint or
 * outside, rebuilds it through the subclass's BuildMesh.
 */
#include "engine/toolkit/Graphic.h"

#include "engine/toolkit/Config.h"
#include "engine/toolkit/internal/Painter.h"

namespace Toolkit {

void Graphic::set_gradientColors(const Array<Color>& value) {
    // There is no test for equality, so assigning the same array after editing an entry still
    // rebuilds the mesh.
    m_gradientColors = value;
    InvalidateMesh();
}

void Graphic::set_propertyBlock(const Ref<MaterialPropertyBlock>& value) {
    SetDrawingField(m_propertyBlock, value);
}

VertexBuffer& Graphic::mesh() {
    if (!m_mesh)
        m_mesh = New<VertexBuffer>();
    if (m_meshGeneration == 0) {
        // The buffer is reused, and its rectangle and colour must be set before BuildMesh, which
        // may read them. The gradient comes last because it multiplies the finished vertex
        // colours.
        m_mesh->Clear();
        m_mesh->ink = Ink::Solid;
        m_mesh->contentRect = ContentRect();
        m_mesh->vertexColor = m_color;
        BuildMesh(*m_mesh);
        ApplyGradient(*m_mesh);
        m_meshGeneration = 1;
        ++Statistics::meshBuilds;
    }
    return *m_mesh;
}

void Graphic::InvalidateMesh() {
    m_meshGeneration = 0;
    InvalidateBatching();
}

void Graphic::Paint(Painter& painter) {
    const VertexBuffer& built = mesh();
    if (!built.indices.empty())
        painter.AddMesh(*this, built, MainTexture());
}

Ref<Widget> Graphic::HitTest(Vector2 point) {
    return ContentRect().Contains(point) ? Ref<Widget>(this) : nullptr;
}

void Graphic::ApplyGradient(VertexBuffer& buffer) const {
    if (!m_gradientColors || m_gradientColors.Count() < 4)
        return;
    // Corners: left bottom, left top, right top, right bottom; y grows downward.
    const Rect rect = buffer.contentRect;
    const Color leftBottom = m_gradientColors[0];
    const Color leftTop = m_gradientColors[1];
    const Color rightTop = m_gradientColors[2];
    const Color rightBottom = m_gradientColors[3];
    for (Vertex& vertex : buffer.vertices) {
        // An empty side gives 0 instead of a division by zero, and vertices outside the rectangle
        // take the edge colour.
        const float u = rect.width > 0 ? Mathf::Clamp01((vertex.position.x - rect.x) / rect.width) : 0.0f;
        const float v = rect.height > 0 ? Mathf::Clamp01((vertex.position.y - rect.y) / rect.height) : 0.0f;
        const Color top = Color::Lerp(leftTop, rightTop, u);
        const Color bottom = Color::Lerp(leftBottom, rightBottom, u);
        // At v = 0.25 the tint is three quarters top and one quarter bottom.
        const Color tint = Color::Lerp(top, bottom, v);
        const Color base = vertex.color;
        vertex.color = Color(base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a);
    }
}

} // namespace Toolkit
