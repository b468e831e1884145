/*
 * Binds grass instancing to a terrain snapshot and turns the snapshot's heights and densities into
 * cells that can be drawn. Setting up makes the settings and prototypes; initialising lays out a
 * square table of cells and starts a fill, done by worker threads or by a routine on the main
 * thread. Both kinds of fill end in one completion step, which drops the grids, generates
 * instances and marks them ready; camera updates then regenerate the active cells. These steps
 * share the grids, the cell table and two progress flags, so much of the code looks at the number
 * of running workers before it touches them.
 */
#include "host/terrain/DynamicTerrainInstancer.h"

#include <numeric>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/io/Gzip.h"
#include "engine/scene/Diagnostics.h"
#include "host/terrain/internal/FillGate.h"

namespace {

// Read by the workers without a lock, so it may only be replaced while none of them runs. An empty
// function means no gate.
std::function<void()> g_fillGate;

// Bounds the table at 256 * 256 = 65536 cells, however small the preferred cell size is.
constexpr int kMaxCellsPerSide = 256;
constexpr int kQuadsPerGrass = 2;

/// The snapshot's sizes, which come from a file, checked before any cell is laid out.
const DynamicTerrainData& CheckedSnapshot(const DynamicTerrainRoot& root) {
    if (!root.terrainData)
        throw NullError("the terrain root has no snapshot");
    const DynamicTerrainData& data = *root.terrainData;
    if (data.detailResolution < 1 || data.detailResolution > grass::kMaxResolution || data.heightmapResolution < 2 ||
        data.heightmapResolution > grass::kMaxResolution + 1) {
        throw RangeError(text::Format("the grass needs a detailResolution from 1 to {0} and a heightmapResolution from "
                                      "2 to {1}, not {2} and {3}",
                                      grass::kMaxResolution, grass::kMaxResolution + 1, data.detailResolution,
                                      data.heightmapResolution));
    }
    const Vector3 size = data.size;
    // Written as a negated conjunction so that a NaN side fails too, since every comparison with
    // NaN is false. A flat terrain with a height of 0 passes; a size whose squared length
    // overflows a float does not.
    if (!(size.x > 0.0f && size.z > 0.0f && size.y >= 0.0f && std::isfinite(size.sqrMagnitude())))
        throw RangeError("the terrain snapshot's size must be finite and positive");
    if (!data.heightmap || !data.heightmap->heights())
        throw StateError("the terrain snapshot has no heights");
    return data;
}

} // namespace

void terrain::SetFillGate(std::function<void()> gate) {
    g_fillGate = std::move(gate);
}

// The snapshot is read before the manager's own Awake runs, so that anything set up there finds
// its sizes and prototypes. ResumeData reads only once, so it does not matter whether the root's
// Awake has already called it.
void DynamicTerrainInstancer::Awake() {
    if (!terrainRoot)
        terrainRoot = GetComponent<DynamicTerrainRoot>();
    if (terrainRoot && terrainRoot->terrainData)
        terrainRoot->terrainData->ResumeData();
    InstancingManager::Awake();
}

std::string DynamicTerrainInstancer::GetDataIdentifier(const Ref<TextAsset>& data) {
    if (!data)
        return {};
    const Bytes& bytes = data->bytes();
    // A snapshot of 4096 bytes with the checksum BEEF gives "4096-0000BEEF"; X8 pads the checksum
    // to eight digits.
    return text::Format("{0}-{1}", bytes.size(), number::Format(static_cast<int64_t>(gzip::Crc32(bytes)), "X8"));
}

// Settings made from the same asset are kept together with their prototypes. Otherwise both are
// dropped and made again, and the virtual GeneratePrototypes call lets a derived class add its
// own. A null root leaves neither settings nor prototypes.
void DynamicTerrainInstancer::SetupManagerWithTerrainRoot(const Ref<DynamicTerrainRoot>& root,
                                                          const std::string& /*settingAssetPath*/) {
    terrainRoot = root;
    if (!root) {
        prototypeList.Clear();
        terrainSettings = nullptr;
        return;
    }
    if (terrainSettings) {
        const std::string identifier = GetDataIdentifier(root->terrainData ? root->terrainData->data : nullptr);
        // Without a snapshot asset the identifier is empty. Two empty ones must not count as a
        // match, so in that case the settings are made anew on each call.
        if (!identifier.empty() && identifier == terrainSettings->dataIdentifier)
            return;
        prototypeList.Clear();
        terrainSettings = nullptr;
    }
    terrainSettings = GenerateTerrainSettings(*root);
    GeneratePrototypes(false);
}

