/*
 * Holds an endless ground together by moving a fixed set of tiles, and answers height queries from
 * them. `Awake` builds the tiles and the grass data, `Start` takes the height range and height map
 * from tile [0][0], and `Update` follows `battleTrans`. Much depends on `centerPos`, a multiple of
 * the tile size: tiles and ring are laid out around it, lookups are relative to it, and the
 * published parameters and the grass follow it. Tiles keep their slots when the centre moves,
 * since the ground repeats from tile to tile.
 */
#include "host/world/land/NativeLand.h"

#include "core/Log.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Frame.h"
#include "host/render/grassbending/GrassBendingRTPreFeature.h"
#include "host/services/links/Links.h"
#include "host/world/clock/NativeEnvTime.h"
#include "host/world/land/LandItemMap.h"
#include "host/world/land/NativeLandDetailInstancer.h"
#include "host/world/land/internal/Tiling.h"

namespace {

constexpr float kWidth = NativeLand::landWidth;
constexpr float kLength = NativeLand::landLength;
// Puts tile [1][1] on the centre and [0][0] one tile toward -x and -z.
constexpr Vector3 leftBottomOffset(-kWidth, 0.0f, -kLength);
/// Tile edges lie at the same places whatever the centre. The sizes are negative because the height map runs toward
/// -x and -z.
constexpr Vector4 kEnvLocation(-kWidth / 2.0f, kLength / 2.0f, -kWidth, -kLength);

class LandLink : public links::Land {
public:
    bool Exists() const override { return static_cast<bool>(NativeLand::Instance()); }
    // Callers must ask `Exists` first: the instance is used here without a check.
    float GetSurfaceYOffset(float x, float z) override { return NativeLand::Instance()->GetSurfaceYOffset(x, z); }
};

const links::Installed<LandLink> kLink;
const frame::System kForget(frame::Phase::Shutdown, "land", &NativeLand::ForgetInstance);

constexpr Vector3 TileOffset(int i, int j) {
    return leftBottomOffset + Vector3(kWidth * static_cast<float>(i), 0.0f, kLength * static_cast<float>(j));
}

/// The ring around the detailed tiles.
constexpr auto simpleOffset = [] {
    // Five by five places less the inner three by three leave 16. This runs at compile time, so
    // writing past the array would not compile.
    std::array<Vector3, NativeLand::LandSimpleBlock> offsets;
    auto next = offsets.begin();
    for (int i = -1; i <= NativeLand::LandBlock; ++i) {
        for (int j = -1; j <= NativeLand::LandBlock; ++j) {
            // `Wrap` changes just the indices outside 0 to 2, so this passes the outer places.
            if (i != tiling::Wrap(i) || j != tiling::Wrap(j))
                *next++ = TileOffset(i, j);
        }
    }
    return offsets;
}();

/// `Mathf::RoundToInt`, halves to even, without a library call where the float's own rounding does it: adding and
/// taking away 1.5 x 2^23 leaves the nearest whole number for any value below 2^22.
int RoundedTiles(float tiles) {
    constexpr float kShift = 12582912.0f;
    // From 2^23 to 2^24 floats are exactly one apart, so the addition itself rounds: 2.5 gives 2
    // and 3.5 gives 4. Compiler options that reorder float arithmetic would cancel the two steps
    // and leave plain truncation.
    if (std::abs(tiles) < 4194304.0f)
        return static_cast<int>((tiles + kShift) - kShift);
    return Mathf::RoundToInt(tiles);
}

/// `first` and its copies, all under `root`.
std::vector<Ref<SceneObject>> Repeat(SceneObject& first, Transform& root, int count) {
    first.transform().SetParent(&root, false);
    return tiling::Repeat(first, root, static_cast<size_t>(std::max(count, 0)));
}

Ref<Material> TileMaterial(const Ref<SceneObject>& tile, const char* noTile, const char* noRenderer) {
    // A missing tile and a tile without a renderer are logged apart, and both give a null
    // material.
    const Ref<Renderer> renderer = tile ? tile->GetComponent<Renderer>() : nullptr;
    if (renderer)
        return renderer->sharedMaterial();
    logging::Error(tile ? noRenderer : noTile);
    return nullptr;
}

} // namespace

Ref<NativeLand> NativeLand::Instance() {
    return _instance;
}

void NativeLand::ForgetInstance() {
    _instance = nullptr;
}

float NativeLand::timeScale() {
    return _timeScale;
}

void NativeLand::set_timeScale(float value) {
    _timeScale = value;
}

