/*
 * Turns a texture region into triangles for a picture, whole, partly filled or in nine slices, and
 * steps movie clips through their frames. Picture::BuildMesh first settles which part of the
 * rectangle shows, then emits a fan, one quad or up to nine. MovieClip changes frames through
 * set_texture, which marks the mesh stale if the texture differs.
 */
#include "engine/toolkit/Image.h"

#include <cmath>

#include "core/Error.h"
#include "engine/graphics/Texture.h"
#include "engine/scene/Time.h"

namespace Toolkit {
namespace {

// Texture coordinates are taken relative to `whole`, so a smaller `part` uncovers the picture
// instead of squeezing it.
void AddTexturedQuad(VertexBuffer& buffer, const TextureRegion& texture, Rect whole, Rect part) {
    const int first = buffer.vertexCount();
    const Vector2 corners[] = {part.min(), {part.xMax(), part.y}, part.max(), {part.x, part.yMax()}};
    for (const Vector2 corner : corners)
        buffer.AddVertex(corner, texture.UvAt(corner - whole.position(), whole.size()), buffer.vertexColor);
    buffer.AddTriangle(first, first + 1, first + 2);
    buffer.AddTriangle(first, first + 2, first + 3);
}

/// The point of the rectangle's border at `turn` (0 to 1) clockwise from the top middle.
Vector2 BorderPoint(Rect rect, float turn) {
    const float angle = turn * 2 * Mathf::PI;
    const Vector2 direction(std::sin(angle), -std::cos(angle));
    // Distance to the vertical sides along the direction; the smaller of the two distances meets
    // the border first. For 200 by 100 at turn 0.125 they are about 141 and 71, so the point lies
    // on the top edge.
    const float sx = std::fabs(direction.x) > 1e-6f ? rect.width / 2 / std::fabs(direction.x) : 1e30f;
    const float sy = std::fabs(direction.y) > 1e-6f ? rect.height / 2 / std::fabs(direction.y) : 1e30f;
    return rect.center() + direction * Mathf::Min(sx, sy);
}

} // namespace

void Picture::BuildMesh(VertexBuffer& buffer) {
    if (!m_texture)
        return;
    const Rect whole = PictureRect();
    // An amount of 0 draws nothing under any fill method, None included.
    if (whole.width <= 0 || whole.height <= 0 || m_fillAmount <= 0)
        return;
    buffer.ink = Ink::Textured;
    const TextureRegion& texture = *m_texture;
    // A full radial fill falls through to the code below, so it is drawn as a quad or in slices.
    if (m_fillMethod == FillMethod::Radial && m_fillAmount < 1) {
        const int first = buffer.vertexCount();
        buffer.AddVertex(whole.center(), texture.UvAt(whole.center() - whole.position(), whole.size()),
                         buffer.vertexColor);
        constexpr int kSteps = 64;
        // The step count follows the amount: 0.25 gives 16 steps, so 17 border points and 16
        // triangles.
        const int steps = Mathf::Max(1, static_cast<int>(std::ceil(m_fillAmount * kSteps)));
        for (int i = 0; i <= steps; ++i) {
            float turn = m_fillAmount * static_cast<float>(i) / static_cast<float>(steps);
            if (m_fillReversed)
                turn = 1.0f - turn;
            const Vector2 point = BorderPoint(whole, turn);
            buffer.AddVertex(point, texture.UvAt(point - whole.position(), whole.size()), buffer.vertexColor);
            // The centre is vertex `first`, so these two are the previous border point and the one
            // just added.
            if (i > 0)
                buffer.AddTriangle(first, first + i, first + i + 1);
        }
        return;
    }
    Rect shown = whole;
    if (m_fillMethod == FillMethod::Horizontal) {
        // A width of 200 at 0.25 shows 50, starting at x + 150 when reversed.
        shown.width = whole.width * m_fillAmount;
        if (m_fillReversed)
            shown.x = whole.xMax() - shown.width;
    } else if (m_fillMethod == FillMethod::Vertical) {
        shown.height = whole.height * m_fillAmount;
        if (!m_fillReversed)
            shown.y = whole.yMax() - shown.height;
    }
    if (!texture.sliceGrid) {
        AddTexturedQuad(buffer, texture, whole, shown);
        return;
    }
    // Nine slices: cut at the grid lines as they fall in the stretched rectangle.
    const Rect grid = *texture.sliceGrid;
    // Margins keep their texture size but take at most half the rectangle, so opposite ones cannot
    // overlap: a margin of 20 in a width of 30 becomes 15.
    const float left = Mathf::Min(grid.x, whole.width / 2);
    const float right = Mathf::Min(texture.width() - grid.xMax(), whole.width / 2);
    const float top = Mathf::Min(grid.y, whole.height / 2);
    const float bottom = Mathf::Min(texture.height() - grid.yMax(), whole.height / 2);
    const float xs[] = {whole.x, whole.x + left, whole.xMax() - right, whole.xMax()};
    const float ys[] = {whole.y, whole.y + top, whole.yMax() - bottom, whole.yMax()};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            // Each slice is cut to the filled part, and slices left without area are dropped.
            const float x0 = Mathf::Max(xs[column], shown.x);
            const float x1 = Mathf::Min(xs[column + 1], shown.xMax());
            const float y0 = Mathf::Max(ys[row], shown.y);
            const float y1 = Mathf::Min(ys[row + 1], shown.yMax());
            if (x1 > x0 && y1 > y0)
                AddTexturedQuad(buffer, texture, whole, Rect::MinMaxRect(x0, y0, x1, y1));
        }
}

Ref<Texture> Picture::MainTexture() const {
    return m_texture ? m_texture->nativeTexture : nullptr;
}

void MovieClip::set_frames(const List<Ref<TextureRegion>>& value) {
    m_frames = value;
    m_frame = 0;
    m_elapsed = 0.0f;
    set_texture(m_frames && m_frames.Count() > 0 ? m_frames[0] : nullptr);
}

void MovieClip::set_frame(int value) {
    const int count = m_frames ? m_frames.Count() : 0;
    if (count == 0) {
        m_frame = 0;
        return;
    }
    // The remainder of a negative number is negative in C++, hence the added count: -1 of 4 frames
    // gives 3.
    m_frame = ((value % count) + count) % count;
    set_texture(m_frames[m_frame]);
}

void MovieClip::OnUpdate() {
    // A zero interval would keep the loop below from ending.
    if (!playing || !m_frames || m_frames.Count() < 2 || interval <= 0)
        return;
    m_elapsed += Time::unscaledDeltaTime();
    // Catches up after a long frame: 0.27 seconds at an interval of 0.1 advance two frames and
    // leave 0.07.
    while (m_elapsed >= interval) {
        m_elapsed -= interval;
        set_frame(m_frame + 1);
    }
}

} // namespace Toolkit