Ref<TerrainSettings> DynamicTerrainInstancer::GenerateTerrainSettings(DynamicTerrainRoot& root) const {
    auto settings = New<TerrainSettings>();
    const Ref<DynamicTerrainData> data = root.terrainData;
    const Ref<TextAsset> asset = data ? data->data : nullptr;
    const std::string terrainName = data && !data->name.empty() ? data->name : root.gameObject().name();
    // A terrain "Hills" whose asset has the instance ID 42 gives "Hills_42". A snapshot without a
    // name falls back to the scene object's name, and a missing asset counts as 0.
    settings->set_name(text::Format("{0}_{1}", terrainName, asset ? asset->GetInstanceID() : 0));
    settings->dataIdentifier = GetDataIdentifier(asset);
    if (data) {
        settings->maxDetailDistance = data->detailObjectDistance;
        settings->maxTreeDistance = data->treeDistance;
        settings->detailDensity = data->detailObjectDensity;
    }
    settings->LoadDefaultTextures();
    return settings;
}

void DynamicDetailInstancer::Awake() {
    DynamicTerrainInstancer::Awake();
    grass::LoadKernels();
}

void DynamicDetailInstancer::OnDisable() {
    DynamicTerrainInstancer::OnDisable();
    ReleaseGenerationBuffers();
}

// Before the base class compares identifiers, this removes the prototypes whose template or
// texture no longer occurs in the snapshot's records. With no records at all, every prototype that
// has a template or a texture goes; one that has neither is kept.
void DynamicDetailInstancer::SetupManagerWithTerrainRoot(const Ref<DynamicTerrainRoot>& root,
                                                         const std::string& settingAssetPath) {
    const List<Ref<DynamicTerrainData::DetailPrototypeData>> records =
        root && root->terrainData ? root->terrainData->detailPrototypeDatas : nullptr;
    const auto stands = [&](auto matches) {
        return records &&
               std::ranges::any_of(records.items(), [&](const auto& record) { return record && matches(*record); });
    };
    // Iterates over a copy, because the deletion below changes prototypeList.
    for (const Ref<GrassPrototype>& grass : prototypeList.Copy()) {
        if (!grass)
            continue;
        const bool lostTemplate =
            grass->prototype && !stands([&](const auto& record) { return record.prototype == grass->prototype; });
        const bool lostTexture = grass->prototypeTexture && !stands([&](const auto& record) {
                                     return record.prototypeTexture == grass->prototypeTexture;
                                 });
        // Names the manager's version explicitly. The override in this class would generate
        // prototypes again after each deletion, in the middle of this clean-up and before the new
        // root is bound.
        if (lostTemplate || lostTexture)
            InstancingManager::DeletePrototype(*grass, true);
    }
    DynamicTerrainInstancer::SetupManagerWithTerrainRoot(root, settingAssetPath);
}

void DynamicDetailInstancer::GeneratePrototypes(bool forceNew) {
    DynamicTerrainInstancer::GeneratePrototypes(forceNew);
    if (terrainSettings && terrainRoot && terrainRoot->terrainData)
        GetDetailInstancePrototypes(terrainRoot->terrainData->detailPrototypes(), kQuadsPerGrass, terrainSettings,
                                    forceNew);
}

void DynamicDetailInstancer::DeletePrototype(GrassPrototype& prototype, bool removeStored) {
    DynamicTerrainInstancer::DeletePrototype(prototype, removeStored);
    GeneratePrototypes(false);
}

void DynamicDetailInstancer::ClearInstancingData() {
    DynamicTerrainInstancer::ClearInstancingData();
    threadHeightMapData = nullptr;
    threadDetailMapData = nullptr;
}

