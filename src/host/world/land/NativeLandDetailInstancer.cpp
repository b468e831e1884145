/*
 * Splits the grass area of a `NativeLand` into square cells, fills them over several steps and
 * turns the active ones into instances. `SetupManagerWithNativeLand` must come before
 * `InitializeRuntimeDataAndBuffers`, which otherwise builds no cells. `initalizingInstances` stays
 * set until the last cell is filled and holds back `UpdateSpatialPartitioningCells`, whose merges
 * then make instances from the cells that the camera's position activates. Finished instances are
 * moved in two ways: by `SetGlobalPosition` along with the land, and by whole tiles through
 * `UpdateTransformationMatrixVisibilityBuffer`. Sizes are checked up front, so bad ones throw
 * before cells are built.
 */
#include "host/world/land/NativeLandDetailInstancer.h"

#include <numeric>

#include "core/Format.h"
#include "core/Log.h"
#include "engine/graphics/Camera.h"
#include "host/world/land/NativeLand.h"

namespace {

constexpr int kMaxCellsPerSide = 256;

void CheckResolutions(int detailResolution, int heightmapResolution) {
    // A height map needs two samples to span one interval, and has one more sample than intervals,
    // hence the + 1.
    if (detailResolution < 1 || detailResolution > grass::kMaxResolution || heightmapResolution < 2 ||
        heightmapResolution > grass::kMaxResolution + 1) {
        throw RangeError(
            text::Format("the grass needs a detailResolution from 1 to {0} and a heightmapResolution from 2 "
                         "to {1}, not {2} and {3}",
                         grass::kMaxResolution, grass::kMaxResolution + 1, detailResolution, heightmapResolution));
    }
}

/// The most cells along a side that are no smaller than wanted and that share out both grids evenly.
int CellsPerSide(float size, float cellSize, int detailResolution, int heightmapResolution) {
    CheckResolutions(detailResolution, heightmapResolution);
    // Written as a negation so that NaN, which fails these comparisons, is refused too.
    if (!(size > 0.0f && cellSize > 0.0f && std::isfinite(size) && std::isfinite(cellSize)))
        throw RangeError("the sizes of the grass area and of its cells must be positive and finite");
    // Both grids must split at cell borders, the height map by its intervals. With 200 density
    // cells, 501 samples and cells of 250 m in 500 m, the divisor is gcd(200, 500) = 100 and the
    // count is 2; with 500 samples it is gcd(200, 499) = 1, so one cell covers all.
    const int divisor = std::gcd(detailResolution, heightmapResolution - 1);
    int count = Mathf::Clamp(Mathf::FloorToInt(size / cellSize), 1, divisor);
    // Steps down to the next divisor, 1 at the latest: a wanted 3 with a divisor of 100 becomes 2.
    while (divisor % count != 0)
        --count;
    number::CheckedCount({count}, kMaxCellsPerSide, "the number of grass cells along a side");
    return count;
}

void CheckHeight(float height) {
    if (!(height >= 0.0f && std::isfinite(height)))
        throw RangeError("the height of the grass area must be finite and not negative");
}

void CheckSizes(const Ref<NativeLand>& land) {
    if (!land)
        throw StateError("the grass instancer has no land; call SetupManagerWithNativeLand");
    // Run for its checks; the count is dropped. Half the size is the cell edge that a
    // `preferedCellSize` of 0 leads to.
    CellsPerSide(land->nativeSize.x, land->nativeSize.x * 0.5f, land->detailResolution, land->heightmapResolution);
    CheckHeight(land->nativeSize.y);
}

} // namespace

void NativeLandDetailInstancer::Awake() {
    InstancingManager::Awake();
    grass::LoadKernels();
    isOcclusionCulling = false;
}

void NativeLandDetailInstancer::OnDestroy() {
    InstancingManager::OnDestroy();
}

