/*
 * Times NativeLand's height query at 200000 points against fetching the same pixel straight from
 * the height map. One material carries the map and its range to both tile prefabs, so the two
 * sides read the same data. After the timing, the queries are checked for allocations and then
 * compared with the bare fetch point by point.
 */
#include <cmath>

#include "bench/Bench.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/Shader.h"
#include "engine/graphics/Texture2D.h"
#include "host/world/land/Land.h"
#include "host/world/land/NativeLand.h"

namespace {

constexpr int kTexels = 100;

Ref<SceneObject> Tile(const char* name, Material& material) {
    const Ref<SceneObject> tile = New<SceneObject>(name);
    tile->AddComponent<MeshRenderer>()->set_sharedMaterial(&material);
    tile->AddComponent<Land>();
    return tile;
}

/// The pixel of the same height map that the query reads, fetched straight from the texture: in the tile of
/// 100 m under the point, whose map has a texel a metre.
float BareFetch(const Texture2D& map, float x, float z) {
    // Rounding finds the tile's centre, and pixels count down as the coordinate grows: x 60 is in
    // the tile at 100, 40 m below its centre, so it reads pixel 90. The factor 8 must equal
    // _HeightRange.
    const float localX = x - 100.0f * std::round(x / 100.0f);
    const float localZ = z - 100.0f * std::round(z / 100.0f);
    return map.GetPixel(static_cast<int>(50.0f - localX), static_cast<int>(50.0f - localZ)).r * 8.0f;
}

/// Points spread over the three by three tiles around the centre, none on a border between two.
float QueryX(int query) {
    // From -144.5 to 144.34 in steps of 0.29. As 997 and 89 share no factor, the pairs with QueryZ
    // repeat only after 88733 queries.
    return static_cast<float>(query % 997) * 0.29f - 144.5f;
}

float QueryZ(int query) {
    return static_cast<float>(query % 89) * 3.2f - 140.8f;
}

} // namespace

BENCH(LandHeightQuery) {
    const Ref<Shader> shader =
        Shader::FromSource("#shader Bench/Plain\n#pass\n#vertex\nvoid main() { gl_Position = vec4(0.0); }\n#fragment\n"
                           "out lowp vec4 color;\nvoid main() { color = vec4(1.0); }\n");
    const Ref<Material> material = New<Material>(*shader);
    const Ref<Texture2D> map = New<Texture2D>(kTexels, kTexels);
    for (int y = 0; y < kTexels; ++y) {
        // Eleven levels, 0.8 m apart once scaled. One pixel along x or y changes the height by at
        // least 2.4 m, so a fetch from the next pixel shows against the tolerance of 0.05.
        for (int x = 0; x < kTexels; ++x)
            map->SetPixel(x, y, {static_cast<float>((x * 7 + y * 3) % 11) / 10.0f, 0.0f, 0.0f, 1.0f});
    }
    map->Apply();
    material->SetTexture("_HeightMap", map);
    material->SetFloat("_HeightRange", 8.0f);

    const Ref<SceneObject> object = New<SceneObject>("land");
    // Inactive until the prefabs and the round transform are set, so the component is not switched
    // on half filled.
    object->SetActive(false);
    const Ref<NativeLand> land = object->AddComponent<NativeLand>();
    land->landPrefab = Tile("detailed", *material);
    land->landPrefabSimple = Tile("simple", *material);
    land->roundTrans = &New<SceneObject>("round")->transform();
    object->SetActive(true);

    constexpr int kQueries = 200000;
    float sum = 0.0f;
    float floorSum = 0.0f;
    const auto queries = [&] {
        for (int query = 0; query < kQueries; ++query)
            sum += land->GetSurfaceYOffset(QueryX(query), QueryZ(query));
    };
    bench::Compare("a land height query", 3.0, queries, [&] {
        for (int query = 0; query < kQueries; ++query)
            floorSum += BareFetch(*map, QueryX(query), QueryZ(query));
    });
    // The sums only put the results to use; they are never compared.
    bench::Keep(sum);
    bench::Keep(floorSum);
    bench::Check(bench::Allocations(queries) == 0, "a land height query allocates nothing");
    int differing = 0;
    for (int query = 0; query < kQueries; ++query) {
        differing += std::abs(land->GetSurfaceYOffset(QueryX(query), QueryZ(query)) -
                              BareFetch(*map, QueryX(query), QueryZ(query))) >= 0.05f;
    }
    bench::Check(differing == 0, "each query gives the height of the floor's pixel");
}
