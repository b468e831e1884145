#pragma once

#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"

/// A volume of RGBA8 texels that shaders sample with a `sampler3D`, linearly filtered and clamped. Changes reach the
/// device at `Apply`.
class Texture3D final : public Texture {
public:
    /// All zero at first.
    Texture3D(int width, int height, int depth);
    ~Texture3D() override;

    PROPERTY int width() const override { return m_width; }
    PROPERTY int height() const override { return m_height; }
    PROPERTY int depth() const { return m_depth; }

    /// Colours by x, then y, then z: the index of (x, y, z) is x + y × width + z × width × height.
    void SetPixels(const std::vector<Color>& colors);
    std::vector<Color> GetPixels() const;
    void Apply();

    NATIVE_ONLY gpu::Surface& SampledSurface() override;

protected:
    void OnDestroying() override;

private:
    int m_width;
    int m_height;
    int m_depth;
    Bytes m_data;
    std::unique_ptr<gpu::Surface> m_surface;
};
