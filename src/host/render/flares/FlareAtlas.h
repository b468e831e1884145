#pragma once

#include "core/Collections.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/DataAsset.h"

class FlareAtlas;

/// A rectangle of a flare atlas: its size as a share of the atlas (x, y of `ScaleOffset`) and its lower-left corner
/// in the atlas's texture coordinates (z, w).
class SERIALIZABLE FlareTexture : public RefCounted {
public:
    Vector4 ScaleOffset;

    /// The atlas the rectangle belongs to. It is not kept alive by its own entries, which it holds.
    SERIALIZED PROPERTY Ref<FlareAtlas> Atlas() const;
    PROPERTY void set_Atlas(const Ref<FlareAtlas>& value);

    PROPERTY Vector2 Scale() const;
    PROPERTY void set_Scale(Vector2 value);
    PROPERTY Vector2 Offset() const;
    PROPERTY void set_Offset(Vector2 value);
    /// Texels: `Scale` times the atlas's size; (0, 0) without an atlas.
    PROPERTY Vector2 PixelSize() const;

private:
    Weak<FlareAtlas> m_atlas;
};

/// A texture of flare images and the table of their rectangles.
class FlareAtlas : public DataAsset {
public:
    Ref<Texture2D> Atlas;
    List<Ref<FlareTexture>> SubTextures;

    /// The texture's width and height; (0, 0) without one.
    PROPERTY Vector2 PixelSize() const;
    /// The entry's `ScaleOffset`; zeros for an index outside the table.
    Vector4 GetScaleOffset(int index) const;
};
