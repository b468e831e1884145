/*
 * Validates the descriptions of textures that are drawn into, makes their surfaces on first use
 * and lends temporaries from a shared pool. The surface accessors call Create themselves, so
 * nobody has to call it beforehand. After drawing, the texture must be marked through MarkDrawn;
 * the next read then resolves the samples or rebuilds the mip levels. A changed description drops
 * the surfaces, and the next use makes them anew. AgePool runs at the end of the frame and
 * destroys pooled textures that have been idle too long.
 */
#include "engine/graphics/RenderTexture.h"

#include <algorithm>

#include "core/Error.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/internal/Device.h"
#include "engine/graphics/internal/Half.h"
#include "engine/scene/Frame.h"

namespace {

/// A pooled texture that nobody has asked for in this many frames is freed.
constexpr int PoolFrames = 15;

// The pool holds a reference even while the texture is on loan, so releasing it only flips the
// flag. lastUsed is in g_frame units and is set both on lending and on release.
struct PoolEntry {
    Ref<RenderTexture> texture;
    bool onLoan = false;
    int64_t lastUsed = 0;
};

// Counts runs of AgePool, and is the only clock that the pool's ages are measured by.
int64_t g_frame = 0;

std::vector<PoolEntry>& Pool() {
    static std::vector<PoolEntry> pool;
    return pool;
}

Ref<RenderTexture>& Active() {
    static Ref<RenderTexture> active;
    return active;
}

// Throws before any surface is made, so Create and MipLevels can rely on a positive size and a
// known sample count. For example, 0x64 pixels, 8 depth bits or 3 samples are each refused.
void Check(const RenderTextureDescriptor& descriptor) {
    if (descriptor.width <= 0 || descriptor.height <= 0 || descriptor.width > Texture::MaxSize ||
        descriptor.height > Texture::MaxSize)
        throw RangeError("a render texture is 1 to " + std::to_string(Texture::MaxSize) + " pixels a side, not " +
                         std::to_string(descriptor.width) + "x" + std::to_string(descriptor.height));
    const int depth = descriptor.depthBufferBits;
    if (depth != 0 && depth != 16 && depth != 24 && depth != 32)
        throw ArgumentError("depth bits are 0, 16, 24 or 32, not " + std::to_string(depth));
    const int samples = descriptor.msaaSamples;
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8)
        throw ArgumentError("samples are 1, 2, 4 or 8, not " + std::to_string(samples));
    if (!GraphicsDevice::SupportsRenderTextureFormat(descriptor.colorFormat))
        throw ArgumentError("unknown render texture format " +
                            std::to_string(static_cast<int>(descriptor.colorFormat)));
    if (descriptor.dimension != TextureDimension::Tex2D)
        throw ArgumentError("a render texture is two-dimensional");
}

void AgePool() {
    ++g_frame;
    std::vector<PoolEntry>& pool = Pool();
    std::vector<Ref<RenderTexture>> expired;
    // An entry also goes when its texture was destroyed elsewhere. One on loan stays however old
    // it is. A texture released at frame 100 survives frame 115, as 15 is not more than
    // PoolFrames, and goes at frame 116.
    std::erase_if(pool, [&](PoolEntry& entry) {
        if (!entry.texture || (!entry.onLoan && g_frame - entry.lastUsed > PoolFrames)) {
            expired.push_back(entry.texture);
            return true;
        }
        return false;
    });
    // Destroying waits until the erase is over, so that no destruction hook runs while the vector
    // is being compacted.
    for (const Ref<RenderTexture>& texture : expired)
        if (texture)
            Object::DestroyImmediate(texture);
}

const frame::System kPool(frame::Phase::EndOfFrame, "render texture pool", &AgePool);

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format,
                             RenderTextureReadWrite readWrite)
    : RenderTexture([&] {
          // A delegating constructor needs the finished description in its initializer, hence the
          // lambda called in place. Default and sRGB both set the flag; sRGB() later ignores it
          // for formats other than the 8-bit colour ones.
          RenderTextureDescriptor descriptor(width, height, format, depthBits);
          descriptor.sRGB = readWrite != RenderTextureReadWrite::Linear;
          return descriptor;
      }()) {}

