/*
 * Builds the tiles and flat meshes that show the exploration map. A tile request first looks in
 * the pool for its tile set and index, and otherwise copies a cached template or joins two; a
 * recycled tile returns to a pool under the index in its name. Templates, pools and the display
 * root are static state shared by all callers, and ResetSurfaces drops the three together. The
 * mesh functions touch none of it: they gather vertex data in vectors and hand it to a mesh at the
 * end.
 */
#include "host/worldmap/display/ExploreMapCreator.h"

#include "core/File.h"
#include "core/Format.h"
#include "core/Text.h"
#include "engine/graphics/MeshFilter.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/resources/assets/AssetsLoader.h"
#include "host/worldmap/coordinates/CoordUtil.h"
#include "host/worldmap/document/MapSurfaceLayer.h"

namespace Morvane {
namespace {

using EditableMap::MapSurfaceItem;
using EditableMap::Node2;

constexpr const char* kTemplateExtension = ".prefab";
constexpr int kPlain = 0;
constexpr int kSliced = 1;
// Plain rules join two tiles at exactly this index; sliced rules do so from here up and read the
// excess as cut bits.
constexpr int kDiagonal = 20;

Map<int, std::string> TileNames() {
    Map<int, std::string> names;
    // Single digits get a leading zero, so 7 gives "Block_07" and 42 gives "Block_42"; 0 and
    // numbers above 99 have no name.
    for (int index = 1; index <= 99; ++index)
        names.Set(index, text::Format("Block_{0}", index < 10 ? "0" + std::to_string(index) : std::to_string(index)));
    return names;
}

Ref<Transform>& DisplayRoot() {
    static Ref<Transform> root;
    return root;
}

/// Tiles come a corner at a time from one tile set, so the last key is kept.
const std::string& SourceKey(const std::string& source) {
    // The returned reference points at this one key, which a call with another source overwrites,
    // so callers that need it for longer copy it.
    static std::string lastSource, lastKey;
    static bool known = false;
    if (!known || source != lastSource) {
        lastKey = text::FoldCase(source);
        lastSource = source;
        known = true;
    }
    return lastKey;
}

Ref<SceneObject> Instance(SceneObject& original, const std::string& name) {
    const Ref<SceneObject> copy = InstantiateAs(original);
    copy->set_name(name);
    return copy;
}

/// The sliced half tiles: both cuts 2, the first only 4, the second only 3, neither 1.
int HalfTile(bool first, bool second) {
    return first && second ? 2 : first ? 4 : second ? 3 : 1;
}

/// An object named by the index, with the two tiles, the second turned half round.
Ref<SceneObject> Pair(const std::string& source, int index, int firstTile, int secondTile) {
    const Ref<SceneObject> first = ExploreMapCreator::GetSurfaceTileSource(source, firstTile);
    const Ref<SceneObject> second = ExploreMapCreator::GetSurfaceTileSource(source, secondTile);
    if (!first || !second)
        return nullptr;
    // The parent carries the index, which RecycleSurfaceTileObject reads back; the children carry
    // their own tile numbers.
    auto pair = New<SceneObject>(std::to_string(index));
    Instance(*first, std::to_string(firstTile))->transform().SetParent(&pair->transform(), false);
    Transform& turned = Instance(*second, std::to_string(secondTile))->transform();
    turned.SetParent(&pair->transform(), false);
    turned.set_localEulerAngles({0.0f, 180.0f, 0.0f});
    return pair;
}

void AddQuad(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uvs,
             std::vector<int>& triangles, std::initializer_list<Vector3> corners, std::initializer_list<Vector2> uv,
             std::initializer_list<int> order) {
    // Corner numbers count from the quad's first vertex: with 4 vertices stored, the order 0, 3, 1
    // becomes 4, 7, 5. Each corner needs one uv entry, or later quads would get the wrong
    // coordinates.
    const int first = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), corners);
    normals.insert(normals.end(), corners.size(), ExploreMapCreator::mapAreaMeshUpNormal);
    uvs.insert(uvs.end(), uv);
    for (const int corner : order)
        triangles.push_back(first + corner);
}

