/*
 * Keeps the fog as one byte a cell and, once a texture exists, a texel for each cell. The shape
 * calls share one path: `PrepareTexels` builds the byte table for the present colours, cells and
 * texels change together, and `Finish` raises the version and uploads or leaves the texture dirty.
 * `SetFlag`, `ResetFog` and `ReadFrom` change the cells alone, so `RefillAllTexture` has to follow
 * before the texture shows their work. Saving goes through a `JObject` to BSON, and loading
 * resamples the stored grid to this one's scale.
 */
#include "host/worldmap/fog/MapWarFog.h"

#include <cmath>

#include "core/Format.h"
#include "engine/io/Gzip.h"
#include "engine/scene/Diagnostics.h"
#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"

namespace EditableMap {
namespace {

using Json = JsonValueExtension;

constexpr uint8_t kFogged = 0;
constexpr uint8_t kRevealed = 255;

bool Inside(int width, int height, int x, int y) {
    return grids::Contains(width, height, x, y);
}

// Both factors are widened before the product, so a large grid cannot overflow an `int`. With a
// width of 10, cell (3, 2) is at 3 + 2 * 10 = 23. The coordinates must be inside the grid already,
// as a negative one would become a huge index.
size_t IndexOf(int width, int x, int y) {
    return static_cast<size_t>(x) + static_cast<size_t>(y) * static_cast<size_t>(width);
}

/// The value of a cell `d` from the edge of a circle: revealed inside, fogged outside, and shading across the
/// cell-wide edge. Covering gives the complement, so that the edge shades the other way.
uint8_t CircleValue(float d, bool flag) {
    // For d = 0.25 the edge gives (0.5 - 0.25) * 255 = 63.75, stored as 64 when revealing and as
    // 255 - 64 = 191 when covering.
    uint8_t revealing;
    if (d > 0.5f)
        revealing = kFogged;
    else if (d < -0.5f)
        revealing = kRevealed;
    else
        revealing = static_cast<uint8_t>(Mathf::RoundToInt((0.5f - d) * 255.0f));
    return flag ? revealing : static_cast<uint8_t>(kRevealed - revealing);
}

/// The stored cells, when the document holds exactly width * height of them. Inflating stops past that size.
std::optional<Bytes> StoredCells(const JObject& token, int64_t cells) {
    const Ref<JToken> stored = token.Get("data");
    if (!stored)
        return std::nullopt;
    std::optional<Bytes> bytes = stored->ToBytes();
    if (bytes && Json::AsBoolean(token.Get("compress")))
        bytes = gzip::Decompress(*bytes, static_cast<size_t>(cells));
    // One test serves plain and inflated bytes: short, long or failed input ends as nothing, so
    // `ReadFrom` gets a full grid or none.
    if (!bytes || static_cast<int64_t>(bytes->size()) != cells)
        return std::nullopt;
    return bytes;
}

} // namespace

MapWarFog::MapWarFog(int width, int height, float flagScale) {
    data = Bytes(grids::CheckedCellCount(width, height, "the fog"));
    _width = width;
    _height = height;
    _flagScale = flagScale;
}

int MapWarFog::version() const {
    return _version;
}

void MapWarFog::set_version(int value) {
    _version = value;
}

Ref<Texture2D> MapWarFog::texture() const {
    return _texture;
}

bool MapWarFog::textureDirty() const {
    return _textureDirty;
}

int MapWarFog::width() const {
    return _width;
}

int MapWarFog::height() const {
    return _height;
}

float MapWarFog::flagScale() const {
    return _flagScale;
}

uint8_t MapWarFog::GetFlagByData(const Bytes& data, int width, int height, int x, int y) {
    if (!Inside(width, height, x, y))
        return 0;
    // `data` is public and may be shorter than the grid, so being inside the grid does not prove
    // that the index exists.
    const size_t index = IndexOf(width, x, y);
    return index < data.size() ? data[index] : 0;
}

void MapWarFog::SetFlagByData(InOut<Bytes> data, int width, int height, int x, int y, uint8_t value) {
    if (!Inside(width, height, x, y))
        return;
    if (const size_t index = IndexOf(width, x, y); index < data.size())
        data[index] = value;
}

uint8_t MapWarFog::GetFlag(int x, int y) const {
    return GetFlagByData(data, _width, _height, x, y);
}

void MapWarFog::SetFlag(int x, int y, uint8_t value) {
    SetFlagByData(data, _width, _height, x, y, value);
}

void MapWarFog::ResetFog(bool flag) {
    std::ranges::fill(data, flag ? kRevealed : kFogged);
}

// Reporting an equal value as no change is what keeps a repeated shape from raising the version or
// uploading again. With a texture, `PrepareTexels` must have run before.
bool MapWarFog::Change(int x, int y, uint8_t value) {
    if (!Inside(_width, _height, x, y))
        return false;
    const size_t index = IndexOf(_width, x, y);
    if (index >= data.size() || data[index] == value)
        return false;
    data[index] = value;
    if (_texture)
        WriteTexel(index, value);
    return true;
}

void MapWarFog::PrepareTexels() {
    if (!_texture)
        return;
    Texture2D& texture = *_texture;
    // Bytes a texel, taken from the texture itself: 4 for RGBA32, which makes the table below 1024
    // bytes long.
    m_texelSize = texture.rawData().size() / (static_cast<size_t>(texture.width()) * texture.height());
    // The table is rebuilt only when a colour or the texel size differs from the last time.
    // `fogColor` and `clearColor` are plain fields, so a change to them is noticed here and
    // nowhere else.
    if (m_texels.size() == 256 * m_texelSize && m_texelsFog == fogColor && m_texelsClear == clearColor)
        return;
    // The texture's own conversion, once for each value.
    Texture2D scratch(256, 1, texture.format());
    // Value 0 gives `fogColor` and 255 `clearColor`. With the default colours, 51 is 51 / 255 =
    // 0.2 of the way from opaque white to transparent black, so each channel is 0.8.
    for (int v = 0; v < 256; ++v)
        scratch.SetPixel(v, 0, Color::Lerp(fogColor, clearColor, static_cast<float>(v) / 255.0f));
    const std::span<uint8_t> bytes = scratch.rawData();
    m_texels.assign(bytes.begin(), bytes.end());
    m_texelsFog = fogColor;
    m_texelsClear = clearColor;
}

// Copies ready-made bytes: with 4 bytes a texel, value 3 takes bytes 12 to 15 of the table.
// Nothing is checked or uploaded here, so the caller vouches for the index and sends the texture
// later.
void MapWarFog::WriteTexel(size_t index, uint8_t value) {
    std::copy_n(m_texels.begin() + static_cast<ptrdiff_t>(value * m_texelSize), m_texelSize,
                _texture->rawData().begin() + static_cast<ptrdiff_t>(index * m_texelSize));
}

// Closes a shape call. One that changed nothing leaves the version, the texture and the dirty flag
// as they were, even with `fillTexture` set.
void MapWarFog::Finish(bool changed, bool fillTexture, int left, int bottom, int right, int top) {
    if (!changed)
        return;
    // The count wraps round at the end of the `int` range, so compare versions for being
    // different, not for being greater.
    _version = number::WrappingAdd(_version, 1);
    // The block alone is enough only when the texture was not dirty. Otherwise earlier calls have
    // left texels outside it that were not sent, and the whole texture has to go. The corners are
    // inclusive, hence the + 1: columns 2 to 5 are 4 wide.
    if (fillTexture) {
        // A texture of another size than the cells is sent whole.
        if (_texture && _texture->width() == _width && _texture->height() == _height && !_textureDirty)
            _texture->Apply(left, bottom, right - left + 1, top - bottom + 1);
        else
            ApplyTexture();
        _textureDirty = false;
    } else {
        _textureDirty = true;
    }
}

bool MapWarFog::SetManhattanFlag(int x, int y, float see, bool flag, bool fillTexture) {
    // A `see` of 2.3 reaches 3 cells. One between -1 and 0 rounds up to 0 and still covers the
    // centre cell.
    const int range = Mathf::CeilToInt(see);
    if (range < 0)
        return false;
    const uint8_t target = flag ? kRevealed : kFogged;
    PrepareTexels();
    // Every cell gets the same value, so the cells of the grid within the distance are visited in any order.
    const int64_t left = std::max<int64_t>(int64_t{x} - range, 0);
    // The sums are 64-bit, since a centre far off the grid plus the range could overflow an `int`.
    // The centre may lie outside; only the part of the shape over the grid is visited.
    const int64_t right = std::min<int64_t>(int64_t{x} + range, int64_t{_width} - 1);
    const int64_t bottom = std::max<int64_t>(int64_t{y} - range, 0);
    const int64_t top = std::min<int64_t>(int64_t{y} + range, int64_t{_height} - 1);
    bool changed = false;
    for (int64_t cy = bottom; cy <= top; ++cy) {
        // What the row's distance leaves for the columns: with a range of 3, the row next to the
        // centre has 2 left and covers the 5 cells from x - 2 to x + 2.
        const int64_t rest = range - (cy > y ? cy - y : y - cy);
        for (int64_t cx = std::max(left, x - rest); cx <= std::min(right, x + rest); ++cx)
            changed |= Change(static_cast<int>(cx), static_cast<int>(cy), target);
    }
    Finish(changed, fillTexture, static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right),
           static_cast<int>(top));
    return changed;
}

