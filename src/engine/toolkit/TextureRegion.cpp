#include "engine/toolkit/TextureRegion.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"

namespace Toolkit {

TextureRegion::TextureRegion(Texture& texture)
    : TextureRegion(texture, {0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height())}) {}

TextureRegion::TextureRegion(Sprite& sprite) : nativeTexture(sprite.texture()) {
    const Rect rect = sprite.rect();
    m_textureSize =
        nativeTexture ? Vector2(static_cast<float>(nativeTexture->width()), static_cast<float>(nativeTexture->height()))
                      : Vector2::one;
    // The sprite measures from the bottom left; a region from the top left.
    region = {rect.x, m_textureSize.y - rect.yMax(), rect.width, rect.height};
}

TextureRegion::TextureRegion(Texture& texture, Rect part)
    : nativeTexture(&texture), region(part),
      m_textureSize(static_cast<float>(texture.width()), static_cast<float>(texture.height())) {}

namespace {

/// Where `at` of a stretched extent falls in the source, with the ends of length `low` and `high` kept unscaled.
float Slice(float at, float extent, float source, float low, float high) {
    const float stretched = extent - low - high;
    if (at <= low || stretched <= 0)
        return stretched <= 0 && extent > 0 ? at / extent * source : at;
    if (at >= extent - high)
        return source - (extent - at);
    const float middle = source - low - high;
    return low + (at - low) / stretched * middle;
}

} // namespace

Vector2 TextureRegion::UvAt(Vector2 point, Vector2 size) const {
    Vector2 inRegion;
    if (sliceGrid) {
        const Rect grid = *sliceGrid;
        inRegion.x = Slice(point.x, size.x, region.width, grid.x, region.width - grid.xMax());
        inRegion.y = Slice(point.y, size.y, region.height, grid.y, region.height - grid.yMax());
    } else {
        inRegion.x = size.x > 0 ? point.x / size.x * region.width : 0.0f;
        inRegion.y = size.y > 0 ? point.y / size.y * region.height : 0.0f;
    }
    // Texture coordinates grow upward from the bottom left, as the texture stores its rows.
    return {(region.x + inRegion.x) / m_textureSize.x, 1.0f - (region.y + inRegion.y) / m_textureSize.y};
}

} // namespace Toolkit
