/*
 * Holds the size check for textures: each side must lie between 1 and `MaxSize`, both included.
 */
#include "engine/graphics/Texture.h"

#include "core/Error.h"

void Texture::CheckSize(int width, int height) {
    if (width <= 0 || height <= 0 || width > MaxSize || height > MaxSize)
        throw RangeError("a texture is 1 to " + std::to_string(MaxSize) + " pixels a side, not " +
                         std::to_string(width) + "x" + std::to_string(height));
}