Ref<Transform> NativeLand::cachedTrans() const {
    return _cachedTrans;
}

Ref<Material> NativeLand::runtimeMaterial() const {
    return _runtimeMaterial;
}

Ref<Material> NativeLand::runtimeSimpleMaterial() const {
    return _runtimeSimpleMaterial;
}

float NativeLand::GetMaxDetailDistance() const {
    return nativeSize.x;
}

Vector3 NativeLand::GetLandCenterPosition(Vector3 position) const {
    // 150 / 100 rounds to 2, so the centre is 200; 50 / 100 rounds to 0.
    return {kWidth * Mathf::Round(position.x / kWidth), 0.0f, kLength * Mathf::Round(position.z / kLength)};
}

Vector4 NativeLand::GetParam() const {
    return tiling::CenterParam(centerPos, heightRange);
}

Ref<Land> NativeLand::GetLandByWorldPosXZ(float x, float z) const {
    if (Land* tile = TileAt(x, z))
        return tile;
    return landPrefab ? landPrefab->GetComponent<Land>() : nullptr;
}

Land* NativeLand::TileAt(float x, float z) const {
    // With the centre at 0, x = 120 gives 2.2 and so tile 2, which stands at +100. x = 170 gives
    // 3, which wraps to tile 0: beyond the detailed tiles the ground repeats, so the opposite tile
    // answers.
    const int i = RoundedTiles((x - centerPos.x - leftBottomOffset.x) / kWidth);
    const int j = RoundedTiles((z - centerPos.z - leftBottomOffset.z) / kLength);
    const Ref<Land>& tile = lands[tiling::Wrap(i)][tiling::Wrap(j)];
    // A bare pointer, valid while `lands` holds the tile.
    return tile ? tile.get() : nullptr;
}

float NativeLand::GetYOnPos(Vector3 pos) const {
    const Ref<Land> tile = GetLandByWorldPosXZ(pos.x, pos.z);
    return tile ? tile->GetHeight(pos) : 0.0f;
}

float NativeLand::GetSurfaceYOffset(float x, float z) const {
    // The tiles' lookup without its reference counting, since followers and cameras ask many times a frame.
    if (Land* tile = TileAt(x, z))
        return tile->GetHeightByXYZ(x, 0.0f, z);
    // Reached when the slot is empty; the lookup then falls back on the template's own `Land`.
    const Ref<Land> tile = GetLandByWorldPosXZ(x, z);
    return tile ? tile->GetHeightByXYZ(x, 0.0f, z) : 0.0f;
}

Delegate<float(float, float)> NativeLand::GetSurfaceYOffsetFunc() {
    return {this, &NativeLand::GetSurfaceYOffset};
}

Vector3 NativeLand::GetLandPosOnPos(Vector3 pos) const {
    return {pos.x, GetYOnPos(pos), pos.z};
}

Vector3 NativeLand::GetLandPosOnXZ(float x, float z) const {
    return {x, GetSurfaceYOffset(x, z), z};
}

Vector3 NativeLand::GetSurfaceOffset(Vector2 gridPosition) const {
    return {0.0f, GetSurfaceYOffset(gridPosition.x, gridPosition.y), 0.0f};
}

Array<Ref<Material>> NativeLand::GetRuntimeGrassMaterials() {
    if (!_runtimeGrassMaterials) {
        Array<Ref<Material>> materials;
        if (nativeLandManager) {
            for (const Ref<GrassPrototype>& prototype : nativeLandManager->prototypeList)
                materials.Add(prototype->runtimeMaterial());
        }
        // Prototypes added after this do not appear in the answer, so ask once they are all in
        // place.
        _runtimeGrassMaterials = materials;
    }
    return _runtimeGrassMaterials;
}

void NativeLand::SetCustomActive(bool active) {
    // The state starts as shown, so a first call with true changes nothing.
    if (active == _customActived)
        return;
    _customActived = active;
    // Zero selects no layer; showing again rebuilds the mask from `detailLayer`, dropping a mask
    // set by hand.
    if (nativeLandManager)
        nativeLandManager->layerMask = active ? InstancingManager::MaskOfLayer(nativeLandManager->detailLayer) : 0;
    for (int child = 0; child < transform().childCount(); ++child)
        transform().GetChild(child).gameObject().SetActive(active);
}

void NativeLand::SetItemActive(bool active) {
    if (const Ref<LandItemMap> ring = GetComponent<LandItemMap>())
        ring->SetItemActive(active);
}

