#pragma once

#include <vector>

#include "engine/toolkit/Graphic.h"
#include "engine/toolkit/PlaneTransform.h"
#include "engine/toolkit/VertexBuffer.h"

namespace Toolkit {

/// Triangles in stage pixels that one draw call can take.
struct DrawBatch {
    Ref<Texture> texture;
    Ref<Material> material;
    std::string shader;
    BlendMode blendMode = BlendMode::Normal;
    /// The blur filter's reach in texels; 0 for none.
    float blur = 0.0f;
    /// In stage pixels; empty for none.
    std::optional<Rect> clip;
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
};

/// Walks the visible tree in drawing order and gathers its meshes into as few batches as keep that order.
class Painter {
public:
    void Paint(Widget& root);
    /// Runs `OnUpdate` of every shown widget of the tree.
    static void UpdateTree(Widget& widget);
    /// Adds a widget's mesh, already built, under the current transform and alpha.
    void AddMesh(const Graphic& graphic, const VertexBuffer& mesh, const Ref<Texture>& texture);
    /// The same with the standard material, for what the toolkit draws of its own.
    void AddMesh(const VertexBuffer& mesh);
    /// Paints a child of the widget being painted, in the child's own space.
    void PaintChild(const Panel& parent, Widget& child);
    void PushClip(Rect localRect);
    void PopClip();

    std::vector<DrawBatch> batches;

private:
    struct Style {
        Ref<Material> material;
        std::string shader;
        BlendMode blendMode = BlendMode::Normal;
        bool ownBatch = false;
    };
    DrawBatch& BatchFor(const Style& style, const Ref<Texture>& texture, bool textured);
    void Add(const Style& style, const VertexBuffer& mesh, const Ref<Texture>& texture);

    PlaneTransform m_transform;
    float m_alpha = 1.0f;
    float m_blur = 0.0f;
    std::vector<std::optional<Rect>> m_clips{std::nullopt};
};

} // namespace Toolkit
