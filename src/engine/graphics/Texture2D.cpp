/*
 * Keeps a texture's pixels in processor memory, in the texture's own format and bottom row first,
 * and copies them to a device surface. Colours pass through `Read` and `Write`, which turn stored
 * bytes into `Color` and back, while the raw-data calls work on the bytes directly. Pixel writes
 * change `m_data` alone until `Apply` sends them; `Adopt` and `CloneAsset` upload at once. The
 * surface is made by the first upload with a device open, and is dropped when the size or the
 * format changes, so that the next upload makes one that fits.
 */
#include "engine/graphics/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/Error.h"
#include "core/Log.h"
#include "core/Number.h"
#include "engine/graphics/RenderTexture.h"
#include "engine/graphics/internal/Device.h"
#include "engine/graphics/internal/Half.h"
#include "engine/scene/Screen.h"

namespace {

/// No texture's pixels may take more than this.
constexpr size_t MaxTextureBytes = size_t{1} << 30;

// Throws for a value outside the enum. The constructor sizes its pixels through this, so it
// refuses such a format before `Read` or `Write` can meet it.
size_t BytesPerPixel(TextureFormat format) {
    switch (format) {
    case TextureFormat::Alpha8:
    case TextureFormat::R8:
        return 1;
    case TextureFormat::RHalf:
        return 2;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::RGBA32:
    case TextureFormat::RFloat:
        return 4;
    case TextureFormat::RGBAHalf:
        return 8;
    case TextureFormat::RGBAFloat:
        return 16;
    default:
        throw ArgumentError("unknown texture format " + std::to_string(static_cast<int>(format)));
    }
}

size_t ByteCount(int width, int height, TextureFormat format) {
    // Widened before multiplying, as the largest products do not fit an `int`. 16384 x 16384
    // pixels of 4 bytes make exactly 1 GB and pass; at 8 bytes they make 2 GB and throw.
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * BytesPerPixel(format);
    if (bytes > MaxTextureBytes)
        throw RangeError("a texture of " + std::to_string(width) + "x" + std::to_string(height) +
                         " in that format takes more than 1 GB");
    return bytes;
}

// Clamps first, so values beyond 0 to 1 saturate instead of wrapping round, then rounds to the
// nearest step: 0.5 becomes 127.5 and is stored as 128.
uint8_t ToByte(float value) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

int Wrap(int value, int size, TextureWrapMode mode) {
    switch (mode) {
    case TextureWrapMode::Clamp:
        return std::clamp(value, 0, size - 1);
    case TextureWrapMode::Mirror: {
        // A mirrored axis repeats every two sizes, with the second half running backwards, so the
        // edge pixel comes twice. With size 4, position 4 gives 8 - 1 - 4 = 3 and position 5 gives
        // 2; -1 folds to 7 and gives 0.
        const int period = size * 2;
        int folded = value % period;
        if (folded < 0)
            folded += period;
        return folded < size ? folded : period - 1 - folded;
    }
    case TextureWrapMode::Repeat:
    default: {
        // `%` keeps the sign of the value, so a negative remainder needs one size added: with size
        // 4, -1 becomes 3.
        const int folded = value % size;
        return folded < 0 ? folded + size : folded;
    }
    }
}

// The callers hold the result in a function-local static, so each texture is made at its first use
// and then shared: a change to its pixels shows for all who use it.
Ref<Texture2D> SolidTexture(const char* name, Color32 color) {
    Ref<Texture2D> texture = New<Texture2D>(4, 4, TextureFormat::RGBA32, false, false);
    texture->set_name(name);
    texture->SetPixels32(std::vector<Color32>(16, color));
    texture->Apply();
    return texture;
}

} // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain, bool linear)
    : m_format(format), m_mipChain(mipChain), m_linear(linear) {
    // The size is checked before anything is allocated, so the byte count below is formed from
    // positive sides only.
    CheckSize(width, height);
    m_data.assign(ByteCount(width, height, format), 0);
    m_width = width;
    m_height = height;
}

Texture2D::~Texture2D() = default;

