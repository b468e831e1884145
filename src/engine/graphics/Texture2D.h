#pragma once

#include "engine/graphics/Image.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color32.h"
#include "engine/math/Rect.h"

/// `Alpha8` reads as white with that alpha; the one-channel formats read as (r, 0, 0, 1).
enum class TextureFormat {
    Alpha8 = 1,
    RGB24 = 3,
    RGBA32 = 4,
    RHalf = 15,
    RGBAHalf = 17,
    RFloat = 18,
    RGBAFloat = 20,
    R8 = 63
};

/// A texture whose pixels the processor can read and write. Changes reach the device at `Apply`.
class Texture2D final : public Texture {
public:
    /// All zero at first. `RGB24` and `RGBA32` hold sRGB colours unless `linear`; the other formats are always linear.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false,
              bool linear = false);
    ~Texture2D() override;

    NATIVE_ONLY static Ref<Texture2D> FromPixels(image::Pixels pixels, bool mipChain = false, bool linear = false);

    PROPERTY static Ref<Texture2D> whiteTexture();
    /// Transparent black.
    PROPERTY static Ref<Texture2D> blackTexture();
    PROPERTY static Ref<Texture2D> grayTexture();
    /// A normal map without bumps.
    PROPERTY static Ref<Texture2D> normalTexture();

    PROPERTY int width() const override { return m_width; }
    PROPERTY int height() const override { return m_height; }
    PROPERTY TextureFormat format() const { return m_format; }
    PROPERTY int mipmapCount() const;

    /// A position outside the texture follows the wrap mode.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    /// Between the four nearest pixels, as a sampler reads it: pixel x has its centre at u = (x + 0.5) / width.
    Color GetPixelBilinear(float u, float v) const;

    /// Blocks go row by row from the bottom, and must lie inside the texture.
    std::vector<Color> GetPixels() const { return GetPixels(0, 0, m_width, m_height); }
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    void SetPixels(const std::vector<Color>& colors) { SetPixels(0, 0, m_width, m_height, colors); }
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);
    /// The pixels in the texture's own format, without padding.
    Bytes GetRawTextureData() const { return m_data; }
    void LoadRawTextureData(ByteView data);
    /// The same bytes in place; valid until the size or the format changes.
    NATIVE_ONLY std::span<uint8_t> rawData() { return m_data; }

    void Apply();
    /// Sends only that block of the pixels to the device, which must lie inside the texture; all of them when the
    /// device's copy is missing or of another size.
    void Apply(int x, int y, int blockWidth, int blockHeight);
    /// Changes the size; every pixel becomes zero.
    void Reinitialize(int width, int height);
    /// Copies a rectangle of `RenderTexture.active`, or of the screen, as it is stored. Zero without graphics.
    void ReadPixels(Rect source, int destX, int destY);

    /// Takes the size and the pixels of a PNG or JPEG file. For a damaged or oversized one it logs a warning, changes
    /// nothing and gives false.
    bool LoadImage(ByteView file);
    Bytes EncodeToPNG() const;

    NATIVE_ONLY gpu::Surface& SampledSurface() override;

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    void Adopt(image::Pixels pixels);
    void CheckBlock(int x, int y, int blockWidth, int blockHeight) const;
    size_t WrappedIndex(int x, int y) const;
    Color Read(size_t index) const;
    void Write(size_t index, Color color);
    void Upload();

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format;
    bool m_mipChain;
    bool m_linear;
    Bytes m_data;
    std::unique_ptr<gpu::Surface> m_surface;
};