void DynamicDetailInstancer::InitializeRuntimeDataAndBuffers(bool forceNew) {
    // Decided before the base call, so that nothing the base does to isInitialized can change the
    // answer. A repeated call without forceNew stops below and leaves the running cells alone.
    const bool setsUp = forceNew || !isInitialized;
    DynamicTerrainInstancer::InitializeRuntimeDataAndBuffers(forceNew);
    if (!setsUp || !terrainSettings)
        return;
    if (!terrainSettings->warningText.empty()) {
        Debug::LogError(text::Format("{0}: the detail instancer has configuration errors: {1}", gameObject().name(),
                                     terrainSettings->warningText));
        return;
    }
    if (!terrainRoot)
        return;
    // Throws before either flag changes, so a bad snapshot cannot leave initalizingInstances set
    // with no fill under way to clear it.
    CheckedSnapshot(*terrainRoot);
    // Both flags must be in their starting state before InitializeSpatialPartitioning, because
    // that starts the fill whose end clears initalizingInstances. Until then
    // UpdateSpatialPartitioningCells generates nothing.
    replacingInstances = false;
    initalizingInstances = true;
    if (prototypeList.Count() > 0)
        AddDetailRuntimeData(terrainSettings, detailLayer);
    InitializeSpatialPartitioning();
    isInitialized = true;
}

void DynamicDetailInstancer::InitializeSpatialPartitioning() {
    DynamicTerrainInstancer::InitializeSpatialPartitioning();
    threadHeightMapData = nullptr;
    threadDetailMapData = nullptr;
    if (!terrainRoot || !terrainSettings)
        return;
    const Ref<SpatialPartition> partition = New<SpatialPartition>();
    // The fill started by the layout finds its cells through spData and not through a parameter,
    // so the new partition has to be in place first.
    spData = partition;
    const bool automatic = terrainSettings->autoSPCellSize || terrainSettings->preferedSPCellSize == 0;
    // A size of 0 asks the layout to derive the cell size from the grass distance.
    CalculateSpatialPartitioningValues(*partition, *terrainRoot, terrainSettings->maxDetailDistance,
                                       automatic ? 0 : terrainSettings->preferedSPCellSize);
}

// Takes the count from the longer side and lowers it until it divides both the detail cells and
// the height steps, so that each grid cell belongs to one terrain cell. For a 1000 by 600 terrain,
// a preferred size of 100, a detailResolution of 512 and a heightmapResolution of 513, the count
// starts at 10; 10 does not divide 512, the search goes down to 8, and the cells become 125 by 75.
int DynamicDetailInstancer::CalculateCellCount(float sizeX, float sizeZ, float preferredCellSize, int detailResolution,
                                               int heightmapResolution) {
    // Kept as a double until it has been capped, because a tiny cell size could give a quotient
    // too large for an int. Dividing by 0 yields infinity or NaN here, which the next check turns
    // into one cell.
    const double cells = std::floor(static_cast<double>(std::max(sizeX, sizeZ)) / preferredCellSize);
    // No usable cell size, such as a distance of 0, leaves one cell.
    if (!(preferredCellSize > 0.0f) || !(cells >= 1.0))
        return 1;
    const int count = static_cast<int>(std::min(cells, static_cast<double>(kMaxCellsPerSide)));
    const int64_t heightSteps = int64_t{heightmapResolution} - 1;
    // Resolutions without cells share out nothing.
    if (detailResolution < 1 || heightSteps < 1)
        return 1;
    if (detailResolution % count == 0 && heightSteps % count == 0)
        return count;
    // A number divides both grids exactly when it divides their greatest common divisor. With 100
    // detail cells and 64 height steps the divisor is 4, so a wish for 8 cells ends at 4.
    const int64_t divisor = std::gcd(int64_t{detailResolution}, heightSteps);
    for (int candidate = static_cast<int>(std::min<int64_t>(count, divisor)); candidate >= 2; --candidate) {
        if (divisor % candidate == 0)
            return candidate;
    }
    return 1;
}

void DynamicDetailInstancer::RefuseWhileFilling(std::string_view what) const {
    if (ActiveThreadCount() > 0)
        throw StateError(
            text::Format("{0}: cannot {1} while worker threads fill the grass cells", gameObject().name(), what));
}

