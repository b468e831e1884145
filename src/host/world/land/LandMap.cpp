/*
 * Keeps a 3 x 3 block of height-mapped tiles under the camera and answers ground heights from it.
 * `Awake` makes the tiles and places them, `Start` reads the height map and range from the first
 * tile, and `Update` recentres the block when the camera enters another tile, then moves the
 * scenery and publishes the centre. `CenterOn` decides which tile fills which slot, and
 * `PlaceTiles` turns slots into positions. `GetHeight` relies on the two agreeing, as it computes
 * the slot from `_centerPos` alone.
 */
#include "host/world/land/LandMap.h"

#include <array>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Frame.h"
#include "host/world/land/internal/Tiling.h"

namespace {

using tiling::kBlock;

constexpr int kSlots = kBlock * kBlock;
constexpr int kCenterSlot = kSlots / 2;
constexpr float kTile = Land::landWidth;
constexpr float kRoundDistance = 300.0f;

/// In tiles along x and z.
constexpr std::array<Vector2, 12> kSimpleOffsets = {
    {{1, 2}, {0, 2}, {-1, 2}, {-2, 1}, {-2, 0}, {-2, -1}, {2, 1}, {2, 0}, {2, -1}, {1, -2}, {0, -2}, {-1, -2}}};

struct RoundPlace {
    Vector3 direction;
    float yaw;
};
constexpr std::array<RoundPlace, 4> kRoundPlaces = {
    {{Vector3::forward, 0.0f}, {Vector3::back, 180.0f}, {Vector3::left, -90.0f}, {Vector3::right, 90.0f}}};

const frame::System kForget(frame::Phase::Shutdown, "land map", [] { LandMap::Ins = nullptr; });

// Slot 0 gives (-100, 0, 100) and slot 5 gives (100, 0, 0).
Vector3 SlotOffset(int slot) {
    const int row = slot / kBlock;
    return Vector3(static_cast<float>(slot % kBlock - 1), 0.0f, static_cast<float>(1 - row)) * kTile;
}

/// Empty without a template.
Array<Ref<SceneObject>> Repeat(const Ref<SceneObject>& first, Transform& map, size_t count) {
    return first ? Array<Ref<SceneObject>>(tiling::Repeat(*first, map, count)) : Array<Ref<SceneObject>>();
}

bool TileContains(const Transform& map, const Land& tile, Vector3 localPoint) {
    const Vector3 center = map.InverseTransformPoint(tile.transform().position());
    constexpr float kHalf = kTile / 2.0f;
    // The low edges count as inside and the high ones as outside, so a point on a shared edge has
    // one tile.
    return localPoint.x >= center.x - kHalf && localPoint.x < center.x + kHalf && localPoint.z >= center.z - kHalf &&
           localPoint.z < center.z + kHalf;
}

/// Whole tiles between the centre tile and a point at `offset` from its centre, with the offset's sign.
int64_t TilesAway(float offset) {
    // An offset of 49 gives 0, 50 gives 1 and -120 gives -1.
    const int64_t tiles = Mathf::FloorToInt((Mathf::Abs(offset) + kTile / 2.0f) / kTile);
    return offset > 0.0f ? tiles : -tiles;
}

} // namespace

Vector3 LandMap::CenterPos() {
    return _centerPos;
}

float LandMap::GetHeight(Vector3 wsPos) {
    const Vector3 offset = wsPos - CenterPos();
    // The row is subtracted because rows run toward -z: 120 m to +x is slot 5, 120 m to +z is slot
    // 1.
    const int64_t slot = TilesAway(offset.x) - kBlock * TilesAway(offset.z) + kCenterSlot;
    if (!Ins || slot < 0 || slot >= std::min(kSlots, Ins->lands.Count()))
        return 0.0f;
    const Ref<Land> tile = Ins->lands[static_cast<int>(slot)];
    return tile->GetHeight(wsPos);
}

void LandMap::Awake() {
    Ins = this;
    if (!landPrefab)
        throw NullError("a LandMap needs a landPrefab");
    lands = Array<Ref<Land>>();
    for (const Ref<SceneObject>& tile : Repeat(landPrefab, transform(), kSlots))
        lands.Add(tile->GetOrAddComponent<Land>());
    landSimpes = Repeat(landPrefabSimple, transform(), kSimpleOffsets.size());
    // Needs all nine tiles in `lands`, which it indexes unchecked, and the simple ones, which it
    // places too.
    PlaceTiles(transform().position());
    if (roundPrefab)
        roundbasePos = roundPrefab->transform().position();
    rounds = Repeat(roundPrefab, transform(), kRoundPlaces.size());
}

void LandMap::Start() {
    if (lands.IsEmpty())
        return;
    const Ref<Land> first = lands[0];
    heightRange = first->heightRange();
    heightMapNormal = first->heightMap();
    tiling::PublishHeightMap(heightMapNormal);
}

void LandMap::Update() {
    if (mainCamera && !lands.IsEmpty()) {
        FollowCamera();
        PlaceRounds();
    }
    tiling::PublishCenterParam(tiling::CenterParam(CenterPos(), heightRange));
}

void LandMap::FollowCamera() {
    const Vector3 camera = transform().InverseTransformPoint(mainCamera->transform().position());
    if (TileContains(transform(), *lands[kCenterSlot], camera))
        return;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (TileContains(transform(), *lands[slot], camera)) {
            CenterOn(slot);
            return;
        }
    }
}

void LandMap::CenterOn(int slot) {
    // The loop writes `lands` while it still needs the old order.
    const Array<Ref<Land>> old = lands.Copy();
    const Vector3 center = old[slot]->transform().position();
    for (int row = 0; row < kBlock; ++row) {
        for (int column = 0; column < kBlock; ++column) {
            // With slot 5 as the new centre, slot 4 takes old slot 5 and slot 5 takes old slot 3,
            // so the column left behind moves to the front.
            lands[row * kBlock + column] =
                old[tiling::Wrap(row + slot / kBlock - 1) * kBlock + tiling::Wrap(column + slot % kBlock - 1)];
        }
    }
    PlaceTiles(center);
}

void LandMap::PlaceTiles(Vector3 center) {
    for (int slot = 0; slot < kSlots; ++slot) {
        lands[slot]->transform().set_position(center + SlotOffset(slot));
        // A tile's slot changes with each recentring.
        lands[slot]->index = slot;
    }
    _centerPos = center;
    for (int index = 0; index < std::min<int>(landSimpes.Count(), kSimpleOffsets.size()); ++index) {
        const Vector2 offset = kSimpleOffsets[index] * kTile;
        landSimpes[index]->transform().set_position(center + Vector3(offset.x, 0.0f, offset.y));
    }
}

void LandMap::PlaceRounds() {
    const Vector3 camera = mainCamera->transform().position();
    for (int index = 0; index < std::min<int>(rounds.Count(), kRoundPlaces.size()); ++index) {
        // Only the y of the template survives here; x and z come from the camera each frame.
        roundbasePos = Vector3(camera.x, roundbasePos.y, camera.z) + kRoundPlaces[index].direction * kRoundDistance;
        rounds[index]->transform().set_position(roundbasePos);
        rounds[index]->transform().set_localEulerAngles({0.0f, kRoundPlaces[index].yaw, 0.0f});
    }
}
