#pragma once

#include "engine/toolkit/Graphic.h"

namespace Toolkit {

enum class ShapeKind { Rectangle, Ellipse };

/// A filled or outlined figure in the widget's colour, with smooth edges.
class Shape : public Graphic {
public:
    SERIALIZED PROPERTY ShapeKind kind() const { return m_kind; }
    PROPERTY void set_kind(ShapeKind value) { SetMeshField(m_kind, value); }
    SERIALIZED PROPERTY float cornerRadius() const { return m_cornerRadius; }
    PROPERTY void set_cornerRadius(float value) { SetMeshField(m_cornerRadius, value); }
    /// Above 0, only a band of this width along the edge is drawn.
    SERIALIZED PROPERTY float lineWidth() const { return m_lineWidth; }
    PROPERTY void set_lineWidth(float value) { SetMeshField(m_lineWidth, value); }
    /// The width over which the edge fades, for shadows and glows.
    SERIALIZED PROPERTY float softness() const { return m_softness; }
    PROPERTY void set_softness(float value) { SetMeshField(m_softness, value); }
    /// Draws and hit-tests in place of the built-in figure. Call `InvalidateMesh` when its data changes.
    PROPERTY Ref<MeshBuilder> meshBuilder() const { return m_meshBuilder; }
    PROPERTY void set_meshBuilder(const Ref<MeshBuilder>& value) { SetMeshField(m_meshBuilder, value); }

protected:
    NATIVE_ONLY void BuildMesh(VertexBuffer& buffer) override;
    NATIVE_ONLY Ref<Widget> HitTest(Vector2 point) override;

private:
    ShapeKind m_kind = ShapeKind::Rectangle;
    float m_cornerRadius = 0.0f;
    float m_lineWidth = 0.0f;
    float m_softness = 0.0f;
    Ref<MeshBuilder> m_meshBuilder;
};

} // namespace Toolkit