bool MapWarFog::SetCircleFlag(int x, int y, float see, bool flag, bool fillTexture) {
    // Rounding up loses none of the soft edge: a cell beyond the block is at least range + 1 from
    // the centre, so its d is 1 or more and its value would be that of the outside.
    const int range = Mathf::CeilToInt(see);
    if (range < 0)
        return false;
    const int64_t left = std::max<int64_t>(int64_t{x} - range, 0);
    const int64_t right = std::min<int64_t>(int64_t{x} + range, int64_t{_width} - 1);
    const int64_t bottom = std::max<int64_t>(int64_t{y} - range, 0);
    const int64_t top = std::min<int64_t>(int64_t{y} + range, int64_t{_height} - 1);
    // Without this, a centre far off the grid would size the table below by its distance from the
    // grid.
    if (left > right || bottom > top)
        return false;
    // A value depends on the distance of the offset only, so it is worked out once for each distance along x and
    // along y that the cells inside the grid have.
    const auto spread = [](int64_t low, int64_t high, int64_t centre) {
        // The smallest and largest distance from the centre in a span. For cells 0 to 7 around 2
        // that is 0 and 5; for cells 0 to 2 seen from -3 it is 3 and 5.
        const int64_t a = low > centre ? low - centre : centre - low;
        const int64_t b = high > centre ? high - centre : centre - high;
        return std::pair(centre >= low && centre <= high ? 0 : std::min(a, b), std::max(a, b));
    };
    const auto [iLow, iHigh] = spread(left, right, x);
    const auto [jLow, jHigh] = spread(bottom, top, y);
    const size_t side = static_cast<size_t>(jHigh - jLow + 1);
    // Offsets that differ only in sign share an entry, so an unclipped circle of range 5 works out
    // 6 * 6 = 36 values for its 121 cells.
    m_quarter.resize(static_cast<size_t>(iHigh - iLow + 1) * side);
    for (int64_t i = iLow; i <= iHigh; ++i) {
        for (int64_t j = jLow; j <= jHigh; ++j) {
            const float d = std::sqrt(static_cast<float>(i * i + j * j)) - see;
            m_quarter[static_cast<size_t>(i - iLow) * side + static_cast<size_t>(j - jLow)] = CircleValue(d, flag);
        }
    }
    PrepareTexels();
    bool changed = false;
    for (int64_t cx = left; cx <= right; ++cx) {
        const size_t i = static_cast<size_t>((cx > x ? cx - x : x - cx) - iLow);
        for (int64_t cy = bottom; cy <= top; ++cy) {
            const size_t index = IndexOf(_width, static_cast<int>(cx), static_cast<int>(cy));
            if (index >= data.size())
                continue;
            const uint8_t value = m_quarter[i * side + static_cast<size_t>((cy > y ? cy - y : y - cy) - jLow)];
            const uint8_t now = data[index];
            // Revealing only raises a cell and covering only lowers it. The soft edge of one
            // circle thus cannot darken what another has revealed, and cells outside the circle,
            // valued 0 or 255 by the flag, stay as they are.
            if (flag ? value > now : value < now) {
                data[index] = value;
                if (_texture)
                    WriteTexel(index, value);
                changed = true;
            }
        }
    }
    Finish(changed, fillTexture, static_cast<int>(left), static_cast<int>(bottom), static_cast<int>(right),
           static_cast<int>(top));
    return changed;
}