RenderTexture::RenderTexture(const RenderTextureDescriptor& descriptor) : m_descriptor(descriptor) {
    Check(descriptor);
}

// Defaulted here, where gpu::Surface is a complete type, as the unique_ptr members need one to
// delete it.
RenderTexture::~RenderTexture() = default;

Ref<RenderTexture> RenderTexture::active() {
    Ref<RenderTexture>& active = Active();
    // A reference can still be held while its object is already destroyed: counted() is then set
    // but the reference tests false. Such a target is dropped, so callers see the screen instead.
    if (active.counted() && !active)
        active = nullptr;
    return active;
}

void RenderTexture::set_active(const Ref<RenderTexture>& value) {
    Active() = value;
}

Ref<RenderTexture> RenderTexture::GetTemporary(const RenderTextureDescriptor& descriptor) {
    Check(descriptor);
    for (PoolEntry& entry : Pool()) {
        // The whole description must match, not just size and format: a texture that differs only
        // in autoGenerateMips is passed over and a new one is made.
        if (!entry.onLoan && entry.texture && entry.texture->m_descriptor == descriptor) {
            entry.onLoan = true;
            entry.lastUsed = g_frame;
            entry.texture->m_onLoan = true;
            return entry.texture;
        }
    }
    Ref<RenderTexture> texture = New<RenderTexture>(descriptor);
    texture->set_name("TempBuffer " + std::to_string(Pool().size()));
    texture->m_onLoan = true;
    Pool().push_back({texture, true, g_frame});
    return texture;
}

Ref<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format,
                                               RenderTextureReadWrite readWrite, int antiAliasing) {
    RenderTextureDescriptor descriptor(width, height, format, depthBits);
    descriptor.sRGB = readWrite != RenderTextureReadWrite::Linear;
    descriptor.msaaSamples = antiAliasing;
    return GetTemporary(descriptor);
}

// Finds the entry by identity, not by description. A second release of the same texture finds
// onLoan already false and does nothing, as does a texture that was made outside the pool.
void RenderTexture::ReleaseTemporary(const Ref<RenderTexture>& texture) {
    if (!texture.counted())
        return;
    for (PoolEntry& entry : Pool()) {
        if (entry.texture.counted() == texture.counted() && entry.onLoan) {
            entry.onLoan = false;
            entry.lastUsed = g_frame;
            entry.texture->m_onLoan = false;
            return;
        }
    }
}

// The check comes before Release, so a refused value leaves the texture and its pixels as they
// were. Setting an equal description keeps the pixels too.
void RenderTexture::set_descriptor(const RenderTextureDescriptor& value) {
    Check(value);
    if (value == m_descriptor)
        return;
    Release();
    m_descriptor = value;
}

bool RenderTexture::sRGB() const {
    const RenderTextureFormat format = m_descriptor.colorFormat;
    return m_descriptor.sRGB && (format == RenderTextureFormat::ARGB32 || format == RenderTextureFormat::Default);
}

// Edits a copy and hands it to set_descriptor, so the value is checked and the old surfaces are
// dropped; writing the member directly would leave surfaces with the old sample count.
void RenderTexture::set_antiAliasing(int value) {
    RenderTextureDescriptor descriptor = m_descriptor;
    descriptor.msaaSamples = value;
    set_descriptor(descriptor);
}

void RenderTexture::set_useMipMap(bool value) {
    RenderTextureDescriptor descriptor = m_descriptor;
    descriptor.useMipMap = value;
    set_descriptor(descriptor);
}