Ref<Texture2D> Texture2D::FromPixels(image::Pixels pixels, bool mipChain, bool linear) {
    // The 1x1 size is only a placeholder: `Adopt` replaces the size and the pixels, and uploads
    // them.
    Ref<Texture2D> texture =
        New<Texture2D>(1, 1, pixels.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24, mipChain, linear);
    texture->Adopt(std::move(pixels));
    return texture;
}

Ref<Texture2D> Texture2D::whiteTexture() {
    static const Ref<Texture2D> texture = SolidTexture("white", {255, 255, 255, 255});
    return texture;
}

Ref<Texture2D> Texture2D::blackTexture() {
    static const Ref<Texture2D> texture = SolidTexture("black", {0, 0, 0, 0});
    return texture;
}

Ref<Texture2D> Texture2D::grayTexture() {
    static const Ref<Texture2D> texture = SolidTexture("gray", {128, 128, 128, 255});
    return texture;
}

Ref<Texture2D> Texture2D::normalTexture() {
    static const Ref<Texture2D> texture = SolidTexture("normal", {128, 128, 255, 255});
    return texture;
}

int Texture2D::mipmapCount() const {
    if (!m_mipChain)
        return 1;
    // Each level halves the longer side until it is 1. A side of 256 gives 8 + 1 = 9 levels; 300,
    // with a logarithm of about 8.2, gives 9 as well.
    return static_cast<int>(std::floor(std::log2(std::max(m_width, m_height)))) + 1;
}

// The index counts pixels, not bytes; `Read` and `Write` multiply it by the size of a pixel.
size_t Texture2D::WrappedIndex(int x, int y) const {
    const int wx = Wrap(x, m_width, wrapModeU);
    const int wy = Wrap(y, m_height, wrapModeV);
    return static_cast<size_t>(wy) * m_width + wx;
}

Color Texture2D::Read(size_t index) const {
    const size_t size = BytesPerPixel(m_format);
    const uint8_t* at = m_data.data() + index * size;
    // The bytes are copied out because `m_data` holds no `float` objects, and reading it through a
    // `float` pointer would break the aliasing rules.
    auto floatAt = [&](int channel) {
        float value = 0;
        std::memcpy(&value, at + channel * 4, 4);
        return value;
    };
    auto halfAt = [&](int channel) {
        uint16_t value = 0;
        std::memcpy(&value, at + channel * 2, 2);
        return gpu::HalfToFloat(value);
    };
    switch (m_format) {
    case TextureFormat::Alpha8:
        return {1, 1, 1, at[0] / 255.0f};
    case TextureFormat::R8:
        return {at[0] / 255.0f, 0, 0, 1};
    case TextureFormat::RGB24:
        return {at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, 1};
    case TextureFormat::RGBA32:
        return {at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, at[3] / 255.0f};
    case TextureFormat::RHalf:
        return {halfAt(0), 0, 0, 1};
    case TextureFormat::RGBAHalf:
        return {halfAt(0), halfAt(1), halfAt(2), halfAt(3)};
    case TextureFormat::RFloat:
        return {floatAt(0), 0, 0, 1};
    case TextureFormat::RGBAFloat:
        return {floatAt(0), floatAt(1), floatAt(2), floatAt(3)};
    default:
        return {};
    }
}

// Channels that the format lacks are dropped. Byte formats clamp to 0 to 1, while `RFloat` and
// `RGBAFloat` keep the value as given. The index is not checked here, so callers must wrap or
// check the position first.
void Texture2D::Write(size_t index, Color color) {
    const size_t size = BytesPerPixel(m_format);
    uint8_t* at = m_data.data() + index * size;
    const float channels[4] = {color.r, color.g, color.b, color.a};
    switch (m_format) {
    case TextureFormat::Alpha8:
        at[0] = ToByte(color.a);
        break;
    case TextureFormat::R8:
        at[0] = ToByte(color.r);
        break;
    case TextureFormat::RGB24:
        for (int i = 0; i < 3; ++i)
            at[i] = ToByte(channels[i]);
        break;
    case TextureFormat::RGBA32:
        for (int i = 0; i < 4; ++i)
            at[i] = ToByte(channels[i]);
        break;
    case TextureFormat::RHalf:
    case TextureFormat::RGBAHalf:
        // `size / 2` is the number of channels: 1 for `RHalf` and 4 for `RGBAHalf`.
        for (size_t i = 0; i < size / 2; ++i) {
            const uint16_t half = gpu::FloatToHalf(channels[i]);
            std::memcpy(at + i * 2, &half, 2);
        }
        break;
    case TextureFormat::RFloat:
    case TextureFormat::RGBAFloat:
        // Red comes first in `channels`, so the 4 bytes of `RFloat` take red alone and the 16 of
        // `RGBAFloat` take the whole colour.
        std::memcpy(at, channels, size);
        break;
    default:
        break;
    }
}