// Checks everything before it changes the partition, then adds the cells row by row and starts the
// fill. Only the root's position enters the corners; its rotation and scale do not.
void DynamicDetailInstancer::CalculateSpatialPartitioningValues(SpatialPartition& partition, DynamicTerrainRoot& root,
                                                                float maxDetailDistance, int preferedCellSize) {
    RefuseWhileFilling("lay out the cells");
    const DynamicTerrainData& data = CheckedSnapshot(root);
    if (!(maxDetailDistance >= 0.0f && std::isfinite(maxDetailDistance)))
        throw RangeError("the distance of the grass must be finite and not negative");
    // A distance of 250 gives cells of about 125 units when no size is preferred.
    const float preferred = preferedCellSize > 0 ? static_cast<float>(preferedCellSize) : maxDetailDistance * 0.5f;
    const Vector3 size = data.size;
    const int count = CalculateCellCount(size.x, size.z, preferred, data.detailResolution, data.heightmapResolution);
    partition.cellsPerSide = count;
    const Vector3 cell(size.x / static_cast<float>(count), size.y, size.z / static_cast<float>(count));
    const Vector3 origin = root.transform().position();
    for (int z = 0; z < count; ++z) {
        for (int x = 0; x < count; ++x) {
            const Vector3 corner =
                origin + Vector3(static_cast<float>(x) * cell.x, 0.0f, static_cast<float>(z) * cell.z);
            partition.AddCell(*DetailCell::Create(x, z, corner, cell, 2.5f * maxDetailDistance));
        }
    }
    Counter();
    StartWork(FillCellsDetailData(&root));
}

// A plain function in front of the coroutine, so that a wrong call throws straight to the caller
// and not from inside the routine.
Routine DynamicDetailInstancer::FillCellsDetailData(Ref<DynamicTerrainRoot> root) {
    RefuseWhileFilling("fill the cells");
    if (!root)
        throw NullError("the cells need a terrain root");
    return ReadGridsAndFill(std::move(root));
}

/// The grids and resolutions become the instancer's only once no worker reads them any more, with no pause between
/// that check and the start of the new fill.
Routine DynamicDetailInstancer::ReadGridsAndFill(Ref<DynamicTerrainRoot> root) {
    const Ref<DynamicTerrainData> data = root->terrainData;
    if (!data)
        throw NullError("the terrain root has no snapshot");
    // Grids still held from an earlier read are used again; the members are null after a completed
    // fill or a new partitioning, which makes the next fill read the snapshot afresh.
    const Array2D<float> heights = threadHeightMapData ? threadHeightMapData : data->GetHeights();
    List<Array2D<int>> layers = threadDetailMapData;
    if (!layers) {
        layers = List<Array2D<int>>();
        const int count = data->detailPrototypes().Count();
        for (int layer = 0; layer < count; ++layer) {
            layers.Add(data->GetDetailLayer(layer));
            // Spreads the reading over frames: with seven layers it pauses after layers 0, 3 and
            // 6. Without threads all layers are read in one go.
            if (runInThreads && layer % 3 == 0)
                co_yield nullptr;
        }
    }
    // Another fill may have started during the pauses above. The check has to come after the last
    // pause and before the members are assigned, since running workers read those members.
    RefuseWhileFilling("fill the cells");
    if (!spData)
        co_return;
    threadHeightResolution = data->heightmapResolution;
    threadDetailResolution = data->detailResolution;
    threadHeightMapData = heights;
    threadDetailMapData = layers;
    const int count = spData->cellsPerSide;
    if (!runInThreads) {
        StartWork(FillCellsDetailDataCoroutine());
        co_return;
    }
    // The first worker takes the odd column: five columns split into 0 to 2 and 3 to 4. With a
    // single column the second range would be empty, so no second thread is started.
    const int half = (count + 1) / 2;
    const auto fill = [this](int first, int end) {
        return [this, first, end] {
            FillColumns(first, end);
            // Each worker posts its own completion to the main thread. The call that comes while
            // the other worker is still active returns early, and if both have finished, the
            // second call finds the grids already dropped.
            QueueMainThreadAction([this] { FillCellsDetailDataCompleted(); });
        };
    };
    StartBackgroundThread(fill(0, half));
    if (count >= 2)
        StartBackgroundThread(fill(half, count));
}