void NativeLand::Awake() {
    _instance = this;
    _cachedTrans = &transform();
    // Tiles must exist before they are placed, and `InitDetailMapData` waits until the manager has
    // been looked up.
    CreateTiles();
    RefreshCenterPosition(GetLandCenterPosition(centerPos));
    FindRuntimeMaterials();
    InitHeightMapData();
    if (!nativeLandManager)
        nativeLandManager = GetComponent<NativeLandDetailInstancer>();
    if (nativeLandManager)
        InitDetailMapData();
    // `Start` can still change `heightRange`; `FollowBattle` notices through `lastCenterParam` and
    // publishes again.
    RefreshParam(GetParam());

    GrassBendingRTPreFeature::enabled = true;
    // These functions hold a `Ref` to the land until `OnDestroy` clears them.
    GrassBendingRTPreFeature::centerGetter = [land = Ref(this)] { return land->centerPos; };
    GrassBendingRTPreFeature::extendsGetter = [land = Ref(this)] {
        const float half = land->GetMaxDetailDistance() / 2.0f;
        return Vector3(half, 0.0f, half);
    };
}

void NativeLand::CreateTiles() {
    const Ref<Transform> landRoot = &New<SceneObject>("LandRoot")->transform();
    landRoot->SetParent(&transform(), false);
    if (landPrefab) {
        const std::vector<Ref<SceneObject>> tiles = Repeat(*landPrefab, *landRoot, LandBlock * LandBlock);
        for (size_t index = 0; index < tiles.size(); ++index) {
            const Ref<Land> tile = tiles[index]->GetOrAddComponent<Land>();
            tile->set_cachedTrans(&tile->transform());
            // Index 5 goes to [1][2].
            lands[index / LandBlock][index % LandBlock] = tile;
        }
    }
    landSimpesTrans.clear();
    if (landPrefabSimple) {
        for (const Ref<SceneObject>& tile : Repeat(*landPrefabSimple, *landRoot, LandSimpleBlock))
            landSimpesTrans.emplace_back(&tile->transform());
    }
}

void NativeLand::FindRuntimeMaterials() {
    _runtimeMaterial = TileMaterial(landPrefab, "land标模获取失败", "land标模渲染获取失败");
    _runtimeSimpleMaterial = TileMaterial(landPrefabSimple, "land简模获取失败", "land简模渲染获取失败");
}

void NativeLand::Start() {
    // Without a tile the serialized `heightRange` stays in use.
    if (const Ref<Land> tile = lands[0][0]) {
        heightRange = tile->heightRange();
        heightMapNormal = tile->heightMap();
    }
    tiling::PublishHeightMap(heightMapNormal);
}

void NativeLand::Update() {
    if (battleTrans)
        FollowBattle();
    NativeEnvTime::SetEnvHeightmap(heightMapNormal);
    NativeEnvTime::SetEnvLocation(kEnvLocation, heightRange);
}

void NativeLand::FollowBattle() {
    const Vector3 position = battleTrans->position();
    if (roundTrans)
        roundTrans->set_position(position);
    const Vector3 center = GetLandCenterPosition(position);
    if (center != centerPos)
        RefreshCenterPosition(center);
    // Read after the centre has moved, so one pass sees both a new centre and a new height range.
    if (const Vector4 param = GetParam(); param != lastCenterParam)
        RefreshParam(param);
    // Called every frame; the grass ignores a position it already has.
    if (nativeLandManager)
        nativeLandManager->SetGlobalPosition(center);
}

void NativeLand::RefreshCenterPosition(Vector3 centerPosition) {
    centerPos = centerPosition;
    for (int i = 0; i < LandBlock; ++i) {
        for (int j = 0; j < LandBlock; ++j) {
            // Positions are set from the centre, not added to, so no error builds up over a long
            // walk.
            if (lands[i][j])
                lands[i][j]->transform().set_localPosition(centerPos + TileOffset(i, j));
        }
    }
    // The list is empty without a simple template.
    for (size_t index = 0; index < std::min(landSimpesTrans.size(), simpleOffset.size()); ++index) {
        if (landSimpesTrans[index])
            landSimpesTrans[index]->set_localPosition(centerPos + simpleOffset[index]);
    }
}

void NativeLand::RefreshParam(Vector4 param) {
    lastCenterParam = param;
    tiling::PublishCenterParam(tiling::CenterParam(centerPos, heightRange));
}

void NativeLand::OnDestroy() {
    lands = {};
    GrassBendingRTPreFeature::enabled = false;
    GrassBendingRTPreFeature::centerGetter = nullptr;
    GrassBendingRTPreFeature::extendsGetter = nullptr;
}
