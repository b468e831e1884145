#pragma once

#include "core/json/JToken.h"
#include "engine/graphics/Texture2D.h"
#include "engine/math/Color.h"

namespace EditableMap {

/// The fog of war over the exploration map: a byte a cell, 0 fogged and 255 revealed, with soft edges between, and a
/// texture that mirrors it. Cell (x, y) is at x + y * width. docs/formats/maps.md describes the file.
class MapWarFog : public RefCounted {
public:
    static constexpr Color sFogColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color sClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr TextureFormat sFormat = TextureFormat::RGBA32;
    static constexpr TextureWrapMode sWrapMode = TextureWrapMode::Clamp;
    static constexpr FilterMode sFilterMode = FilterMode::Trilinear;

    /// All cells fogged, without a texture. A size beyond the setting `maxGridCells` is an error.
    MapWarFog(int width, int height, float flagScale);

    /// Cell values; a script that replaces them with fewer bytes leaves the cells beyond them fogged.
    Bytes data;
    /// The colour of a fogged texel and of a revealed one.
    Color fogColor = sFogColor;
    Color clearColor = sClearColor;

    /// Counts the shape calls that changed something.
    PROPERTY int version() const;
    PROPERTY void set_version(int value);
    PROPERTY Ref<Texture2D> texture() const;
    /// Pixels have changed since the last upload.
    PROPERTY bool textureDirty() const;
    PROPERTY int width() const;
    PROPERTY int height() const;
    /// The resolution of the grid, by which a stored fog of another one is resampled.
    PROPERTY float flagScale() const;

    /// 0 outside the grid. Neither touches the texture or the version.
    uint8_t GetFlag(int x, int y) const;
    void SetFlag(int x, int y, uint8_t value);
    /// `data` comes back with the cell set.
    static void SetFlagByData(InOut<Bytes> data, int width, int height, int x, int y, uint8_t value);
    /// Every cell revealed, or fogged.
    void ResetFog(bool flag);

    /// Reveals (`flag`) or covers the cells within a Manhattan distance of `see` rounded up. True when a cell changed;
    /// `fillTexture` uploads at once, otherwise the texture is left dirty.
    bool SetManhattanFlag(int x, int y, float see, bool flag, bool fillTexture);
    /// The same for a circle of radius `see` with an edge one cell wide that shades from revealed to fogged.
    bool SetCircleFlag(int x, int y, float see, bool flag, bool fillTexture);

    /// A texture of the grid's size, made when there is none of that size.
    void CheckFogTexture();
    /// Every texel from its cell, then an upload.
    void RefillAllTexture();
    void ApplyDirtyTexture();
    void ApplyTexture();
    /// Destroys the texture.
    void ReleaseTexture();
    void Release();

    /// With `compress` the cells are gzipped.
    void WriteTo(JObject& token, bool compress);
    /// False, with a warning and nothing changed, unless the document holds width * height cells.
    bool ReadFrom(const JObject& token);
    /// Nothing, with the error logged, for bytes that are no fog.
    static Ref<MapWarFog> LoadFrom(ByteView data, int width, int height, float flagScale);
    static std::optional<Bytes> ToBytes(MapWarFog& fog, bool compress);

private:
    static uint8_t GetFlagByData(const Bytes& data, int width, int height, int x, int y);
    /// Sets a cell inside the grid and its texel; false when it held the value already.
    bool Change(int x, int y, uint8_t value);
    /// Uploads the block of cells from (left, bottom) to (right, top) when `fillTexture` is set.
    void Finish(bool changed, bool fillTexture, int left, int bottom, int right, int top);
    /// Makes the texels of the cell values for the present colours, when the texture exists.
    void PrepareTexels();
    /// Stores the texel of a cell value, in the texture's own bytes; after `PrepareTexels`.
    void WriteTexel(size_t index, uint8_t value);

    int _version = 0;
    Ref<Texture2D> _texture;
    bool _textureDirty = false;
    int _width = 0;
    int _height = 0;
    float _flagScale = 1.0f;
    /// The bytes of the texel of each cell value, for the colours they were made from.
    std::vector<uint8_t> m_texels;
    size_t m_texelSize = 0;
    Color m_texelsFog;
    Color m_texelsClear;
    /// The circle's values for the offsets of one quarter, kept for the next circle.
    std::vector<uint8_t> m_quarter;
};

} // namespace EditableMap
