#pragma once

#include <span>

#include "engine/graphics/Texture.h"

/// `Default` is `ARGB32` and `DefaultHDR` is `ARGBHalf`. `Depth` and `Shadowmap` have no colour.
enum class RenderTextureFormat {
    ARGB32 = 0,
    Depth = 1,
    ARGBHalf = 2,
    Shadowmap = 3,
    Default = 7,
    DefaultHDR = 9,
    ARGBFloat = 11,
    RGFloat = 12,
    RGHalf = 13,
    RFloat = 14,
    RHalf = 15,
    R8 = 16,
    RGB111110Float = 22,
};

/// Whether an `ARGB32` texture stores sRGB colours, as it does by default. The other formats are always linear.
enum class RenderTextureReadWrite { Default, Linear, sRGB };

struct RenderTextureDescriptor {
    int width = 1;
    int height = 1;
    RenderTextureFormat colorFormat = RenderTextureFormat::Default;
    /// 0, 16, or 24 and 32, which both give 24 bits of depth and 8 of stencil.
    int depthBufferBits = 0;
    /// 1, 2, 4 or 8; the device may give another count.
    int msaaSamples = 1;
    /// Meant for a `sampler2DMS`: the single-sample copy that plain samplers read is made only if one does.
    bool bindMS = false;
    bool sRGB = true;
    bool useMipMap = false;
    bool autoGenerateMips = true;
    TextureDimension dimension = TextureDimension::Tex2D;

    constexpr RenderTextureDescriptor() = default;
    constexpr RenderTextureDescriptor(int width, int height,
                                      RenderTextureFormat colorFormat = RenderTextureFormat::Default,
                                      int depthBufferBits = 0)
        : width(width), height(height), colorFormat(colorFormat), depthBufferBits(depthBufferBits) {}

    PROPERTY constexpr bool isDepthOnly() const {
        return colorFormat == RenderTextureFormat::Depth || colorFormat == RenderTextureFormat::Shadowmap;
    }

    constexpr bool operator==(const RenderTextureDescriptor& other) const = default;
};

/// A texture that is drawn into. Its storage is made by `Create`, or when it is first used.
class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, int depthBits, RenderTextureFormat format = RenderTextureFormat::Default,
                  RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    /// Where immediate drawing goes and `ReadPixels` reads; absent for the screen.
    PROPERTY static Ref<RenderTexture> active();
    PROPERTY static void set_active(const Ref<RenderTexture>& value);

    /// A texture from the pool, with whatever pixels it last held. One that lies unused for some frames is freed.
    static Ref<RenderTexture> GetTemporary(const RenderTextureDescriptor& descriptor);
    static Ref<RenderTexture> GetTemporary(int width, int height, int depthBits = 0,
                                           RenderTextureFormat format = RenderTextureFormat::Default,
                                           RenderTextureReadWrite readWrite = RenderTextureReadWrite::Default,
                                           int antiAliasing = 1);
    /// Ignores a texture that is not on loan from the pool.
    static void ReleaseTemporary(const Ref<RenderTexture>& texture);

    /// Changing the description, here or through the properties below, releases the storage.
    PROPERTY RenderTextureDescriptor descriptor() const { return m_descriptor; }
    PROPERTY void set_descriptor(const RenderTextureDescriptor& value);
    PROPERTY int width() const override { return m_descriptor.width; }
    PROPERTY int height() const override { return m_descriptor.height; }
    PROPERTY RenderTextureFormat format() const { return m_descriptor.colorFormat; }
    PROPERTY int depth() const { return m_descriptor.depthBufferBits; }
    PROPERTY bool sRGB() const;
    PROPERTY int antiAliasing() const { return m_descriptor.msaaSamples; }
    PROPERTY void set_antiAliasing(int value);
    PROPERTY bool useMipMap() const { return m_descriptor.useMipMap; }
    PROPERTY void set_useMipMap(bool value);
    PROPERTY bool autoGenerateMips() const { return m_descriptor.autoGenerateMips; }
    PROPERTY void set_autoGenerateMips(bool value) { m_descriptor.autoGenerateMips = value; }

    void Create();
    bool IsCreated() const { return m_created; }
    /// Frees the storage; the next use makes it anew.
    void Release();
    void GenerateMips();

    /// Replaces the pixels of a single-sample `ARGBHalf` or `ARGBFloat` texture: four floats a pixel, bottom row first.
    NATIVE_ONLY void SetPixelData(std::span<const float> rgba);

    /// The attachments, null where there is none. Only with a device.
    NATIVE_ONLY gpu::Surface* colorSurface();
    NATIVE_ONLY gpu::Surface* depthSurface();
    /// The resolved copy and the mip levels are out of date.
    NATIVE_ONLY void MarkDrawn() { m_stale = true; }
    NATIVE_ONLY gpu::Surface& SampledSurface() override;
    NATIVE_ONLY gpu::Surface& MultisampledSurface() override;
    /// The single-sample colour, resolved if need be; null for a depth texture. Only with a device.
    NATIVE_ONLY gpu::Surface* ResolvedColor();
    /// The samples that the storage has: 1 when the device cannot keep more in a texture.
    NATIVE_ONLY int storedSamples() const;

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    void CreateResolvedCopy();

    RenderTextureDescriptor m_descriptor;
    std::unique_ptr<gpu::Surface> m_color;
    std::unique_ptr<gpu::Surface> m_depth;
    std::unique_ptr<gpu::Surface> m_resolved;
    bool m_created = false;
    bool m_stale = false;
    bool m_onLoan = false;
};
