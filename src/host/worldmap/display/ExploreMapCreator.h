#pragma once

#include "engine/graphics/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "host/worldmap/coordinates/Node2.h"

namespace Morvane {

/// Shows the exploration map: the tiles of its surfaces, loaded by tile set and kept in pools for reuse, and the flat
/// meshes of its areas and of enemy ranges. Its first use gives the surfaces its tile maker and pool.
class ExploreMapCreator {
public:
    static constexpr int surfaceObjectLayer = 0;
    static constexpr float surfaceHeightSizeY = 100.0f;
    static constexpr const char* SurfaceSourceRoot = "Assets/NetRes/EditableMap/Surfaces/";
    static constexpr float TOLERANCE = 0.00001f;
    static constexpr Vector3 mapAreaMeshUpNormal{0.0f, 1.0f, 0.0f};

    /// Tile names by index, "Block_01" to "Block_99".
    READONLY static Map<int, std::string> tileObjectNameMap;
    /// By tile set (whose case does not matter), then by index.
    READONLY static Map<std::string, Map<int, Ref<SceneObject>>> loadedSurfaceSourceMap;
    READONLY static Map<std::string, Map<int, List<Ref<SceneObject>>>> surfaceRecycleMap;
    PROPERTY static Ref<Transform> displayRoot();

    /// A new "ExploreMapDisplayRoot" when `root` is none.
    static void InitSurfaces(const Ref<Transform>& root);
    /// Destroys the display root with every tile, pooled ones too, and forgets the templates.
    static void ResetSurfaces();
    static void ReleaseAllLoadedSurfaceSources();
    static std::string GetSurfaceTileSourcePath(const std::string& name, int index);
    /// A placeholder stands for a template that does not load, or whose path leads out of the tile sets.
    static Ref<SceneObject> GetSurfaceTileSource(const std::string& name, int index);
    /// A pooled tile, or a new one; `slicing` is the kind of rules: 0 plain, 1 sliced, 2 road.
    static Ref<SceneObject> GetTileObject(const std::string& source, int index, int slicing);
    /// Pools a tile whose name is its index; leaves any other alone.
    static void RecycleSurfaceTileObject(const std::string& sourceName, const Ref<SceneObject>& tile);

    /// A quad for each run of cells of one height down each column; heights by area id, 0 for an id without one.
    static Ref<Mesh> CreateMapAreaMesh(const Array2D<uint8_t>& area, Vector2 gridSize,
                                       const Map<int, float>& areaHeightMap, bool ignoreZeroHeight, Vector2 pivot);
    /// A quad for each cell offset, into `mesh` or a new one.
    static Ref<Mesh> FillEnemyRangeMesh(const Ref<Mesh>& mesh, const List<EditableMap::Node2>& deltaNodeList, float h,
                                        Vector2 gridSize);
    static Ref<Mesh> FillEnemyRangeMesh(const Ref<Mesh>& mesh, const List<int>& deltaNodeKeyList, float h,
                                        Vector2 gridSize);

private:
    static void Install();
};

} // namespace Morvane