Color Texture2D::GetPixel(int x, int y) const {
    return Read(WrappedIndex(x, y));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    Write(WrappedIndex(x, y), color);
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    if (!std::isfinite(u) || !std::isfinite(v))
        throw ArgumentError("texture coordinates must be finite");
    // Taking off 0.5 puts pixel centres on whole numbers. With a width of 4, u = 0.5 gives x =
    // 1.5, an even mix of pixels 1 and 2. At u = 0, x is -0.5, so pixel -1 is read too, and the
    // wrap mode decides which one that is.
    const double x = static_cast<double>(u) * m_width - 0.5;
    const double y = static_cast<double>(v) * m_height - 0.5;
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    // Converting a `double` that an `int` cannot hold is undefined. The limit also leaves room for
    // the `+ 1` below.
    if (std::abs(fx) > 1e9 || std::abs(fy) > 1e9)
        throw ArgumentError("texture coordinates are too far out");
    const int x0 = static_cast<int>(fx);
    const int y0 = static_cast<int>(fy);
    const float tx = static_cast<float>(x - fx);
    const float ty = static_cast<float>(y - fy);
    const Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    const Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

void Texture2D::CheckBlock(int x, int y, int blockWidth, int blockHeight) const {
    // Subtracting the block's size from the texture's, rather than adding it to the position,
    // cannot overflow once the negative values are ruled out. An empty block passes, even at x =
    // `m_width`.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x > m_width - blockWidth || y > m_height - blockHeight)
        throw RangeError("the block " + std::to_string(blockWidth) + "x" + std::to_string(blockHeight) + " at (" +
                         std::to_string(x) + ", " + std::to_string(y) + ") does not lie inside the texture of " +
                         std::to_string(m_width) + "x" + std::to_string(m_height));
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    CheckBlock(x, y, blockWidth, blockHeight);
    std::vector<Color> colors;
    colors.reserve(static_cast<size_t>(blockWidth) * blockHeight);
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            colors.push_back(Read(static_cast<size_t>(y + row) * m_width + x + column));
    return colors;
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    // Both checks come before the first write, so a refused call leaves the pixels as they were.
    CheckBlock(x, y, blockWidth, blockHeight);
    if (colors.size() != static_cast<size_t>(blockWidth) * blockHeight)
        throw ArgumentError("the block has " + std::to_string(blockWidth * blockHeight) + " pixels, but " +
                            std::to_string(colors.size()) + " colours were given");
    size_t next = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            Write(static_cast<size_t>(y + row) * m_width + x + column, colors[next++]);
}

std::vector<Color32> Texture2D::GetPixels32() const {
    const size_t count = static_cast<size_t>(m_width) * m_height;
    std::vector<Color32> colors(count);
    for (size_t i = 0; i < count; ++i) {
        const Color color = Read(i);
        // Values beyond 0 to 1 in the half and float formats are cut off here. Channels that the
        // format lacks come as `Read` fills them in, such as alpha 255 for `RGB24`.
        colors[i] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    }
    return colors;
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    const size_t count = static_cast<size_t>(m_width) * m_height;
    if (colors.size() != count)
        throw ArgumentError("the texture has " + std::to_string(count) + " pixels, but " +
                            std::to_string(colors.size()) + " colours were given");
    // The stored bytes have the layout of `Color32` in this format, so they are copied without
    // conversion.
    if (m_format == TextureFormat::RGBA32) {
        std::memcpy(m_data.data(), colors.data(), count * 4);
        return;
    }
    for (size_t i = 0; i < count; ++i)
        Write(i, colors[i]);
}

void Texture2D::LoadRawTextureData(ByteView data) {
    // `m_data` must keep the length that the size and the format call for, since `Read` and
    // `Write` index it without a check.
    if (data.size() != m_data.size())
        throw ArgumentError("the texture takes " + std::to_string(m_data.size()) + " bytes, not " +
                            std::to_string(data.size()));
    std::copy(data.begin(), data.end(), m_data.begin());
}

void Texture2D::Apply() {
    Upload();
}

void Texture2D::Apply(int x, int y, int blockWidth, int blockHeight) {
    CheckBlock(x, y, blockWidth, blockHeight);
    // A block can only go into a surface of this size, because the pixels around it keep what they
    // were last sent.
    const bool current = m_surface && m_surface->width == m_width && m_surface->height == m_height;
    // Three-byte texels go up as four, which only the whole upload converts.
    if (!current || m_format == TextureFormat::RGB24 || !gpu::device::IsOpen()) {
        Upload();
        return;
    }
    // `Upload` does its own counting, so the count is raised here only on the path that bypasses
    // it. An empty block counts too.
    ++m_updateCount;
    if (blockWidth > 0 && blockHeight > 0)
        gpu::device::UploadBlock(*m_surface, x, y, blockWidth, blockHeight, m_data);
}

void Texture2D::Upload() {
    ++m_updateCount;
    if (!gpu::device::IsOpen())
        return;
    // Only the size is compared. `Adopt`, which can change the format, drops the surface itself.
    const bool remake = !m_surface || m_surface->width != m_width || m_surface->height != m_height;
    if (remake) {
        gpu::SurfaceFormat format = gpu::SurfaceFormat::RGBA8;
        switch (m_format) {
        case TextureFormat::RGB24:
        case TextureFormat::RGBA32:
            // A shader that samples an sRGB surface gets linear values; a `linear` texture is read
            // without that conversion.
            format = m_linear ? gpu::SurfaceFormat::RGBA8 : gpu::SurfaceFormat::SRGBA8;
            break;
        case TextureFormat::Alpha8:
        case TextureFormat::R8:
            format = gpu::SurfaceFormat::R8;
            break;
        case TextureFormat::RHalf:
            format = gpu::SurfaceFormat::R16F;
            break;
        case TextureFormat::RGBAHalf:
            format = gpu::SurfaceFormat::RGBA16F;
            break;
        case TextureFormat::RFloat:
            format = gpu::SurfaceFormat::R32F;
            break;
        case TextureFormat::RGBAFloat:
        default:
            format = gpu::SurfaceFormat::RGBA32F;
            break;
        }
        m_surface = gpu::device::CreateSurface(m_width, m_height, format, 1, mipmapCount());
        // The one stored channel is alpha, but an `R8` surface holds it as red.
        if (m_format == TextureFormat::Alpha8)
            gpu::device::SwizzleAlpha(*m_surface);
    }
    if (m_format == TextureFormat::RGB24) {
        const size_t count = static_cast<size_t>(m_width) * m_height;
        // Filled with 255 beforehand, so the fourth byte of each pixel, which the copy leaves
        // alone, means opaque.
        Bytes rgba(count * 4, 255);
        for (size_t i = 0; i < count; ++i)
            std::memcpy(rgba.data() + i * 4, m_data.data() + i * 3, 3);
        gpu::device::Upload(*m_surface, rgba);
    } else {
        gpu::device::Upload(*m_surface, m_data);
    }
}

void Texture2D::Reinitialize(int width, int height) {
    CheckSize(width, height);
    // The new buffer is made before any member changes, so a size that throws leaves the texture
    // intact. Nothing is uploaded here; the next `Apply` or `SampledSurface` makes the new
    // surface.
    Bytes data(ByteCount(width, height, m_format), 0);
    m_data = std::move(data);
    m_width = width;
    m_height = height;
    m_surface.reset();
}

void Texture2D::ReadPixels(Rect source, int destX, int destY) {
    const Ref<RenderTexture> active = RenderTexture::active();
    const int targetWidth = active ? active->width() : Screen::width();
    const int targetHeight = active ? active->height() : Screen::height();
    // Position and size are floored separately: a rectangle from 1.5 with a width of 2.7 reads 2
    // pixels, starting at 1.
    const int x = number::SaturateCast<int>(std::floor(source.x));
    const int y = number::SaturateCast<int>(std::floor(source.y));
    const int width = number::SaturateCast<int>(std::floor(source.width));
    const int height = number::SaturateCast<int>(std::floor(source.height));
    if (x < 0 || y < 0 || width < 0 || height < 0 || x > targetWidth - width || y > targetHeight - height)
        throw RangeError("the rectangle to read lies outside the target of " + std::to_string(targetWidth) + "x" +
                         std::to_string(targetHeight));
    // Both ends of the copy are checked before the buffer is sized, so the sides are known to fit
    // the texture.
    CheckBlock(destX, destY, width, height);
    Bytes rgba(static_cast<size_t>(width) * height * 4, 0);
    if (gpu::device::IsOpen() && width > 0 && height > 0) {
        gpu::Surface* color = active ? active->ResolvedColor() : gpu::device::ScreenColor();
        gpu::device::ReadSurface(color, x, y, width, height, rgba);
    }
    // Without graphics the target holds nothing: the block reads as zero.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column) {
            const uint8_t* at = rgba.data() + (static_cast<size_t>(row) * width + column) * 4;
            // `Write` converts each colour to the texture's own format. Only `m_data` changes, so
            // the device gets the block at the next `Apply`.
            Write(static_cast<size_t>(destY + row) * m_width + destX + column,
                  Color(at[0] / 255.0f, at[1] / 255.0f, at[2] / 255.0f, at[3] / 255.0f));
        }
}