Ref<Mesh> FillQuads(const Ref<Mesh>& mesh, const std::vector<Node2>& cells, float h, Vector2 gridSize) {
    // A given mesh is refilled in place; an empty cell list leaves it with empty arrays.
    const Ref<Mesh> target = mesh ? mesh : New<Mesh>();
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    for (const Node2 cell : cells) {
        // A quad is centred on its offset: cell (1, 0) on a 4 by 4 grid spans x 2 to 6 and z -2 to
        // 2.
        const float x = static_cast<float>(cell.x), y = static_cast<float>(cell.y);
        AddQuad(vertices, normals, uvs, triangles,
                {{(x - 0.5f) * gridSize.x, h, (y - 0.5f) * gridSize.y},
                 {(x + 0.5f) * gridSize.x, h, (y - 0.5f) * gridSize.y},
                 {(x - 0.5f) * gridSize.x, h, (y + 0.5f) * gridSize.y},
                 {(x + 0.5f) * gridSize.x, h, (y + 0.5f) * gridSize.y}},
                {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, {0, 3, 1, 3, 0, 2});
    }
    target->set_vertices(vertices);
    target->set_normals(normals);
    target->set_uv(uvs);
    target->set_triangles(triangles);
    return target;
}

} // namespace

Map<int, std::string> ExploreMapCreator::tileObjectNameMap = TileNames();
Map<std::string, Map<int, Ref<SceneObject>>> ExploreMapCreator::loadedSurfaceSourceMap;
Map<std::string, Map<int, List<Ref<SceneObject>>>> ExploreMapCreator::surfaceRecycleMap;

void ExploreMapCreator::Install() {
    // Fills only empty hooks, so one set earlier stays.
    if (!MapSurfaceItem::getTileObject)
        MapSurfaceItem::getTileObject = &ExploreMapCreator::GetTileObject;
    if (!MapSurfaceItem::recycleTileObject)
        MapSurfaceItem::recycleTileObject = &ExploreMapCreator::RecycleSurfaceTileObject;
}

Ref<Transform> ExploreMapCreator::displayRoot() {
    return DisplayRoot();
}

void ExploreMapCreator::InitSurfaces(const Ref<Transform>& root) {
    Install();
    // Replaces the root without destroying the former one; ResetSurfaces does that.
    DisplayRoot() = root ? root : Ref<Transform>(&New<SceneObject>("ExploreMapDisplayRoot")->transform());
    MapSurfaceItem::displayRoot = DisplayRoot();
}

void ExploreMapCreator::ResetSurfaces() {
    Install();
    // The static is emptied before the object is destroyed, so DisplayRoot does not hand out a
    // root on its way out.
    if (const Ref<Transform> root = std::exchange(DisplayRoot(), nullptr))
        Object::Destroy(&root->gameObject());
    MapSurfaceItem::displayRoot = nullptr;
    surfaceRecycleMap.Clear();
    ReleaseAllLoadedSurfaceSources();
}

void ExploreMapCreator::ReleaseAllLoadedSurfaceSources() {
    // Drops templates and placeholders but leaves pooled tiles. The next request loads again,
    // which also gives a failed load another try.
    loadedSurfaceSourceMap.Clear();
}

std::string ExploreMapCreator::GetSurfaceTileSourcePath(const std::string& name, int index) {
    // "Grass" and 7 give "Assets/NetRes/EditableMap/Surfaces/Grass/Block_07.prefab". The name
    // keeps its case here, unlike the cache key, and an index without a name leaves only the
    // extension after the slash.
    return std::string(SurfaceSourceRoot) + name + "/" + tileObjectNameMap.GetOr(index, "") + kTemplateExtension;
}

