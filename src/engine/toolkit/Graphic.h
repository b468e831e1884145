#pragma once

#include "core/Collections.h"
#include "engine/toolkit/VertexBuffer.h"
#include "engine/toolkit/Widget.h"

class Material;
class MaterialPropertyBlock;
class Texture;

namespace Toolkit {

enum class BlendMode { Normal, Off, Add, Multiply };

/// A widget with a mesh of its own: an image, a shape or a text.
class Graphic : public Widget {
public:
    SERIALIZED PROPERTY Color color() const { return m_color; }
    PROPERTY void set_color(Color value) { SetMeshField(m_color, value); }
    /// Four colours that multiply the corners: left bottom, left top, right top, right bottom. Absent for none.
    /// After changing an entry, assign the array again.
    SERIALIZED PROPERTY Array<Color> gradientColors() const { return m_gradientColors; }
    PROPERTY void set_gradientColors(const Array<Color>& value);

    SERIALIZED PROPERTY BlendMode blendMode() const { return m_blendMode; }
    PROPERTY void set_blendMode(BlendMode value) { SetDrawingField(m_blendMode, value); }
    /// Replaces the standard shader; `Config.shaderLookup` resolves the name.
    SERIALIZED PROPERTY const std::string& shader() const { return m_shader; }
    PROPERTY void set_shader(const std::string& value) { SetDrawingField(m_shader, value); }
    /// Replaces the standard material, and goes before `shader` and `blendMode`.
    PROPERTY Ref<Material> material() const { return m_material; }
    PROPERTY void set_material(const Ref<Material>& value) { SetDrawingField(m_material, value); }
    /// Shader values for this widget alone, which then takes a draw call of its own.
    PROPERTY Ref<MaterialPropertyBlock> propertyBlock() const { return m_propertyBlock; }
    PROPERTY void set_propertyBlock(const Ref<MaterialPropertyBlock>& value);

    /// The triangles as they will be drawn.
    PROPERTY VertexBuffer& mesh();
    void InvalidateMesh();

protected:
    Graphic() = default;

    NATIVE_ONLY virtual void BuildMesh(VertexBuffer& buffer) = 0;
    NATIVE_ONLY virtual Ref<Texture> MainTexture() const { return nullptr; }

    NATIVE_ONLY void OnResized() override { InvalidateMesh(); }
    NATIVE_ONLY void Prepare() override { mesh(); }
    NATIVE_ONLY void Paint(Painter& painter) override;
    NATIVE_ONLY Ref<Widget> HitTest(Vector2 point) override;

    template <class T>
    NATIVE_ONLY void SetMeshField(T& field, const T& value) {
        if (SetDrawingField(field, value))
            InvalidateMesh();
    }

private:
    void ApplyGradient(VertexBuffer& buffer) const;

    Color m_color = Color::white;
    Array<Color> m_gradientColors = nullptr;
    BlendMode m_blendMode = BlendMode::Normal;
    std::string m_shader;
    Ref<Material> m_material;
    Ref<MaterialPropertyBlock> m_propertyBlock;
    Ref<VertexBuffer> m_mesh;
    /// The `redraw::meshGeneration` that the mesh was built in; 0 when it is stale.
    int m_meshGeneration = 0;
};

} // namespace Toolkit