/// On a worker: the cells of columns `first` up to `end`, every row. It reads the grids and the cell table, which
/// the main thread leaves alone until the workers are done, and writes only its own cells.
void DynamicDetailInstancer::FillColumns(int first, int end) {
    const SpatialPartition& partition = *spData;
    const int count = partition.cellsPerSide;
    const int detailSize = partition.DetailMapSize(threadDetailResolution);
    const int heightSize = partition.HeightMapSize(threadHeightResolution);
    // Runs once for each worker, before its first cell.
    if (g_fillGate)
        g_fillGate();
    for (int z = 0; z < count; ++z) {
        for (int x = first; x < end; ++x) {
            const Ref<DetailCell> cell = partition.GetCell(x, z);
            if (!cell)
                throw StateError("Can not find cell!");
            cell->Fill(threadHeightMapData, heightSize, threadDetailMapData, detailSize);
        }
    }
}

Routine DynamicDetailInstancer::FillCellsDetailDataCoroutine() {
    RefuseWhileFilling("fill the cells");
    return FillCellsAFrameAtATime();
}

Routine DynamicDetailInstancer::FillCellsAFrameAtATime() {
    // The routine holds its own reference, so the cells it walks stay alive over the pauses even
    // if spData is replaced.
    const Ref<SpatialPartition> partition = spData;
    if (!partition)
        co_return;
    const int count = partition->cellsPerSide;
    const int detailSize = partition->DetailMapSize(threadDetailResolution);
    const int heightSize = partition->HeightMapSize(threadHeightResolution);
    int filled = 0;
    for (int z = 0; z < count; ++z) {
        for (int x = 0; x < count; ++x) {
            if (const Ref<DetailCell> cell = partition->GetCell(x, z))
                cell->Fill(threadHeightMapData, heightSize, threadDetailMapData, detailSize);
            else
                logging::Error("Can not find cell!");
            // The counter is compared before it is raised, so a limit of 64 pauses after the 65th
            // cell. A table of 16 by 16 cells pauses after 65, 130 and 195 cells and ends in the
            // fourth share. A limit of 0 or less gives one cell a frame.
            if (filled++ >= fillCellPerFrame) {
                filled = 0;
                co_yield nullptr;
                // Workers may have been started during the pause, and they must not share the
                // grids and cells with this routine.
                RefuseWhileFilling("fill the cells");
            }
        }
    }
    FillCellsDetailDataCompleted();
}

void DynamicDetailInstancer::FillCellsDetailDataCompleted() {
    ClearFinishedThreads();
    // Whatever `runInThreads` says now, workers may still read the grids: the last one to finish completes.
    if (!threadHeightMapData || ActiveThreadCount() > 0)
        return;
    // A null height grid also marks the fill as completed, which keeps a second completion call
    // from generating the instances twice.
    threadHeightMapData = nullptr;
    threadDetailMapData = nullptr;
    // No instances are generated without compute shaders, but the set-up must still finish, or
    // initalizingInstances would block the camera updates for good.
    if (!GraphicsDevice::supportsComputeShaders()) {
        FillCellsDetailDataCallBack();
        return;
    }
    const auto placement = [this](const DetailCell& cell, const GrassPrototype& prototype) {
        return PlacementOf(cell, prototype);
    };
    StartWork(WhileNoWorkerFills(
        GenerateCellsInstances(spData->cells(), placement, false, [this] { FillCellsDetailDataCallBack(); })));
}

void DynamicDetailInstancer::FillCellsDetailDataCallBack() {
    // Cleared, the flag would let the next update generate instances from the cells that the workers write.
    if (ActiveThreadCount() > 0)
        return;
    initalizingInstances = false;
    if (spData)
        spData->DeactivateAll();
    // Only remembered here. The event is raised once the next camera update has made the instances
    // of the active cells, so listeners hear of it when those exist.
    _triggerEvent = true;
}

