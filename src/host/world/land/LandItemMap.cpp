/*
 * Keeps a 3 x 3 grid of decoration groups centred on the cell that holds the battle. `Gen` works
 * out a yaw and an offset for each slot and fills the slots with the template and its copies; from
 * then on `LateUpdate` compares the battle's cell with `centerPos` and leaves the grid alone until
 * it changes. On a change the groups first trade slots, then are placed, turned and dropped onto
 * the ground. Without a `transRoot` the grid stays null and the ring idle.
 */
#include "host/world/land/LandItemMap.h"

#include "engine/math/Random.h"
#include "host/world/land/NativeLand.h"
#include "host/world/land/internal/Tiling.h"

namespace {

float CellSize(int loopSize) {
    // Positions are divided by the edge, so a zero would spoil every cell index.
    if (loopSize == 0)
        throw RangeError("the loopSize of a LandItemMap must not be 0");
    return static_cast<float>(Land::landWidth) * static_cast<float>(loopSize);
}

int StepToward(int from, int to) {
    return (to > from) - (to < from);
}

void DropChildren(const Ref<Transform>& group, const Ref<NativeLand>& land) {
    for (int index = 0; index < group->childCount(); ++index) {
        const Ref<Transform> child = &group->GetChild(index);
        Vector3 position = child->position();
        position.y = land->GetSurfaceYOffset(position.x, position.z);
        child->set_position(position);
    }
}

} // namespace

Array2D<Ref<Transform>> LandItemMap::TransMap() const {
    return transMap;
}

void LandItemMap::SetItemActive(bool active) {
    if (!transMap)
        return;
    for (const Ref<Transform>& group : std::vector(transMap.items())) {
        if (group)
            group->gameObject().SetActive(active);
    }
}

void LandItemMap::OnEnable() {
    land = GetComponent<NativeLand>();
}

void LandItemMap::Start() {
    Gen();
}

void LandItemMap::LateUpdate() {
    RefreshLocation(false);
}

void LandItemMap::Gen() {
    if (!transRoot)
        return;
    const float cellSize = CellSize(loopSize);
    transMap = Array2D<Ref<Transform>>(blockCount, blockCount);
    offsets = Array2D<Vector3>(blockCount, blockCount);
    eulers = Array2D<float>(blockCount, blockCount);
    for (int i = 0; i < blockCount; ++i) {
        for (int j = 0; j < blockCount; ++j) {
            offsets(i, j) = Vector3(static_cast<float>(i - 1), 0.0f, static_cast<float>(j - 1)) * cellSize;
            eulers(i, j) = loopEulerDelta * static_cast<float>(i + j);
            if (loopEulerRandom > 0.0f)
                eulers(i, j) += Random::Range(-loopEulerRandom, loopEulerRandom);
            transMap(i, j) =
                i + j == 0 ? transRoot : &tiling::CopyUnder(transRoot->gameObject(), transform())->transform();
        }
    }
    // Forced because the first centre may equal the initial `centerPos`, which would leave the
    // groups unplaced.
    RefreshLocation(true);
}

Vector3 LandItemMap::GetCenterPosition(Vector3 position, Out<int> indexX, Out<int> indexZ) const {
    const float cellSize = CellSize(loopSize);
    indexX = Mathf::RoundToInt(position.x / cellSize);
    indexZ = Mathf::RoundToInt(position.z / cellSize);
    return Vector3(static_cast<float>(indexX), 0.0f, static_cast<float>(indexZ)) * cellSize;
}

void LandItemMap::RefreshLocation(bool force) {
    if (!transMap)
        return;
    const Vector3 position = land && land->battleTrans ? land->battleTrans->position() : Vector3::zero;
    Vector2Int cell;
    const Vector3 center = GetCenterPosition(position, cell.x, cell.y);
    if (!force && center == centerPos)
        return;
    Vector2Int oldCell;
    GetCenterPosition(centerPos, oldCell.x, oldCell.y);
    centerPos = center;
    // A jump over several cells still trades by one step; any order of the copies fills the grid,
    // since `RefreshOffset` places every slot.
    CopyTransArrayDelta(StepToward(oldCell.x, cell.x), StepToward(oldCell.y, cell.y));
    RefreshOffset(center, cell.x, cell.y);
}

void LandItemMap::CopyTransArrayDelta(int deltaX, int deltaY) {
    if (deltaX == 0 && deltaY == 0)
        return;
    const Array2D<Ref<Transform>> tempTransMap(blockCount, blockCount);
    for (int i = 0; i < blockCount; ++i) {
        // For a step of +1 in x, slot 0 takes the group of slot 1, which stays where it is, and
        // slot 2 takes the old slot 0, the only row that travels. A separate array is needed
        // because the reads wrap round to slots already written.
        for (int j = 0; j < blockCount; ++j)
            tempTransMap(i, j) = transMap(tiling::Wrap(int64_t{deltaX} + i), tiling::Wrap(int64_t{deltaY} + j));
    }
    transMap.items() = tempTransMap.items();
}

void LandItemMap::RefreshOffset(Vector3 center, int offsetX, int offsetY) {
    for (int i = 0; i < blockCount; ++i) {
        for (int j = 0; j < blockCount; ++j) {
            const Ref<Transform> group = transMap(i, j);
            if (!group)
                continue;
            group->set_localPosition(center + offsets(i, j));
            Vector3 angles = group->localEulerAngles();
            // The yaw goes with the cell's absolute index, so a patch of ground keeps its angle
            // when the centre moves.
            angles.y = eulers(tiling::Wrap(int64_t{offsetX} + i), tiling::Wrap(int64_t{offsetY} + j));
            group->set_localEulerAngles(angles);
            // Comes after the turn, which changes where the children stand in x and z.
            if (land)
                DropChildren(group, land);
        }
    }
}