void NativeLandDetailInstancer::SetGlobalPosition(Vector3 position) {
    if (position == _globalPosition)
        return;
    const Vector3 offset = position - _globalPosition;
    // Checked before the new position is stored: a NaN or infinite part, or a square that
    // overflows, leaves the grass as it was.
    if (!std::isfinite(offset.sqrMagnitude()))
        throw ArgumentError("the position of the grass must be finite");
    _globalPosition = position;
    OffsetInstances(offset);
}

void NativeLandDetailInstancer::SetupManagerWithNativeLand() {
    const Ref<NativeLand> land = GetComponent<NativeLand>();
    if (!land)
        throw NullError("the grass instancer's object has no NativeLand");
    _nativeLand = land;
    if (!_terrainSettings)
        _terrainSettings = GenerateTerrainSettings(*land);
}

Ref<TerrainSettings> NativeLandDetailInstancer::GenerateTerrainSettings(NativeLand& nativeLand) const {
    Ref<TerrainSettings> settings = New<TerrainSettings>();
    settings->set_name(text::Format("{0}_{1}", nativeLand.name(), nativeLand.gameObject().GetInstanceID()));
    settings->maxDetailDistance = settings->maxTreeDistance = nativeLand.GetMaxDetailDistance();
    settings->detailDensity = 1.0f;
    settings->LoadDefaultTextures();
    return settings;
}

void NativeLandDetailInstancer::AddDetailInstancePrototype(Texture2D& prototype, int quadCount) {
    number::CheckedCount({quadCount}, GrassPrototype::MaxQuads, "a grass prototype's quadCount");
    const Ref<GrassPrototype> grass = New<GrassPrototype>();
    grass->prototypeTexture = &prototype;
    grass->quadCount = quadCount;
    grass->useCrossQuads = quadCount > 1;
    // The count before adding, which is the index the prototype gets in the list.
    grass->prototypeIndex = prototypeList.Count();
    grass->detailRenderMode = DetailRenderMode::GrassBillboard;
    grass->billboardFaceCamPos = false;
    grass->detailHealthyColor = Color::green;
    grass->detailDryColor = Color::yellow;
    grass->noiseSpread = 0.1f;
    grass->detailScale = {1.0f, 2.0f, 1.0f, 2.0f};
    grass->windWaveTintColor = Color::Lerp(grass->detailHealthyColor, grass->detailDryColor, 0.5f);
    grass->set_name(text::Format("Detail_{0}_{1}", grass->prototypeIndex, prototype.name()));
    grass->isShadowCasting = false;
    grass->maxDistance = 125.0f;
    grass->detailDensity = 1.0f;
    prototypeList.Add(grass);
}

void NativeLandDetailInstancer::InitializeRuntimeDataAndBuffers(bool forceNew) {
    // Settled before the base call, which then cannot sway it by changing `isInitialized`.
    const bool setsUp = _nativeLand && (forceNew || !isInitialized);
    if (setsUp)
        CheckSizes(_nativeLand);
    InstancingManager::InitializeRuntimeDataAndBuffers(forceNew);
    if (!setsUp)
        return;
    // Blocks merging until `FillCellsDetailDataCallBack` clears it, since half-filled cells would
    // give incomplete grass.
    initalizingInstances = true;
    replacingInstances = false;
    AddDetailRuntimeData(_terrainSettings, detailLayer);
    InitializeSpatialPartitioning();
    isInitialized = true;
}

void NativeLandDetailInstancer::InitializeSpatialPartitioning() {
    const Ref<NativeLand> land = _nativeLand;
    CheckSizes(land);
    InstancingManager::InitializeSpatialPartitioning();
    // `FillCellsDetailData` fetches a grid only when its field is null, so old data has to go
    // first.
    threadHeightMapData = nullptr;
    threadDetailMapData = nullptr;
    const Ref<SpatialPartition> partition = New<SpatialPartition>();
    spData = partition;
    CalculateSpatialPartitioningValues(*partition, land->GetMaxDetailDistance(), land->nativeSize.x, land->nativeSize.y,
                                       land->detailResolution, land->heightmapResolution, 0);
    GenerateCellsInstanceData();
}

