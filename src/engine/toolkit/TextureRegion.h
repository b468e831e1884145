#pragma once

#include <optional>

#include "core/Ref.h"
#include "engine/math/Rect.h"

class Sprite;
class Texture;

namespace Toolkit {

/// The toolkit's texture: all or part of an engine texture, which it does not own.
class TextureRegion : public RefCounted {
public:
    READONLY Ref<Texture> nativeTexture;
    /// In pixels from the texture's top left.
    READONLY Rect region;
    /// The middle of the nine slices, in pixels from the region's top left; only it and the edges stretch.
    std::optional<Rect> sliceGrid;

    explicit TextureRegion(Texture& texture);
    explicit TextureRegion(Sprite& sprite);
    TextureRegion(Texture& texture, Rect part);

    PROPERTY float width() const { return region.width; }
    PROPERTY float height() const { return region.height; }

    /// The texture coordinate that shows at `point` when the region is stretched, by its slices, over `size`.
    Vector2 UvAt(Vector2 point, Vector2 size) const;

private:
    Vector2 m_textureSize;
};

} // namespace Toolkit
