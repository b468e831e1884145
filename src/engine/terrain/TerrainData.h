#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/DataAsset.h"
#include "engine/terrain/DetailPrototype.h"

/// The ground that a terrain is authored from: its heights and the density of each detail prototype, both in grids
/// whose first index runs along z. Nothing is derived: whoever fills it keeps the grids as large as the resolutions.
class TerrainData final : public DataAsset {
public:
    /// Metres; y is the height of a normalised height of 1.
    Vector3 size{1000.0f, 600.0f, 1000.0f};
    /// Samples along a side.
    int heightmapResolution = 0;
    /// [z, x], from 0 to 1.
    Array2D<float> heights = nullptr;
    /// Density cells along a side.
    int detailResolution = 0;
    int detailPatchCount = 0;
    int detailResolutionPerPatch = 0;
    /// One [z, x] grid of instance counts for each prototype, by index.
    List<Array2D<int>> detailLayers;
    List<Ref<DetailPrototype>> detailPrototypes;

    /// The world size of a sample step in x and z, and `size.y`; a resolution below 2 counts as 2.
    PROPERTY Vector3 heightmapScale() const;
    /// The `width` x `height` block that starts at column `xBase`, row `yBase`; throws `RangeError` for one that does
    /// not lie inside the grid.
    Array2D<float> GetHeights(int xBase, int yBase, int width, int height) const;
    Array2D<int> GetDetailLayer(int xBase, int yBase, int width, int height, int layer) const;
};

/// The authoring side of a terrain: its data and how far its details are drawn. It draws nothing itself.
class Terrain final : public Behaviour {
public:
    Ref<TerrainData> terrainData;
    /// The share of the details that are drawn.
    float detailObjectDensity = 1.0f;
    /// Metres.
    float detailObjectDistance = 80.0f;
    float treeDistance = 5000.0f;
    float treeBillboardDistance = 50.0f;
};