// A new texture is not filled from the cells here; `RefillAllTexture` does that.
void MapWarFog::CheckFogTexture() {
    if (_texture && _texture->width() == _width && _texture->height() == _height)
        return;
    if (_texture)
        Object::DestroyImmediate(_texture);
    _texture = New<Texture2D>(_width, _height, sFormat, false);
    _texture->set_wrapMode(sWrapMode);
    _texture->filterMode = sFilterMode;
}

void MapWarFog::RefillAllTexture() {
    // The texture has to exist first, as `PrepareTexels` does nothing without one and `WriteTexel`
    // needs its table.
    CheckFogTexture();
    PrepareTexels();
    for (int y = 0; y < _height; ++y) {
        for (int x = 0; x < _width; ++x)
            WriteTexel(IndexOf(_width, x, y), GetFlag(x, y));
    }
    _texture->Apply();
    _textureDirty = false;
}

void MapWarFog::ApplyDirtyTexture() {
    if (!_textureDirty)
        return;
    ApplyTexture();
    _textureDirty = false;
}

void MapWarFog::ApplyTexture() {
    if (_texture)
        _texture->Apply();
}

void MapWarFog::ReleaseTexture() {
    if (_texture)
        Object::DestroyImmediate(std::exchange(_texture, nullptr));
}