namespace {

// The sRGB flag matters only for the last group. Depth-only formats do not get here, since Create
// handles them first.
gpu::SurfaceFormat ColorFormat(const RenderTextureDescriptor& descriptor, bool sRGB) {
    switch (descriptor.colorFormat) {
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::DefaultHDR:
        return gpu::SurfaceFormat::RGBA16F;
    case RenderTextureFormat::ARGBFloat:
        return gpu::SurfaceFormat::RGBA32F;
    case RenderTextureFormat::RGFloat:
        return gpu::SurfaceFormat::RG32F;
    case RenderTextureFormat::RGHalf:
        return gpu::SurfaceFormat::RG16F;
    case RenderTextureFormat::RFloat:
        return gpu::SurfaceFormat::R32F;
    case RenderTextureFormat::RHalf:
        return gpu::SurfaceFormat::R16F;
    case RenderTextureFormat::R8:
        return gpu::SurfaceFormat::R8;
    case RenderTextureFormat::RGB111110Float:
        return gpu::SurfaceFormat::R11G11B10F;
    case RenderTextureFormat::ARGB32:
    case RenderTextureFormat::Default:
    default:
        return sRGB ? gpu::SurfaceFormat::SRGBA8 : gpu::SurfaceFormat::RGBA8;
    }
}

// Halves the longer side down to 1: 256x64 takes eight halvings, which makes 9 levels. A
// multisampled texture has just one level.
int MipLevels(const RenderTextureDescriptor& descriptor) {
    if (!descriptor.useMipMap || descriptor.msaaSamples > 1)
        return 1;
    int levels = 1;
    for (int side = std::max(descriptor.width, descriptor.height); side > 1; side /= 2)
        ++levels;
    return levels;
}

} // namespace

// May be lower than the msaaSamples asked for: 8 on a device whose maximum is 4 gives 4. Code that
// depends on the real count must use this or the surface's own count.
int RenderTexture::storedSamples() const {
    if (m_descriptor.msaaSamples <= 1 || !GraphicsDevice::supportsMultisampledTextures)
        return 1;
    return std::min(m_descriptor.msaaSamples, gpu::device::MaxSamples());
}

// Without an open device the texture still counts as created but has no surfaces, which is why
// GenerateMips and SetPixelData test m_color afterwards.
void RenderTexture::Create() {
    if (m_created)
        return;
    if (gpu::device::IsOpen()) {
        const int samples = storedSamples();
        // A depth-only texture keeps its single surface in m_depth and leaves m_color null;
        // depthBufferBits plays no part.
        if (m_descriptor.isDepthOnly()) {
            m_depth = gpu::device::CreateSurface(m_descriptor.width, m_descriptor.height, gpu::SurfaceFormat::Depth32F,
                                                 samples, 1);
        } else {
            m_color = gpu::device::CreateSurface(m_descriptor.width, m_descriptor.height,
                                                 ColorFormat(m_descriptor, sRGB()), samples, MipLevels(m_descriptor));
            // Depth takes the same sample count as the colour, because both are attached to one
            // framebuffer. Any nonzero number of bits gives the same surface format.
            if (m_descriptor.depthBufferBits > 0)
                m_depth = gpu::device::CreateSurface(m_descriptor.width, m_descriptor.height,
                                                     gpu::SurfaceFormat::Depth24, samples, 1);
        }
    }
    m_created = true;
}

void RenderTexture::Release() {
    m_color.reset();
    m_depth.reset();
    m_resolved.reset();
    m_created = false;
    m_stale = false;
}

void RenderTexture::GenerateMips() {
    if (!m_descriptor.useMipMap)
        throw StateError("the render texture " + m_name + " has no mip levels; set useMipMap first");
    if (m_descriptor.msaaSamples > 1)
        throw StateError("a multisampled render texture has no mip levels");
    Create();
    if (m_color)
        gpu::device::GenerateMips(*m_color);
}

