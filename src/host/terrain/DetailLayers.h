#pragma once

#include "core/Collections.h"
#include "core/json/JToken.h"

/// The density grids of a terrain's details: for each layer R x R bytes, byte row * R + column being the number of
/// instances in cell (column x, row z). Stored as a BSON document, each layer gzipped by itself or not.
class DetailLayers final : public RefCounted {
public:
    /// Cells along a side that a document may declare.
    static constexpr int MaxResolution = 4096;

    DetailLayers() = default;
    /// Keeps the low 8 bits of each count. Throws `RangeError` for a resolution outside 0 to `MaxResolution` and
    /// for a grid smaller than R x R.
    DetailLayers(int resolution, const List<Array2D<int>>& layers);

    int resolution = 0;
    List<Bytes> values;

    /// A new R x R grid, [row, column]. Throws `ArgumentError` for a layer that is not there, `RangeError` for a
    /// resolution beyond the limit or a layer shorter than R x R.
    Array2D<int> GetDetailLayer(int layer) const;

    void WriteTo(JObject& token, bool compress, int compressLevel) const;
    /// Throws `CastError` without a `resolution` or for a layer that is no binary data, `RangeError` for a
    /// resolution beyond the limit, `FormatError` for a layer of another size than R x R; then nothing changes.
    /// Without `values` there are no layers.
    void ReadFrom(const JObject& token);

    static Bytes ToBytes(const DetailLayers& detailLayers, bool compress, int compressLevel);
    static Ref<DetailLayers> LoadFrom(ByteView bytes);
    /// `LoadFrom` of the bytes under the key, which must be there.
    static Ref<DetailLayers> LoadFromJObject(const JObject& object, const std::string& key);
};