void NativeLandDetailInstancer::CalculateSpatialPartitioningValues(SpatialPartition& spData, float maxDetailDistance,
                                                                   float maxNativeLandSize, float maxNativeLandHeight,
                                                                   int detailResolution, int heightmapResolution,
                                                                   int preferedCellSize) {
    CheckSizes(_nativeLand);
    CheckHeight(maxNativeLandHeight);
    if (!(maxDetailDistance >= 0.0f && std::isfinite(maxDetailDistance)))
        throw RangeError("the distance of the grass must be finite and not negative");
    const float cellSize = preferedCellSize != 0 ? static_cast<float>(preferedCellSize) : maxDetailDistance * 0.5f;
    const int count = CellsPerSide(maxNativeLandSize, cellSize, detailResolution, heightmapResolution);
    spData.cellsPerSide = count;

    const Vector3 area = _nativeLand->nativeSize;
    // The area is centred on the object in x and z: with 500 m and two cells a side, cells start
    // at -250 and 0 from it.
    const Vector3 origin = _nativeLand->transform().position() - Vector3(area.x / 2.0f, 0.0f, area.z / 2.0f);
    const float side = maxNativeLandSize / static_cast<float>(count);
    for (int z = 0; z < count; ++z) {
        for (int x = 0; x < count; ++x) {
            const Vector3 corner = origin + Vector3(static_cast<float>(x), 0.0f, static_cast<float>(z)) * side;
            spData.AddCell(
                *DetailCell::Create(x, z, corner, {side, maxNativeLandHeight, side}, 2.5f * maxDetailDistance));
        }
    }
}

void NativeLandDetailInstancer::GenerateCellsInstanceData() {
    Counter();
    StartWork(FillCellsDetailData(_nativeLand));
}

// The land is taken as a `Ref` by value because the coroutine outlives the call and uses it across
// its yields.
Routine NativeLandDetailInstancer::FillCellsDetailData(Ref<NativeLand> nativeLand) {
    threadHeightResolution = nativeLand->heightmapResolution;
    threadDetailResolution = nativeLand->detailResolution;
    threadDetailResolutionLoop = nativeLand->detailResolutionLoop;
    while (!threadHeightMapData) {
        threadHeightMapData = nativeLand->GetHeights();
        co_yield nullptr;
    }
    if (!threadDetailMapData) {
        threadDetailMapData = nativeLand->detailsMapData;
        co_yield nullptr;
    }
    const auto count = static_cast<float>(spData->cellsPerSide);
    // First x, first z, end x and end z, with the ends left out.
    StartWork(FillCellsDetailDataCoroutine({0.0f, 0.0f, count, count}));
    co_yield nullptr;
}

Routine NativeLandDetailInstancer::FillCellsDetailDataCoroutine(Vector4 coord) {
    // Own references keep the partition and both grids in use across the yields, even if the
    // members are replaced meanwhile.
    const Ref<SpatialPartition> partition = spData;
    const Array2D<float> heights = threadHeightMapData;
    const List<Array2D<int>> densities = threadDetailMapData;
    CheckResolutions(threadDetailResolution, threadHeightResolution);
    const int detailMapSize = partition->DetailMapSize(threadDetailResolution);
    const int heightMapSize = partition->HeightMapSize(threadHeightResolution);
    const auto cellIndex = [](float value) {
        // Must precede the cast, which is undefined for NaN and for values an `int` cannot hold.
        if (!(Mathf::Abs(value) <= kMaxCellsPerSide))
            throw RangeError(text::Format("a grass cell's coordinate must be within {0} of 0", kMaxCellsPerSide));
        return static_cast<int>(value);
    };
    const Vector2Int first(cellIndex(coord.x), cellIndex(coord.y));
    const Vector2Int end(cellIndex(coord.z), cellIndex(coord.w));
    for (int z = first.y; z < end.y; ++z) {
        for (int x = first.x; x < end.x; ++x) {
            const Ref<DetailCell> cell = partition->GetCell(x, z);
            if (!cell) {
                logging::Error("Can not find cell!");
                continue;
            }
            cell->Fill(heights, heightMapSize, densities, detailMapSize);
            co_yield nullptr;
        }
    }
    FillCellsDetailDataCallBack();
}

