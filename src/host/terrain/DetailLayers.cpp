/*
 * Packs the detail counts of a terrain into one byte grid per layer, unpacks them again and
 * carries them through a BSON document. `ToBytes` wraps `WriteTo` and `LoadFrom` wraps `ReadFrom`,
 * so both sides have to agree on the keys `compress`, `resolution` and `values`. Constructing and
 * reading build the layers apart and assign them last, so a layer that is refused leaves no
 * half-filled object.
 */
#include "host/terrain/DetailLayers.h"

#include "core/Format.h"
#include "engine/io/Gzip.h"
#include "host/services/json/JsonValueExtension.h"
#include "host/terrain/internal/Samples.h"

DetailLayers::DetailLayers(int resolution, const List<Array2D<int>>& layers) {
    const int64_t count = terrain::CheckedSquare(resolution, MaxResolution, "detail layers");
    List<Bytes> bytes;
    for (const Array2D<int>& grid : layers) {
        const std::vector<int>& counts = grid.items();
        if (grid.GetLength(0) < resolution || grid.GetLength(1) < resolution)
            throw RangeError(text::Format("a detail layer of {0} x {1} is smaller than its resolution {2}",
                                          grid.GetLength(0), grid.GetLength(1), resolution));
        Bytes layer(static_cast<size_t>(count));
        const int columns = grid.GetLength(1);
        // A grid may be wider than the resolution, so the source row is found with the grid's own
        // column count: at resolution 2 with 3 columns, i = 3 reads counts[1 * 3 + 1]. A count of
        // 300 is stored as 44.
        for (int64_t i = 0; i < count; ++i)
            layer[i] = static_cast<uint8_t>(counts[(i / resolution) * columns + i % resolution]);
        bytes.Add(std::move(layer));
    }
    this->resolution = resolution;
    values = bytes;
}

Array2D<int> DetailLayers::GetDetailLayer(int layer) const {
    if (layer < 0 || layer >= values.Count())
        throw ArgumentError(text::Format("there is no detail layer {0} of {1}", layer, values.Count()));
    // Checked again because `resolution` and `values` are public and may have been changed since
    // they were filled.
    const int64_t count = terrain::CheckedSquare(resolution, MaxResolution, "detail layers");
    const Bytes& bytes = values.items()[layer];
    // A longer layer is accepted here and its surplus ignored, whereas `ReadFrom` demands the
    // exact size.
    if (static_cast<int64_t>(bytes.size()) < count)
        throw RangeError(
            text::Format("detail layer {0} holds {1} bytes, fewer than {2} x {2}", layer, bytes.size(), resolution));
    Array2D<int> grid(resolution, resolution);
    int* out = grid.items().data();
    for (int64_t i = 0; i < count; ++i)
        out[i] = bytes[i];
    return grid;
}

void DetailLayers::WriteTo(JObject& token, bool compress, int compressLevel) const {
    const auto layers = New<JArray>();
    // `compress` is stored once for the whole document, so the layers are either all gzipped or
    // all plain.
    for (const Bytes& layer : values)
        layers->Add(compress ? gzip::Compress(layer, compressLevel) : layer);
    token.Set("compress", compress);
    token.Set("resolution", resolution);
    token.Put("values", layers);
}

void DetailLayers::ReadFrom(const JObject& token) {
    const int read = token.At("resolution").ToInt();
    const int64_t count = terrain::CheckedSquare(read, MaxResolution, "detail layers");
    const bool compress = JsonValueExtension::AsBoolean(token.Get("compress"));
    List<Bytes> layers;
    if (const Ref<JArray> stored = token.GetArray("values")) {
        for (const Ref<JToken>& member : stored->values()) {
            Bytes layer = terrain::StoredBytes(*member, compress, count);
            if (static_cast<int64_t>(layer.size()) != count)
                throw FormatError(text::Format("a detail layer holds {0} bytes, not {1} x {1}", layer.size(), read));
            layers.Add(std::move(layer));
        }
    }
    resolution = read;
    // An existing list keeps its identity and only has its contents replaced; an absent one is
    // replaced by the new list.
    if (values)
        values.items() = std::move(layers.items());
    else
        values = layers;
}

Bytes DetailLayers::ToBytes(const DetailLayers& detailLayers, bool compress, int compressLevel) {
    const auto document = New<JObject>();
    detailLayers.WriteTo(*document, compress, compressLevel);
    return document->ToBson();
}

Ref<DetailLayers> DetailLayers::LoadFrom(ByteView bytes) {
    const Ref<JObject> document = JObject::FromBson(bytes);
    auto layers = New<DetailLayers>();
    layers->ReadFrom(*document);
    return layers;
}

Ref<DetailLayers> DetailLayers::LoadFromJObject(const JObject& object, const std::string& key) {
    // The nested document is read as plain bytes, since compression applies to the single layers
    // inside it.
    return LoadFrom(terrain::StoredBytes(object.At(key), false, 0));
}