Ref<SceneObject> ExploreMapCreator::GetSurfaceTileSource(const std::string& name, int index) {
    Install();
    const std::string key = SourceKey(name);
    if (!loadedSurfaceSourceMap.ContainsKey(key))
        loadedSurfaceSourceMap.Set(key, Map<int, Ref<SceneObject>>());
    // The new template is stored through this reference further down, so the entry must exist
    // before it is taken.
    const Map<int, Ref<SceneObject>>& loaded = loadedSurfaceSourceMap.At(key);
    if (const Ref<SceneObject> known = loaded.GetOr(index, nullptr))
        return known;
    Ref<SceneObject> source;
    // A tile set's name comes from the document: one that leads out of the tile sets loads nothing.
    if (file::IsSafeRelativePath(name + "/" + tileObjectNameMap.GetOr(index, ""))) {
        const Ref<Tessik::Asset> handle =
            Tessik::AssetsLoader::Load<SceneObject>(GetSurfaceTileSourcePath(name, index));
        source = handle ? Cast<SceneObject>(handle->asset) : nullptr;
    }
    if (source) {
        const auto filters = source->GetComponentsInChildren<MeshFilter>(true);
        if (!filters.empty() && filters.front()->sharedMesh) {
            Mesh& mesh = *filters.front()->sharedMesh;
            // The change goes into the shared mesh, once per load. The y range becomes 0 to 100,
            // centred on 50, while x and z keep theirs.
            const Bounds bounds = mesh.bounds();
            mesh.set_bounds({{bounds.center.x, surfaceHeightSizeY * 0.5f, bounds.center.z},
                             {bounds.size().x, surfaceHeightSizeY, bounds.size().z}});
        }
    } else {
        // The placeholder is cached like a real template, so a failed load is not repeated for
        // each tile and callers get an object either way.
        source = New<SceneObject>(text::Format("{0}_{1}", name, index));
        source->SetActive(false);
    }
    loaded.Set(index, source);
    return source;
}

Ref<SceneObject> ExploreMapCreator::GetTileObject(const std::string& source, int index, int slicing) {
    Install();
    if (const auto pools = surfaceRecycleMap.GetOr(SourceKey(source), nullptr)) {
        if (const List<Ref<SceneObject>> pool = pools.GetOr(index, nullptr); pool && !pool.IsEmpty()) {
            // Taking the last tile moves no others. One destroyed while pooled is dropped, and a
            // new tile is built without searching the rest of the pool.
            const Ref<SceneObject> pooled = pool[pool.Count() - 1];
            pool.RemoveAt(pool.Count() - 1);
            if (pooled && pooled->IsAlive()) {
                pooled->SetActive(true);
                return pooled;
            }
        }
    }
    Ref<SceneObject> tile;
    // Two copies of tile 1, the same pair that sliced rules give for index 20.
    if (slicing == kPlain && index == kDiagonal) {
        tile = Pair(source, index, 1, 1);
    } else if (slicing == kSliced && index >= kDiagonal) {
        // The low two bits cut the first half, the next two the second. For index 26, k is 6, so
        // the halves are HalfTile(false, true) = 3 and HalfTile(true, false) = 4.
        const int k = index - kDiagonal;
        tile = Pair(source, index, HalfTile(k & 1, k & 2), HalfTile(k & 4, k & 8));
    } else if (const Ref<SceneObject> original = GetSurfaceTileSource(source, index)) {
        tile = Instance(*original, std::to_string(index));
        // Needed for copies of a placeholder, which is switched off.
        tile->SetActive(true);
    }
    // Only new tiles get here; a pooled one had its layer set when it was made.
    if (tile)
        EngineUtil::SetAllLayer(*tile, surfaceObjectLayer);
    return tile;
}

void ExploreMapCreator::RecycleSurfaceTileObject(const std::string& sourceName, const Ref<SceneObject>& tile) {
    Install();
    if (!tile || !tile->IsAlive())
        return;
    // The name is the only record of the index, so a tile must keep the name it was made with. The
    // source name must also be the one it was made from, since it picks the pool.
    const std::optional<int32_t> index = number::TryParse<int32_t>(tile->name());
    if (!index)
        return;
    tile->SetActive(false);
    tile->transform().SetParent(DisplayRoot(), false);
    const std::string key = SourceKey(sourceName);
    if (!surfaceRecycleMap.ContainsKey(key))
        surfaceRecycleMap.Set(key, Map<int, List<Ref<SceneObject>>>());
    const Map<int, List<Ref<SceneObject>>>& pools = surfaceRecycleMap.At(key);
    if (!pools.ContainsKey(*index))
        pools.Set(*index, List<Ref<SceneObject>>());
    pools.At(*index).Add(tile);
}