// Both checks run even without a device, so wrong input fails the same way there; the upload
// itself is then skipped. A 4x2 texture takes 4 * 2 * 4 = 32 floats.
void RenderTexture::SetPixelData(std::span<const float> rgba) {
    const RenderTextureFormat format = m_descriptor.colorFormat;
    if ((format != RenderTextureFormat::ARGBHalf && format != RenderTextureFormat::ARGBFloat &&
         format != RenderTextureFormat::DefaultHDR) ||
        m_descriptor.msaaSamples != 1)
        throw StateError("SetPixelData takes a single-sample ARGBHalf or ARGBFloat texture");
    // Widened before multiplying, so the product is not computed in int.
    const size_t expected = static_cast<size_t>(m_descriptor.width) * m_descriptor.height * 4;
    if (rgba.size() != expected)
        throw ArgumentError("the texture takes " + std::to_string(expected) + " floats, not " +
                            std::to_string(rgba.size()));
    Create();
    if (!m_color)
        return;
    if (m_color->format == gpu::SurfaceFormat::RGBA32F) {
        gpu::device::Upload(*m_color, {reinterpret_cast<const uint8_t*>(rgba.data()), rgba.size_bytes()});
    } else {
        // The other accepted formats are stored as 16-bit halves, two bytes for each channel, so
        // the floats are converted first.
        std::vector<uint16_t> halves(rgba.size());
        for (size_t i = 0; i < rgba.size(); ++i)
            halves[i] = gpu::FloatToHalf(rgba[i]);
        gpu::device::Upload(*m_color, {reinterpret_cast<const uint8_t*>(halves.data()), halves.size() * 2});
    }
}

// Handing out the surface does not mark it as drawn. Whoever draws must call MarkDrawn, or later
// reads of a multisampled texture keep returning the earlier resolved copy.
gpu::Surface* RenderTexture::colorSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("drawing into a render texture");
    Create();
    return m_color.get();
}

gpu::Surface* RenderTexture::depthSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("drawing into a render texture");
    Create();
    return m_depth.get();
}

// Call only after Create and with a multisampled source. The copy is reused from one resolve to
// the next; it cannot have an outdated size or format, because Release drops it along with the
// surfaces.
void RenderTexture::CreateResolvedCopy() {
    gpu::Surface* source = m_color ? m_color.get() : m_depth.get();
    if (!m_resolved)
        m_resolved = gpu::device::CreateSurface(source->width, source->height, source->format, 1,
                                                m_color ? MipLevels({m_descriptor.width, m_descriptor.height}) : 1);
    gpu::device::Resolve(*source, *m_resolved);
    m_stale = false;
}

gpu::Surface* RenderTexture::ResolvedColor() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("reading a render texture");
    Create();
    if (!m_color)
        return nullptr;
    if (m_color->samples > 1) {
        if (!m_resolved || m_stale)
            CreateResolvedCopy();
        return m_resolved.get();
    }
    // Mip levels are rebuilt at the first read after drawing, not at each draw, so several draws
    // in a row cost one rebuild.
    if (m_stale && m_color->levels > 1 && m_descriptor.autoGenerateMips)
        gpu::device::GenerateMips(*m_color);
    m_stale = false;
    return m_color.get();
}

// Returns the samples unresolved and leaves m_stale set, so a later plain read still resolves. A
// single-sample texture takes the ordinary path, which also refreshes its mip levels.
gpu::Surface& RenderTexture::MultisampledSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("sampling a render texture");
    Create();
    gpu::Surface* source = m_color ? m_color.get() : m_depth.get();
    return source->samples > 1 ? *source : SampledSurface();
}

// Works like ResolvedColor, but falls back to the depth surface, so a shadow map or depth texture
// can be sampled.
gpu::Surface& RenderTexture::SampledSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("sampling a render texture");
    Create();
    gpu::Surface* source = m_color ? m_color.get() : m_depth.get();
    if (source->samples > 1) {
        if (!m_resolved || m_stale)
            CreateResolvedCopy();
        return *m_resolved;
    }
    if (m_stale && source->levels > 1 && m_descriptor.autoGenerateMips)
        gpu::device::GenerateMips(*source);
    m_stale = false;
    return *source;
}

void RenderTexture::OnDestroying() {
    Release();
    // Otherwise the static reference would go on holding a destroyed texture as the target.
    if (Active().counted() == this)
        Active() = nullptr;
}

// Copies the description, sampling settings and name but not the pixels; the copy gets its own
// surfaces at first use and does not belong to the pool.
Ref<Object> RenderTexture::CloneAsset() const {
    Ref<RenderTexture> copy = New<RenderTexture>(m_descriptor);
    copy->filterMode = filterMode;
    copy->wrapModeU = wrapModeU;
    copy->wrapModeV = wrapModeV;
    copy->set_name(m_name);
    return copy;
}
