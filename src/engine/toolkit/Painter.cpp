/*
 * Flattens a widget tree into draw batches. Paint resets the state and walks down from the root;
 * panels call back into PaintChild for their children and put PushClip and PopClip around them,
 * and meshes come in through AddMesh. Transform, alpha, blur and clip are shared state that
 * applies to whatever mesh comes next, so a change made for one widget has to be undone before its
 * sibling is painted. UpdateTree is a separate walk that runs the widgets' updates and touches no
 * batch.
 */
#include "engine/toolkit/internal/Painter.h"

#include "core/Log.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Panel.h"

namespace Toolkit {
namespace {

// A widget's own blur replaces the outer one and does not add to it: 4 inside 10 gives 4. A blur
// size of 0 counts as no filter, so the outer blur goes on.
float BlurOf(const Widget& widget, float outer) {
    const Ref<BlurFilter> filter = widget.filter();
    return filter && filter->blurSize() > 0 ? filter->blurSize() : outer;
}

} // namespace

void Painter::Paint(Widget& root) {
    batches.clear();
    m_transform = root.LocalTransform();
    m_alpha = root.alpha();
    m_blur = BlurOf(root, 0.0f);
    // The bottom entry stands for "no clip". PopClip never removes it, so m_clips.back() can be
    // read at any depth.
    m_clips.assign(1, std::nullopt);
    if (root.finalVisible())
        root.Paint(*this);
}

void Painter::UpdateTree(Widget& widget) {
    if (!widget.IsAlive() || !widget.finalVisible())
        return;
    // The update may take the widget out of the tree and so drop the list's reference while its
    // children are still to be visited.
    const Ref<Widget> keep(&widget);
    logging::Guarded([&] { widget.OnUpdate(); });
    // By index, with no copy, so that a still frame allocates nothing; a callback may change the list meanwhile.
    if (auto* panel = dynamic_cast<Panel*>(&widget))
        for (size_t i = 0; i < panel->childList().size(); ++i)
            UpdateTree(*panel->childList()[i].get());
}

void Painter::PaintChild(const Panel& parent, Widget& child) {
    const PlaneTransform outer = m_transform;
    const float outerAlpha = m_alpha;
    const float outerBlur = m_blur;
    // Reads from right to left: the child's own transform, then the shift to the parent's content
    // origin, then what lies outside the parent.
    m_transform = outer * PlaneTransform::Translation(parent.ContentOrigin()) * child.LocalTransform();
    m_alpha = outerAlpha * child.alpha();
    m_blur = BlurOf(child, outerBlur);
    child.Paint(*this);
    m_transform = outer;
    m_alpha = outerAlpha;
    m_blur = outerBlur;
}

void Painter::PushClip(Rect localRect) {
    // Clips are kept in the space of the batches, as boxes along the axes; a turned panel
    // therefore clips to the box around its corners.
    Rect clip = m_transform.Apply(localRect);
    if (const std::optional<Rect>& outer = m_clips.back()) {
        const float left = Mathf::Max(clip.x, outer->x);
        const float top = Mathf::Max(clip.y, outer->y);
        // The far edges never fall short of the near ones. Clips of 0..10 and 20..30 give left 20
        // and right 20, a width of 0, for which Add drops the mesh.
        clip = Rect::MinMaxRect(left, top, Mathf::Max(left, Mathf::Min(clip.xMax(), outer->xMax())),
                                Mathf::Max(top, Mathf::Min(clip.yMax(), outer->yMax())));
    }
    m_clips.push_back(clip);
}

void Painter::PopClip() {
    if (m_clips.size() > 1)
        m_clips.pop_back();
}

DrawBatch& Painter::BatchFor(const Style& style, const Ref<Texture>& texture, bool textured) {
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        // A mesh without texture fits a batch with any texture, and a batch without one takes the
        // first that comes. Plain, texture A and plain again can share one batch; texture B then
        // starts another. Looking at the last batch alone keeps the drawing order.
        const bool sameTexture = !textured || !last.texture || last.texture == texture;
        if (sameTexture && last.material == style.material && last.shader == style.shader &&
            last.blendMode == style.blendMode && last.blur == m_blur && last.clip == m_clips.back() &&
            !style.ownBatch) {
            if (textured && !last.texture)
                last.texture = texture;
            return last;
        }
    }
    DrawBatch& batch = batches.emplace_back();
    batch.texture = textured ? texture : nullptr;
    batch.material = style.material;
    batch.shader = style.shader;
    batch.blendMode = style.blendMode;
    batch.blur = m_blur;
    batch.clip = m_clips.back();
    return batch;
}

void Painter::AddMesh(const Graphic& graphic, const VertexBuffer& mesh, const Ref<Texture>& texture) {
    Add({graphic.material(), graphic.shader(), graphic.blendMode(), static_cast<bool>(graphic.propertyBlock())}, mesh,
        texture);
}

void Painter::AddMesh(const VertexBuffer& mesh) {
    Add({}, mesh, nullptr);
}

void Painter::Add(const Style& style, const VertexBuffer& mesh, const Ref<Texture>& texture) {
    if (const std::optional<Rect>& clip = m_clips.back(); clip && (clip->width <= 0 || clip->height <= 0))
        return;
    bool textured = false;
    for (const Vertex& vertex : mesh.vertices)
        if (vertex.ink == Ink::Textured || vertex.ink == Ink::Glyph) {
            textured = true;
            break;
        }
    // Without a texture to use, even textured ink goes in as an untextured mesh.
    DrawBatch& batch = BatchFor(style, texture, textured && texture);
    // Indices count from the start of their mesh, so they are moved up by the vertices already
    // there: after 4 vertices, 0, 1, 2 become 4, 5, 6.
    const auto base = static_cast<uint32_t>(batch.vertices.size());
    for (Vertex vertex : mesh.vertices) {
        vertex.position = m_transform.Apply(vertex.position);
        // Adding 0.5 makes the cast round to the nearest: 255 at alpha 0.5 is 127.5 and becomes
        // 128.
        vertex.color.a = static_cast<uint8_t>(Mathf::Clamp(vertex.color.a * m_alpha + 0.5f, 0.0f, 255.0f));
        batch.vertices.push_back(vertex);
    }
    for (const int index : mesh.indices)
        batch.indices.push_back(base + static_cast<uint32_t>(index));
}

} // namespace Toolkit