void NativeLandDetailInstancer::FillCellsDetailDataCallBack() {
    // Null heights mean the work was already closed, so a second finish changes nothing.
    if (!threadHeightMapData)
        return;
    threadHeightMapData = nullptr;
    threadDetailMapData = nullptr;
    initalizingInstances = false;
    spData->DeactivateAll();
    // Only noted here: the event waits until the first merge has produced instances.
    _triggerEvent = true;
}

void NativeLandDetailInstancer::UpdateSpatialPartitioningCells(Camera& camera) {
    InstancingManager::UpdateSpatialPartitioningCells(camera);
    // `UpdateActiveCells` stands last so that it is not run while cells are still being filled.
    if (_terrainSettings && spData && !initalizingInstances && spData->UpdateActiveCells(camera.transform().position()))
        StartWork(MergeActiveCells());
}

Routine NativeLandDetailInstancer::MergeActiveCells() {
    if (initalizingInstances)
        return nullptr;
    // New instances are placed without this shift, so its record starts again at 0.
    offsetX = offsetZ = 0.0f;
    const auto placement = [this](const DetailCell& cell, const GrassPrototype& prototype) {
        return PlacementOf(cell, prototype);
    };
    return GenerateCellsInstances(spData->activeCells(), placement, true, [this] {
        replacingInstances = false;
        // Cleared before the handlers run, so later merges stay silent and a handler that starts
        // one cannot raise the event twice.
        if (std::exchange(_triggerEvent, false))
            detailInitializationFinished();
    });
}

grass::Placement NativeLandDetailInstancer::PlacementOf(const DetailCell& cell, const GrassPrototype& prototype) const {
    const NativeLand& land = *_nativeLand;
    CheckResolutions(land.detailResolution, land.heightmapResolution);
    return {
        .detailResolution = land.detailResolution,
        .heightResolution = land.heightmapResolution,
        .detailLoop = land.detailResolutionLoop,
        .startPosition = cell.instanceStartPosition,
        .terrainSize = land.nativeSize,
        .healthyDryNoise = _terrainSettings->GetHealthyDryNoiseTexture(prototype),
    };
}

void NativeLandDetailInstancer::UpdateTransformationMatrixVisibilityBuffer(float x, float z) {
    // Floor, not rounding: 250 gives 200 and -30 gives -100.
    const float shiftX = Mathf::Floor(x / Land::landWidth) * Land::landWidth;
    const float shiftZ = Mathf::Floor(z / Land::landLength) * Land::landLength;
    // The step from the present shift to the wanted one: going from 200 to 300 moves the grass by
    // 100, and asking for (0, 0) undoes the whole shift.
    const Vector3 translation(shiftX - offsetX, 0.0f, shiftZ - offsetZ);
    if (!std::isfinite(translation.sqrMagnitude()))
        throw ArgumentError("the shift of the grass must be finite");
    // Shifts are multiples of 100 m, so anything under 0.1 m means the same tile.
    if (Mathf::Abs(translation.x) < 0.1f && Mathf::Abs(translation.z) < 0.1f)
        return;
    offsetX = shiftX;
    offsetZ = shiftZ;
    for (const Ref<InstanceBatch>& batch : std::vector(runtimeDataList())) {
        if (const Ref<ComputeBuffer> instances = batch->instanceBuffer)
            DispatchUpdateDetailComputeShader(*instances, translation);
    }
}

void NativeLandDetailInstancer::DispatchUpdateDetailComputeShader(ComputeBuffer& instances, Vector3 translation) {
    grass::Translate(instances, translation);
}