void MapWarFog::Release() {
    ReleaseTexture();
}

void MapWarFog::WriteTo(JObject& token, bool compress) {
    token.Set("version", _version);
    token.Set("compress", compress);
    // `compress` is stored beside the bytes because `StoredCells` reads it to decide whether to
    // inflate them.
    token.Set("data", compress ? gzip::Compress(data, gzip::kDefaultLevel) : data);
    token.Set("width", _width);
    token.Set("height", _height);
    token.Set("flagScale", _flagScale);
}

bool MapWarFog::ReadFrom(const JObject& token) {
    const int storedWidth = Json::AsInt(token.Get("width"));
    const int storedHeight = Json::AsInt(token.Get("height"));
    const int64_t cells = static_cast<int64_t>(storedWidth) * storedHeight;
    // Negative sizes are refused before the count is used, as two of them would multiply to a
    // positive one.
    const std::optional<Bytes> stored =
        storedWidth >= 0 && storedHeight >= 0 ? StoredCells(token, cells) : std::nullopt;
    if (!stored) {
        Debug::LogWarning(text::Format("读取迷雾数据不合法width:{0},height:{1},data:{2}(len:{3})", storedWidth,
                                       storedHeight, "byte[]", data.size()));
        return false;
    }
    const int readVersion = Json::AsInt(token.Get("version"));
    // Stored cells for each cell of this grid. A stored scale of 2 against 1 here gives 2, so cell
    // 3 reads stored cell 6. A missing scale counts as equal, and cells that land outside the
    // stored grid become fogged.
    const float scale = Json::AsFloat(token.Get("flagScale"), _flagScale) / _flagScale;
    Bytes cellsRead(data.size());
    for (int j = 0; j < _height; ++j) {
        for (int i = 0; i < _width; ++i) {
            const int sx = Mathf::RoundToInt(scale * static_cast<float>(i));
            const int sy = Mathf::RoundToInt(scale * static_cast<float>(j));
            SetFlagByData(cellsRead, _width, _height, i, j, GetFlagByData(*stored, storedWidth, storedHeight, sx, sy));
        }
    }
    // The members change only once all cells are read. `_flagScale` and the size stay those of
    // this grid.
    _version = readVersion;
    data = std::move(cellsRead);
    return true;
}

Ref<MapWarFog> MapWarFog::LoadFrom(ByteView data, int width, int height, float flagScale) {
    try {
        const Ref<JObject> document = JObject::FromBson(data);
        auto fog = New<MapWarFog>(width, height, flagScale);
        return fog->ReadFrom(*document) ? fog : nullptr;
    } catch (const Error& error) {
        Debug::LogError(std::string("解析迷雾数据失败:\n") + error.what());
        return nullptr;
    }
}

std::optional<Bytes> MapWarFog::ToBytes(MapWarFog& fog, bool compress) {
    try {
        const auto document = New<JObject>();
        fog.WriteTo(*document, compress);
        return document->ToBson();
    } catch (const Error& error) {
        Debug::LogError(error.what());
        return std::nullopt;
    }
}

} // namespace EditableMap
