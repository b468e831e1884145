#pragma once

#include "engine/grass/GrassKernels.h"
#include "engine/grass/InstancingManager.h"
#include "engine/math/Vector2Int.h"

class NativeLand;

/// Grows the grass of the `NativeLand` on its object, and moves it with the tiles. Give it its land
/// (`SetupManagerWithNativeLand`) and its prototypes before the object is first active; after a later change, call the
/// land's `InitDetailMapData` and then `InitializeRuntimeDataAndBuffers(true)`.
class NativeLandDetailInstancer : public InstancingManager {
public:
    /// The layer that the grass is drawn on.
    int detailLayer = 0;
    /// From the set-up until every cell has its data.
    NOT_SERIALIZED bool initalizingInstances = false;
    NOT_SERIALIZED bool replacingInstances = false;

    /// Moves all grass by the way from the last position to this one.
    void SetGlobalPosition(Vector3 position);
    /// Takes the land of the same object, and makes terrain settings for it when there are none.
    void SetupManagerWithNativeLand();
    /// Appends a kind of grass made of `quadCount` upright quads that show the texture.
    void AddDetailInstancePrototype(Texture2D& prototype, int quadCount);

    /// Sizes of the land that are negative, not finite or too large throw `RangeError` before anything changes.
    void InitializeRuntimeDataAndBuffers(bool forceNew = true) override;
    void InitializeSpatialPartitioning() override;
    /// Lays out square cells around the land's object. A `preferedCellSize` of 0 means half the distance.
    void CalculateSpatialPartitioningValues(SpatialPartition& spData, float maxDetailDistance, float maxNativeLandSize,
                                            float maxNativeLandHeight, int detailResolution, int heightmapResolution,
                                            int preferedCellSize);
    /// Takes the land's grids and starts to fill the cells.
    Routine FillCellsDetailData(Ref<NativeLand> nativeLand);
    /// Fills a cell a frame, from (x, y) up to but without (z, w).
    Routine FillCellsDetailDataCoroutine(Vector4 coord);
    void FillCellsDetailDataCallBack();

    void UpdateSpatialPartitioningCells(Camera& camera) override;
    /// For debugging: shifts the drawn grass to the tile at or below x, z, until the cells are next merged.
    void UpdateTransformationMatrixVisibilityBuffer(float x, float z);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<TerrainSettings> GenerateTerrainSettings(NativeLand& nativeLand) const;
    void GenerateCellsInstanceData();
    Routine MergeActiveCells();
    NATIVE_ONLY grass::Placement PlacementOf(const DetailCell& cell, const GrassPrototype& prototype) const;
    void DispatchUpdateDetailComputeShader(ComputeBuffer& instances, Vector3 translation);

    Vector3 _globalPosition;
    SERIALIZED Ref<NativeLand> _nativeLand;
    SERIALIZED Ref<TerrainSettings> _terrainSettings;
    bool _triggerEvent = false;
    /// The land's data while the cells are being filled.
    Array2D<float> threadHeightMapData = nullptr;
    List<Array2D<int>> threadDetailMapData = nullptr;
    int threadHeightResolution = 0;
    int threadDetailResolution = 0;
    Vector2Int threadDetailResolutionLoop;
    /// The debug shift.
    float offsetX = 0.0f;
    float offsetZ = 0.0f;
};
