#pragma once

#include "engine/graphics/Texture.h"

/// What "Name.png.import" may say about the texture of "Name.png".
struct TextureSettings {
    /// The pixels are data, such as normals or heights, rather than sRGB colours.
    bool linear = false;
    bool mipmaps = false;
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
};
