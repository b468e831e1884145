#pragma once

#include "core/Collections.h"
#include "core/json/JToken.h"
#include "engine/math/Vector3.h"

/// A square grid of normalised heights (0 to 1) whose first index runs along z, and the world size of a sample step
/// (x, z) and of a height of 1 (y). Stored as a BSON document whose samples are floats or halves, gzipped or not.
class Heightmap final : public RefCounted {
public:
    /// Samples along a side that a document may declare.
    static constexpr int MaxResolution = 4097;

    Heightmap() = default;
    /// Throws `RangeError` for a resolution outside 0 to `MaxResolution`.
    Heightmap(int resolution, const Array2D<float>& heights, Vector3 scale);

    PROPERTY int resolution() const;
    PROPERTY Vector3 scale() const;
    /// Absent when the stored samples were too few.
    PROPERTY Array2D<float> heights() const;
    /// (scale.x * (N - 1), scale.y, scale.z * (N - 1)).
    PROPERTY Vector3 size() const;

    /// The scaled height at [x, y], both clamped into the grid.
    float GetHeight(int x, int y) const;
    /// `u` and `v` are fractions along the first and the second index; each quad is split along its main diagonal.
    float GetInterpolatedHeight(float u, float v) const;
    /// The least scaled height, never above `scale.y`; the greatest, never below 0.
    float GetMinHeight() const;
    float GetMaxHeight() const;

    void WriteTo(JObject& token, bool half, bool compress, int compressLevel) const;
    /// Throws `CastError` without a `resolution` or `heights`, `RangeError` for a resolution beyond the limit and
    /// `FormatError` for samples that inflate past what it declares; then nothing changes.
    void ReadFrom(const JObject& token);

    static Bytes ToBytes(const Heightmap& heightmap, bool half, bool compress, int compressLevel);
    static Ref<Heightmap> LoadFrom(ByteView bytes);
    /// `LoadFrom` of the bytes under the key, which must be there.
    static Ref<Heightmap> LoadFromJObject(const JObject& object, const std::string& key);

    /// Little-endian; a half rounds ties upward and turns magnitudes beyond its largest into infinity.
    static Bytes HeightToData(float height, bool half);
    /// All samples, row by row; nothing for absent heights.
    static Bytes HeightsToData(const Array2D<float>& heights, bool half);
    /// Sample `index` (not its byte offset); throws `RangeError` for one that the bytes do not hold.
    static float DataToHeight(ByteView bytes, int index, bool half);
    /// Absent, with a logged error, when the bytes hold fewer than resolution x resolution samples. Throws
    /// `RangeError` for a resolution outside 0 to `MaxResolution`.
    static Array2D<float> DataToHeights(ByteView bytes, int resolution, bool half);

private:
    SERIALIZED int _resolution = 0;
    SERIALIZED Vector3 _scale;
    SERIALIZED Array2D<float> _heights = nullptr;
};
