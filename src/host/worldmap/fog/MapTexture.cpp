/*
 * Paints into a texture held by the map: single texels, diamond and square ranges, soft circles
 * and copies from another texture. The range painters share Reached, which either walks the
 * offsets round the centre or, for large ranges, scans the texture and works out which texels the
 * wrap mode would reach. Painting methods need a texture and throw after a release, whereas the
 * plain getters and setters tolerate its absence and CopyFrom creates one. Several edits can be
 * made with apply off and finished by a single Apply.
 */
#include "host/worldmap/fog/MapTexture.h"

#include <cmath>

namespace EditableMap {
namespace {

/// The least distance along one axis from `centre` to a position that the wrap mode takes to texel `t`.
int64_t AxisReach(int t, int64_t centre, int size, TextureWrapMode mode) {
    // Distance on a circle of the given period, taking the shorter way round. For a period of 8
    // from centre 1 to texel 7, m is 6 and the result is 2. Adding the period before the second
    // remainder keeps m from being negative.
    const auto around = [&](int64_t residue, int64_t period) {
        const int64_t m = ((residue - centre) % period + period) % period;
        return std::min(m, period - m);
    };
    switch (mode) {
    case TextureWrapMode::Clamp:
        // Every position clamps to the only texel, so the distance is 0 wherever the centre lies.
        if (size == 1)
            return 0;
        // The border texels also stand for all positions beyond them, so a centre outside on that
        // side is already there.
        if (t == 0)
            return centre <= 0 ? 0 : centre;
        if (t == size - 1)
            return centre >= size - 1 ? 0 : size - 1 - centre;
        return t > centre ? t - centre : centre - t;
    case TextureWrapMode::Mirror:
        // A mirrored texel occurs twice in each period of twice the size. With size 4, texel 1 is
        // at 1 and 6; from centre 7 the distances are 2 and 1, so 1 is returned.
        return std::min(around(t, 2 * int64_t{size}), around(2 * int64_t{size} - 1 - t, 2 * int64_t{size}));
    case TextureWrapMode::Repeat:
    default:
        return around(t, size);
    }
}

/// Visits the texels that a square of offsets reaches, with the least offset along each axis. A square larger than
/// the texture is visited texel by texel, so that a huge range costs no more than the texture; painting keeps no
/// order, so this gives what visiting every offset would.
template <class Visit, class Offsets>
void Reached(const Texture2D& texture, int x, int y, int range, Visit visit, Offsets offsets) {
    if (range < 0)
        return;
    const int64_t side = 2 * int64_t{range} + 1;
    const int64_t texels = int64_t{texture.width()} * texture.height();
    // Asks whether side * side fits in the texel count, without a product that could overflow. On
    // a 64 by 64 texture, range 31 gives 63 <= 65 and walks the offsets, while range 32 gives 65 >
    // 63 and scans the texels.
    if (side <= texels / side) {
        offsets();
        return;
    }
    for (int tx = 0; tx < texture.width(); ++tx) {
        // The axes wrap independently, so the least offset of a texel can be found for each one
        // separately.
        const int64_t dx = AxisReach(tx, x, texture.width(), texture.wrapModeU);
        for (int ty = 0; ty < texture.height(); ++ty)
            visit(tx, ty, dx, AxisReach(ty, y, texture.height(), texture.wrapModeV));
    }
}

/// The texels of the rings round (x, y) up to `range`, nearest first: a Manhattan distance.
template <class Paint>
void ManhattanRings(const Texture2D& texture, int x, int y, int range, Paint paint) {
    Reached(
        texture, x, y, range,
        [&](int tx, int ty, int64_t dx, int64_t dy) {
            if (dx + dy <= range)
                paint(tx, ty);
        },
        [&] {
            for (int64_t i = 0; i <= range; ++i) {
                for (int64_t j = -i; j <= i; ++j) {
                    // Each row of a ring has two texels at equal distance, except the tips, where
                    // across is 0 and the second paint would repeat the first. Range 2 paints 1 +
                    // 4 + 8 = 13 positions.
                    const int64_t across = i - (j < 0 ? -j : j);
                    paint(x + across, y + j);
                    if (across != 0)
                        paint(x - across, y + j);
                }
            }
        });
}

/// The same for square rings: a Chebyshev distance.
template <class Paint>
void ChebyshevRings(const Texture2D& texture, int x, int y, int range, Paint paint) {
    Reached(
        texture, x, y, range,
        [&](int tx, int ty, int64_t dx, int64_t dy) {
            if (std::max(dx, dy) <= range)
                paint(tx, ty);
        },
        [&] {
            for (int64_t i = 0; i <= range; ++i) {
                for (int64_t j = -i; j <= i; ++j)
                    paint(x + i, y + j);
                // Ring 0 is a single position, already painted by the first column.
                if (i == 0)
                    continue;
                for (int64_t j = -i; j <= i; ++j)
                    paint(x - i, y + j);
                // The columns above include the corners, so the rows leave them out; ring i then
                // has 8 * i positions.
                for (int64_t k = -i + 1; k <= i - 1; ++k) {
                    paint(x + k, y + i);
                    paint(x + k, y - i);
                }
            }
        });
}

/// Positions far outside wrap or clamp like near ones; this keeps them in the range of an int.
int Narrow(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

} // namespace

MapTexture::MapTexture(int width, int height, TextureFormat format, bool mipChain) {
    ResetTexture(width, height, format, mipChain);
}

Ref<Texture2D> MapTexture::texture() const {
    return _texture;
}

int MapTexture::texWidth() const {
    return _texture ? _texture->width() : 0;
}

int MapTexture::texHeight() const {
    return _texture ? _texture->height() : 0;
}

FilterMode MapTexture::filterMode() const {
    return _texture ? _texture->filterMode : FilterMode::Point;
}

void MapTexture::set_filterMode(FilterMode value) {
    // The mode lives in the texture itself, so a value set without one is lost, and ResetTexture
    // does not carry it over.
    if (_texture)
        _texture->filterMode = value;
}

TextureWrapMode MapTexture::wrapMode() const {
    return _texture ? _texture->wrapMode() : TextureWrapMode::Repeat;
}

void MapTexture::set_wrapMode(TextureWrapMode value) {
    if (_texture)
        _texture->set_wrapMode(value);
}

void MapTexture::ResetTexture(int width, int height, TextureFormat format, bool mipChain) {
    // Dropping the old reference first lets its memory go before the new texture is allocated,
    // unless someone else holds it. If the creation throws, the map is left without a texture.
    _texture = nullptr;
    _texture = New<Texture2D>(width, height, format, mipChain);
}

void MapTexture::ReleaseTexture() {
    _texture = nullptr;
}

void MapTexture::Release() {
    ReleaseTexture();
}

Texture2D& MapTexture::Require() const {
    if (!_texture)
        throw StateError("the map texture was released; ResetTexture makes a new one");
    return *_texture;
}

void MapTexture::Upload(bool apply) {
    if (apply)
        Require().Apply();
}

void MapTexture::InitRGBA(float r, float g, float b, float a, bool apply) {
    Texture2D& texture = Require();
    // The cast widens the product before it is computed, so large dimensions do not overflow an
    // int.
    texture.SetPixels(std::vector<Color>(static_cast<size_t>(texture.width()) * texture.height(), Color(r, g, b, a)));
    Upload(apply);
}

void MapTexture::SetRGBA(int x, int y, float r, float g, float b, float a) {
    Require().SetPixel(x, y, {r, g, b, a});
}

void MapTexture::SetA(int x, int y, float a) {
    Texture2D& texture = Require();
    // The texel is read first so that its red, green and blue are kept.
    Color colour = texture.GetPixel(x, y);
    colour.a = a;
    texture.SetPixel(x, y, colour);
}

void MapTexture::SetManhattanRangeRGBA(int x, int y, int range, float r, float g, float b, float a, bool apply) {
    Texture2D& texture = Require();
    ManhattanRings(texture, x, y, range, [&](int64_t px, int64_t py) {
        texture.SetPixel(Narrow(px), Narrow(py), {r, g, b, a});
    });
    // A negative range paints nothing, but the upload still happens when asked for.
    Upload(apply);
}

void MapTexture::SetManhattanRangeA(int x, int y, int range, float a, bool apply) {
    ManhattanRings(Require(), x, y, range, [&](int64_t px, int64_t py) { SetA(Narrow(px), Narrow(py), a); });
    Upload(apply);
}

void MapTexture::SetChebyshevRangeRGBA(int x, int y, int range, float r, float g, float b, float a, bool apply) {
    Texture2D& texture = Require();
    ChebyshevRings(texture, x, y, range, [&](int64_t px, int64_t py) {
        texture.SetPixel(Narrow(px), Narrow(py), {r, g, b, a});
    });
    Upload(apply);
}

void MapTexture::SetChebyshevRangeA(int x, int y, int range, float a, bool apply) {
    ChebyshevRings(Require(), x, y, range, [&](int64_t px, int64_t py) { SetA(Narrow(px), Narrow(py), a); });
    Upload(apply);
}

void MapTexture::FillSoftCircleRangeFlag(int x, int y, float range, float smoothRange, bool flag, bool apply) {
    Texture2D& texture = Require();
    const int radius = Mathf::CeilToInt(range);
    const float span = fillColor.r - noneColor.r;
    // With equal reds there is no scale to measure or paint on, and the division by span below
    // would be by zero.
    if (span == 0.0f) {
        Upload(apply);
        return;
    }
    // The nearest offset that reaches a texel gives the value that wins there.
    const auto paint = [&](int px, int py, int64_t i, int64_t j) {
        Color colour = texture.GetPixel(px, py);
        // The current red as a position from none to fill on a scale of 0 to 255. Dividing by the
        // signed span makes this work whether fill is the brighter or the darker colour.
        const int amount = Mathf::RoundToInt((colour.r - noneColor.r) / span * 255.0f) & 0xFF;
        // Negative inside the circle and positive outside. With range 5 and smoothRange 4, a texel
        // 4 away has d = -1 and is revealed by 64 of 255; from 4 inside the edge inwards it is the
        // full 255.
        const float d = std::sqrt(static_cast<float>(i * i + j * j)) - range;
        int revealing;
        if (d > 0.0f)
            revealing = 0;
        else if (smoothRange <= 0.0f || d < -smoothRange)
            revealing = 255;
        else
            revealing = Mathf::RoundToInt(d / smoothRange * -255.0f);
        const int wanted = flag ? revealing : 255 - revealing;
        // Setting only raises a texel and clearing only lowers it, so overlapping circles do not
        // weaken each other. It also makes repeated visits to a wrapped texel independent of their
        // order.
        if (flag ? wanted > amount : wanted < amount) {
            // Only red carries the amount; the other channels keep what was read.
            colour.r = noneColor.r + span * static_cast<float>(wanted) / 255.0f;
            texture.SetPixel(px, py, colour);
        }
    };
    Reached(texture, x, y, radius, paint, [&] {
        for (int64_t i = -radius; i <= radius; ++i) {
            for (int64_t j = -radius; j <= radius; ++j)
                paint(Narrow(x + i), Narrow(y + j), i, j);
        }
    });
    Upload(apply);
}

void MapTexture::CopyFrom(Texture2D& srcTexture, int srcStartX, int srcStartY, int dstStartX, int dstStartY,
                          int copyCountX, int copyCountY, bool ignoreNearNone, bool apply) {
    // A first copy takes its size, format and wrap mode from the source, without mipmaps.
    if (!_texture) {
        _texture = New<Texture2D>(srcTexture.width(), srcTexture.height(), srcTexture.format(), false);
        _texture->set_wrapMode(srcTexture.wrapMode());
    }
    Texture2D& texture = *_texture;
    int64_t cx = static_cast<int64_t>(srcTexture.width()) - srcStartX;
    int64_t cy = static_cast<int64_t>(srcTexture.height()) - srcStartY;
    // A negative count means up to the end of the source. From 4 in a source 16 wide that is 12,
    // and a destination 10 wide starting at 2 cuts it to 8.
    if (copyCountX >= 0)
        cx = std::min<int64_t>(cx, copyCountX);
    if (copyCountY >= 0)
        cy = std::min<int64_t>(cy, copyCountY);
    const int64_t nx = std::max<int64_t>(0, std::min<int64_t>(cx, static_cast<int64_t>(texture.width()) - dstStartX));
    const int64_t ny = std::max<int64_t>(0, std::min<int64_t>(cy, static_cast<int64_t>(texture.height()) - dstStartY));
    const bool rising = fillColor.r > noneColor.r;
    for (int64_t i = 0; i < nx; ++i) {
        for (int64_t j = 0; j < ny; ++j) {
            const Color source = srcTexture.GetPixel(Narrow(srcStartX + i), Narrow(srcStartY + j));
            const int dx = Narrow(dstStartX + i);
            const int dy = Narrow(dstStartY + j);
            if (ignoreNearNone) {
                const float own = texture.GetPixel(dx, dy).r - noneColor.r;
                const float theirs = source.r - noneColor.r;
                // Keeps the destination unless the source's red lies strictly further towards
                // fill, so merging cannot undo what is already filled. A texel that passes is
                // copied with all its channels.
                if (rising ? theirs <= own : theirs >= own)
                    continue;
            }
            texture.SetPixel(dx, dy, source);
        }
    }
    Upload(apply);
}

void MapTexture::Apply(bool /*updateMipmaps*/, bool /*makeNoLongerReadable*/) {
    // Without a texture this does nothing, while the painting methods throw.
    if (_texture)
        _texture->Apply();
}

} // namespace EditableMap