/// The generation reads the cells that a fill started meanwhile replaces, so it waits while workers run.
Routine DynamicDetailInstancer::WhileNoWorkerFills(Routine work) {
    const Ref<Enumerator> steps = work.shared();
    if (!steps)
        co_return;
    for (;;) {
        // No pause may come between this wait and MoveNext, because a fill could start in it. What
        // the inner routine yields is dropped, so each of its steps takes one frame.
        while (ActiveThreadCount() > 0)
            co_yield nullptr;
        if (!steps->MoveNext())
            co_return;
        co_yield nullptr;
    }
}

grass::Placement DynamicDetailInstancer::PlacementOf(const DetailCell& cell, const GrassPrototype& prototype) const {
    // Checked again for each cell and prototype, since the root's snapshot can be exchanged
    // between frames. Needs terrainRoot and terrainSettings to be set.
    const DynamicTerrainData& data = CheckedSnapshot(*terrainRoot);
    return {
        .detailResolution = data.detailResolution,
        .heightResolution = data.heightmapResolution,
        .startPosition = cell.instanceStartPosition,
        .terrainSize = data.size,
        .healthyDryNoise = terrainSettings->GetHealthyDryNoiseTexture(prototype),
    };
}

void DynamicDetailInstancer::UpdateSpatialPartitioningCells(Camera& camera) {
    DynamicTerrainInstancer::UpdateSpatialPartitioningCells(camera);
    // One generation runs at a time: the first fill must have ended, the previous replacement must
    // be done and no worker may be writing cells.
    if (!terrainSettings || !spData || initalizingInstances || replacingInstances || ActiveThreadCount() > 0)
        return;
    if (!spData->UpdateActiveCells(camera.transform().position()))
        return;
    // Set before the work starts, because the callback at its end clears it; the other order could
    // leave it set after the work is done.
    replacingInstances = true;
    const auto placement = [this](const DetailCell& cell, const GrassPrototype& prototype) {
        return PlacementOf(cell, prototype);
    };
    StartWork(WhileNoWorkerFills(GenerateCellsInstances(spData->activeCells(), placement, true, [this] {
        replacingInstances = false;
        // The exchange clears the mark as it reads it, so the event is raised once for each
        // completed fill and not on every change of the active cells.
        if (std::exchange(_triggerEvent, false))
            detailInitializationFinished();
    })));
}

void DynamicDetailInstancer::SetGlobalPositionOffset(Vector3 offsetPosition) {
    RefuseWhileFilling("move the cells");
    DynamicTerrainInstancer::SetGlobalPositionOffset(offsetPosition);
}

// Puts the layer back together from the squares that the cells hold. CalculateCellCount picks a
// count that divides detailResolution, so the squares tile the grid without gaps.
Array2D<int> DynamicDetailInstancer::GetDetailLayer(int layer) const {
    if (!isInitialized || !terrainRoot || !spData || ActiveThreadCount() > 0)
        return nullptr;
    const int resolution = CheckedSnapshot(*terrainRoot).detailResolution;
    const int detailSize = spData->DetailMapSize(resolution);
    Array2D<int> grid(resolution, resolution);
    for (const Ref<DetailCell>& cell : spData->cells()) {
        // A cell whose densities do not have the expected size is passed over, as the indexing
        // below relies on detailSize squared entries.
        if (cell->detailMapSize() != detailSize)
            continue;
        const std::vector<int>& densities = cell->GetDensities(layer);
        for (int row = 0; row < detailSize; ++row) {
            // For a cell at coordX 1 and coordZ 2 with 64 entries a side, row 5 and column 3 read
            // density 323 and write grid(133, 67).
            for (int column = 0; column < detailSize; ++column)
                grid(cell->coordZ * detailSize + row, cell->coordX * detailSize + column) =
                    densities[static_cast<size_t>(row) * detailSize + column];
        }
    }
    return grid;
}

// Keeps one entry for each prototype even when GetDetailLayer returns nothing, so an index here
// matches the index in prototypeList.
List<Array2D<int>> DynamicDetailInstancer::GetDetailLayers() const {
    List<Array2D<int>> layers;
    for (int layer = 0; layer < prototypeList.Count(); ++layer)
        layers.Add(GetDetailLayer(layer));
    return layers;
}

void DynamicDetailInstancer::SetDetailLayers(const List<Array2D<int>>& /*layers*/) {}