void Texture2D::Adopt(image::Pixels pixels) {
    CheckSize(pixels.width, pixels.height);
    // Both checks come before the first change to a member, so pixels that fail them leave the
    // texture as it was.
    if (pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4)
        throw ArgumentError("the pixels do not match their size");
    m_format = pixels.hasAlpha ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    m_width = pixels.width;
    m_height = pixels.height;
    if (m_format == TextureFormat::RGBA32) {
        m_data = std::move(pixels.rgba);
    } else {
        // Decoded pixels take four bytes each, of which `RGB24` keeps the first three.
        const size_t count = static_cast<size_t>(m_width) * m_height;
        Bytes data(count * 3);
        for (size_t i = 0; i < count; ++i)
            std::memcpy(data.data() + i * 3, pixels.rgba.data() + i * 4, 3);
        m_data = std::move(data);
    }
    // Dropped even when the size stays the same, since the format may differ and `Upload` would
    // reuse the old surface.
    m_surface.reset();
    Upload();
}

bool Texture2D::LoadImage(ByteView file) {
    try {
        // A load sets the format too, whatever it was before: `RGBA32` for a file with alpha,
        // `RGB24` for one without.
        Adopt(image::Decode(file));
        return true;
    } catch (const Error& error) {
        logging::Warning("Texture2D.LoadImage: " + std::string(error.what()));
        return false;
    }
}