Ref<Mesh> ExploreMapCreator::CreateMapAreaMesh(const Array2D<uint8_t>& area, Vector2 gridSize,
                                               const Map<int, float>& areaHeightMap, bool ignoreZeroHeight,
                                               Vector2 pivot) {
    auto mesh = New<Mesh>();
    // Without an area both sizes are 0, the loops do not run and the mesh stays empty, so the
    // divisions by w and hgt are not reached.
    const int width = area ? area.GetLength(0) : 0;
    const int height = area ? area.GetLength(1) : 0;
    // The pivot is a fraction of the map's extent: 128 cells of size 4 with pivot 0.5 shift the
    // mesh by 256, which puts the origin in the middle.
    const float px = pivot.x * gridSize.x * static_cast<float>(width);
    const float pz = pivot.y * gridSize.y * static_cast<float>(height);
    const auto heightOf = [&](int x, int z) { return areaHeightMap ? areaHeightMap.GetOr(area(x, z), 0.0f) : 0.0f; };
    std::vector<Vector3> vertices, normals;
    std::vector<Vector2> uvs;
    std::vector<int> triangles;
    const float w = static_cast<float>(width), hgt = static_cast<float>(height);
    for (int x = 0; x < width; ++x) {
        for (int z0 = 0; z0 < height;) {
            const float h = heightOf(x, z0);
            int z1 = z0 + 1;
            // Cells are compared with the first of the run, so small steps cannot add up along it.
            // Different area ids of equal height share a run: heights 0, 0, 5 give the runs 0 to 2
            // and 2 to 3.
            while (z1 < height && std::abs(heightOf(x, z1) - h) <= TOLERANCE)
                ++z1;
            if (!(ignoreZeroHeight && std::abs(h) <= TOLERANCE)) {
                const float left = static_cast<float>(x) * gridSize.x - px;
                const float right = static_cast<float>(x + 1) * gridSize.x - px;
                const float near = static_cast<float>(z0) * gridSize.y - pz;
                const float far = static_cast<float>(z1) * gridSize.y - pz;
                // Texture coordinates are fractions of the whole map, so one texture spreads
                // across all quads: with 4 columns, column 1 covers u 0.25 to 0.5.
                AddQuad(vertices, normals, uvs, triangles,
                        {{left, h, near}, {left, h, far}, {right, h, far}, {right, h, near}},
                        {{x / w, z0 / hgt}, {x / w, z1 / hgt}, {(x + 1) / w, z1 / hgt}, {(x + 1) / w, z0 / hgt}},
                        {0, 1, 2, 2, 3, 0});
            }
            z0 = z1;
        }
    }
    mesh->set_vertices(vertices);
    mesh->set_normals(normals);
    mesh->set_uv(uvs);
    mesh->set_triangles(triangles);
    return mesh;
}

Ref<Mesh> ExploreMapCreator::FillEnemyRangeMesh(const Ref<Mesh>& mesh, const List<Node2>& deltaNodeList, float h,
                                                Vector2 gridSize) {
    return FillQuads(mesh, deltaNodeList ? deltaNodeList.items() : std::vector<Node2>(), h, gridSize);
}

Ref<Mesh> ExploreMapCreator::FillEnemyRangeMesh(const Ref<Mesh>& mesh, const List<int>& deltaNodeKeyList, float h,
                                                Vector2 gridSize) {
    std::vector<Node2> cells;
    if (deltaNodeKeyList) {
        for (const int key : deltaNodeKeyList) {
            // Both offsets come out of one key as signed 16-bit numbers, so either can be
            // negative.
            int16_t x = 0, y = 0;
            EditableMap::CoordUtil::GetNodeXY32(key, x, y);
            cells.emplace_back(x, y);
        }
    }
    return FillQuads(mesh, cells, h, gridSize);
}

} // namespace Morvane
