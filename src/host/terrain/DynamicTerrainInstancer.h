#pragma once

#include "engine/grass/InstancingManager.h"
#include "host/terrain/DynamicTerrainRoot.h"

/// Grass instancing over a restored terrain snapshot: the manager's view of the ground (size, resolutions,
/// distances, prototypes, heights and densities) comes from the `DynamicTerrainRoot`'s snapshot. Set up when the
/// scene is authored; it then runs through the manager's own life cycle.
class DynamicTerrainInstancer : public InstancingManager {
public:
    /// Made from the snapshot, and kept while its `dataIdentifier` matches the snapshot asset's.
    Ref<TerrainSettings> terrainSettings;
    Ref<DynamicTerrainRoot> terrainRoot;
    /// While the cells' instances are made; no new cell update starts meanwhile.
    NOT_SERIALIZED bool replacingInstances = false;
    NOT_SERIALIZED bool initalizingInstances = false;

    /// Binds the instancer to the root and makes its settings and prototypes, unless they were made from the same
    /// snapshot asset. `settingAssetPath` is for authoring tools.
    virtual void SetupManagerWithTerrainRoot(const Ref<DynamicTerrainRoot>& root, const std::string& settingAssetPath);
    /// Named after the terrain and the snapshot asset, with the snapshot's distances and density.
    Ref<TerrainSettings> GenerateTerrainSettings(DynamicTerrainRoot& root) const;
    /// What tells one snapshot asset from another: its size and checksum; empty without one.
    static std::string GetDataIdentifier(const Ref<TextAsset>& data);

protected:
    /// Takes the root of its own object when it has none, and reads its snapshot.
    void Awake() override;
};

/// The snapshot's grass: a prototype for each detail prototype, cells laid out over the snapshot's size, and their
/// heights and densities filled a share a frame or on two worker threads.
class DynamicDetailInstancer final : public DynamicTerrainInstancer {
public:
    /// The rendering layer of the grass.
    int detailLayer = 0;
    /// Fill the cells on two worker threads instead of a routine.
    bool runInThreads = false;
    /// The routine fills one cell more than this a frame.
    int fillCellPerFrame = 64;

    void SetupManagerWithTerrainRoot(const Ref<DynamicTerrainRoot>& root, const std::string& settingAssetPath) override;
    void GeneratePrototypes(bool forceNew = false) override;
    /// The manager's deletion, then the prototypes are made again from the snapshot, which never changes.
    void DeletePrototype(GrassPrototype& prototype, bool removeStored = true) override;
    void ClearInstancingData() override;
    void InitializeRuntimeDataAndBuffers(bool forceNew = true) override;
    void InitializeSpatialPartitioning() override;
    /// Brings the active cells up to date; does nothing while workers fill the cells.
    void UpdateSpatialPartitioningCells(Camera& camera) override;
    /// Throws `StateError` while workers fill the cells.
    void SetGlobalPositionOffset(Vector3 offsetPosition) override;

    /// Cells along a side: as many of the preferred size as fit, or fewer that share out both grids evenly; at
    /// least 1.
    static int CalculateCellCount(float sizeX, float sizeZ, float preferredCellSize, int detailResolution,
                                  int heightmapResolution);
    /// Lays out the cells over the root's snapshot and starts to fill them. Throws `StateError` while workers fill
    /// the cells.
    void CalculateSpatialPartitioningValues(SpatialPartition& partition, DynamicTerrainRoot& root,
                                            float maxDetailDistance, int preferedCellSize);
    /// Takes the snapshot's grids, then fills the cells on the threads or by `FillCellsDetailDataCoroutine`. Throws
    /// `StateError` while workers fill the cells; a routine that finds them busy once its layers are read stops with
    /// that error.
    Routine FillCellsDetailData(Ref<DynamicTerrainRoot> root);
    /// Fills every cell, row by row, `fillCellPerFrame` + 1 a frame, then completes. Throws `StateError` while
    /// workers fill the cells, and stops with it when it finds them busy on a later frame.
    Routine FillCellsDetailDataCoroutine();
    /// Once no worker is busy: drops the grids and makes the instances. Does nothing while one is.
    void FillCellsDetailDataCompleted();
    /// Marks the instances ready. Does nothing while workers fill the cells.
    void FillCellsDetailDataCallBack();

    /// The densities of a prototype as the cells hold them, `detailResolution` a side; absent before the set-up and
    /// while workers fill the cells.
    Array2D<int> GetDetailLayer(int layer) const;
    List<Array2D<int>> GetDetailLayers() const;
    /// Does nothing: the snapshot is never edited.
    void SetDetailLayers(const List<Array2D<int>>& layers);

protected:
    void Awake() override;
    void OnDisable() override;

private:
    /// Throws `StateError`, naming `what`, while workers fill the cells.
    void RefuseWhileFilling(std::string_view what) const;
    Routine ReadGridsAndFill(Ref<DynamicTerrainRoot> root);
    Routine FillCellsAFrameAtATime();
    /// Steps `work` only while no worker fills the cells.
    Routine WhileNoWorkerFills(Routine work);
    void FillColumns(int first, int end);
    NATIVE_ONLY grass::Placement PlacementOf(const DetailCell& cell, const GrassPrototype& prototype) const;

    bool _triggerEvent = false;
    /// The snapshot's grids while the cells are filled.
    Array2D<float> threadHeightMapData = nullptr;
    List<Array2D<int>> threadDetailMapData = nullptr;
    int threadHeightResolution = 0;
    int threadDetailResolution = 0;
};

/// Trees of a snapshot: the terrain instancer as it is.
class DynamicTreeInstancer final : public DynamicTerrainInstancer {};
