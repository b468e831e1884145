/*
 * Times restoring a terrain snapshot against just unzipping the same blobs and converting their
 * samples. Authored makes the terrain, DynamicTerrainData turns it into one snapshot, and the
 * compressed heights and layers are taken out of that snapshot before the timing starts. Each side
 * fills arrays of its own that outlive the timed code, so that the checks at the end can compare
 * them.
 */
#include <bit>
#include <cmath>

#include "bench/Bench.h"
#include "engine/io/Gzip.h"
#include "host/terrain/DynamicTerrainData.h"

namespace {

constexpr int kHeights = 513;
constexpr int kDetail = 512;
constexpr int kLayers = 8;

/// Rolling ground, and grass in patches that each layer shifts.
Ref<TerrainData> Authored() {
    auto data = New<TerrainData>();
    data->size = {500.0f, 80.0f, 500.0f};
    data->heightmapResolution = kHeights;
    data->heights = Array2D<float>(kHeights, kHeights);
    for (int z = 0; z < kHeights; ++z) {
        for (int x = 0; x < kHeights; ++x)
            data->heights(z, x) = 0.5f + 0.25f * std::sin(x * 0.03f) * std::cos(z * 0.02f);
    }
    data->detailResolution = kDetail;
    data->detailResolutionPerPatch = 16;
    data->detailPatchCount = kDetail / 16;
    for (int layer = 0; layer < kLayers; ++layer) {
        Array2D<int> grid(kDetail, kDetail);
        for (int z = 0; z < kDetail; ++z) {
            for (int x = 0; x < kDetail; ++x) {
                // Two patch numbers in five carry grass. For layer 0 at x = 50, z = 24 the patch
                // is (2 + 3) % 5 = 0 and the count is (350 + 72 + 0) % 4 = 2. Counts stay between
                // 0 and 3, so each fits the single byte that the floor reads.
                const int patch = ((x + layer * 37) / 24 + (z / 24) * 3) % 5;
                grid(z, x) = patch < 2 ? (x * 7 + z * 3 + layer) % 4 : 0;
            }
        }
        data->detailLayers.Add(grid);
        data->detailPrototypes.Add(New<DetailPrototype>());
    }
    return data;
}

/// Binary16 to float32, the conversion pass of the floor.
float HalfToFloat(uint16_t half) {
    // A normal half moves its exponent from bias 15 to bias 127, which adds 112: 0x3C00 has
    // exponent 15, which becomes 127, and gives 1.0. Exponent 31 marks infinity or NaN and must
    // become 255, not 143, so it is handled first.
    const uint32_t sign = static_cast<uint32_t>(half & 0x8000u) << 16;
    const uint32_t exponent = (half >> 10) & 0x1Fu;
    const uint32_t mantissa = half & 0x3FFu;
    if (exponent == 0x1F)
        return std::bit_cast<float>(sign | 0x7F800000u | mantissa << 13);
    if (exponent != 0)
        return std::bit_cast<float>(sign | (exponent + 112) << 23 | mantissa << 13);
    // Zeros and subnormals have no implied leading one, so the value is the mantissa times 2^-24.
    // Negating afterwards keeps -0.
    const float magnitude = static_cast<float>(mantissa) * 0x1p-24f;
    return sign != 0 ? -magnitude : magnitude;
}

} // namespace

BENCH(TerrainRestore) {
    const Ref<TerrainData> data = Authored();
    const auto terrain = New<SceneObject>("terrain")->AddComponent<Terrain>();
    Ref<Heightmap> heightmap;
    Ref<DetailLayers> layers;
    const auto snapshot = New<TextAsset>(DynamicTerrainData::ToBytes(*terrain, *data, heightmap, layers));

    // The compressed blobs, as the floor finds them.
    const Ref<JObject> document = JObject::FromBson(snapshot->bytes());
    // The height map and the layers are BSON documents stored as binary values inside the outer
    // one, so each is parsed on its own.
    const Bytes heightBlob = *JObject::FromBson(*document->At("heightmapData").ToBytes())->At("heights").ToBytes();
    std::vector<Bytes> layerBlobs;
    const Ref<JObject> layerDocument = JObject::FromBson(*document->At("detailLayersData").ToBytes());
    for (const Ref<JToken>& layer : layerDocument->At("values").ToArray().values())
        layerBlobs.push_back(*layer->ToBytes());

    Ref<DynamicTerrainData> restored;
    List<Array2D<int>> restoredLayers;
    Array2D<float> floorHeights(kHeights, kHeights);
    std::vector<Array2D<int>> floorLayers(kLayers, Array2D<int>(kDetail, kDetail));
    // The vector filled its slots with copies of one grid. Giving each slot a grid built for it
    // alone means the layers do not depend on how copies treat their storage.
    for (Array2D<int>& grid : floorLayers)
        grid = Array2D<int>(kDetail, kDetail);
    bench::Compare(
        "restoring a 513 x 513 height map and 8 density layers of 512 x 512", 1.5,
        [&] {
            restored = New<DynamicTerrainData>();
            restored->data = snapshot;
            restored->ResumeData();
            // Emptied in each run, or a second run would leave 16 layers and fail the count below.
            restoredLayers = {};
            for (int layer = 0; layer < kLayers; ++layer)
                restoredLayers.Add(restored->GetDetailLayer(layer));
        },
        [&] {
            const Bytes samples = gzip::Decompress(heightBlob, size_t{kHeights} * kHeights * 2);
            float* heights = floorHeights.items().data();
            for (size_t i = 0; i < size_t{kHeights} * kHeights; ++i)
                heights[i] = HalfToFloat(static_cast<uint16_t>(samples[2 * i] | samples[2 * i + 1] << 8));
            for (int layer = 0; layer < kLayers; ++layer) {
                const Bytes counts = gzip::Decompress(layerBlobs[layer], size_t{kDetail} * kDetail);
                int* out = floorLayers[layer].items().data();
                for (size_t i = 0; i < counts.size(); ++i)
                    out[i] = counts[i];
            }
        });
    // Heights are compared with the floor's and not with the authored ones, which lose precision
    // as 16-bit halves. The small layer counts survive exactly, so they are held against the
    // authored grids too.
    bench::Check(restored->GetHeights().items() == floorHeights.items(), "both restore the same heights");
    bool sameLayers = restoredLayers.Count() == kLayers;
    for (int layer = 0; sameLayers && layer < kLayers; ++layer)
        sameLayers = restoredLayers[layer].items() == floorLayers[layer].items() &&
                     restoredLayers[layer].items() == data->detailLayers[layer].items();
    bench::Check(sameLayers, "both restore the authored density layers");
}
