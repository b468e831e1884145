#pragma once

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/scene/Object.h"

namespace gpu {
class Surface;
}

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class TextureDimension { Tex2D = 2, Tex2DArray = 5 };

/// Something that a shader can sample. Pixel (0, 0) is the bottom left one.
class Texture : public Object {
public:
    static constexpr int MaxSize = 16384;

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapModeU = TextureWrapMode::Repeat;
    TextureWrapMode wrapModeV = TextureWrapMode::Repeat;

    PROPERTY virtual int width() const = 0;
    PROPERTY virtual int height() const = 0;
    PROPERTY Vector2 texelSize() const { return {1.0f / width(), 1.0f / height()}; }
    /// Reads `wrapModeU` and writes both axes.
    PROPERTY TextureWrapMode wrapMode() const { return wrapModeU; }
    PROPERTY void set_wrapMode(TextureWrapMode value) { wrapModeU = wrapModeV = value; }
    /// How often new pixels have been handed to the device.
    PROPERTY int updateCount() const { return m_updateCount; }

    /// What a sampler reads, brought up to date. Only with a device.
    NATIVE_ONLY virtual gpu::Surface& SampledSurface() = 0;
    /// What a `sampler2DMS` reads: the samples themselves, where the texture keeps more than one.
    NATIVE_ONLY virtual gpu::Surface& MultisampledSurface() { return SampledSurface(); }

protected:
    Texture() = default;

    /// Throws `RangeError` for a size that is not positive or is excessive.
    static void CheckSize(int width, int height);

    int m_updateCount = 0;
};