Bytes Texture2D::EncodeToPNG() const {
    image::Pixels pixels;
    pixels.width = m_width;
    pixels.height = m_height;
    // The colours are brought to 8 bits on the way, so half and float pixels are clamped to 0 to
    // 1, and `R8`, `RHalf` and `RFloat` come out as shades of red.
    const std::vector<Color32> colors = GetPixels32();
    pixels.rgba.resize(colors.size() * 4);
    std::memcpy(pixels.rgba.data(), colors.data(), pixels.rgba.size());
    return image::EncodePng(pixels);
}

gpu::Surface& Texture2D::SampledSurface() {
    if (!gpu::device::IsOpen())
        gpu::RequireDevice("sampling a Texture2D");
    // Only a missing surface leads to an upload here; pixels written since the last one still wait
    // for `Apply`.
    if (!m_surface)
        Upload();
    return *m_surface;
}

void Texture2D::OnDestroying() {
    // This lets go of the device's copy only; the pixels in `m_data` stay.
    m_surface.reset();
}

Ref<Object> Texture2D::CloneAsset() const {
    Ref<Texture2D> copy = New<Texture2D>(m_width, m_height, m_format, m_mipChain, m_linear);
    // The clone gets its own pixels, including those written to the original but not yet applied,
    // and the upload below gives it its own surface when a device is open.
    copy->m_data = m_data;
    copy->filterMode = filterMode;
    copy->wrapModeU = wrapModeU;
    copy->wrapModeV = wrapModeV;
    copy->set_name(m_name);
    copy->Upload();
    return copy;
}
