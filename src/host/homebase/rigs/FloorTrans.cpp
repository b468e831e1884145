/*
 * Finds the parts of a building by the names of their nodes and switches them on and off floor by
 * floor. BuildingTrans searches once, in its constructor, and hands each FloorTrans its parts;
 * later calls only switch what was found then. Nodes added or renamed afterwards are noticed only
 * by a new BuildingTrans.
 */
#include "host/homebase/rigs/FloorTrans.h"

#include "host/engineutil/engine/EngineUtil.h"
#include "host/engineutil/transform/TransformUtil.h"

namespace Morvane::Citadel {
namespace {

using Parts = List<Ref<Transform>>;

void Switch(const Ref<Transform>& part, bool active) {
    if (part)
        EngineUtil::SetActive(*part, active);
}

void Switch(const Parts& parts, bool active) {
    if (!parts)
        return;
    // The loop runs over a copy, so it is not disturbed if switching a part leads to a change of
    // the list.
    const std::vector<Ref<Transform>> snapshot = parts.items();
    for (const Ref<Transform>& part : snapshot)
        Switch(part, active);
}

// The name is matched as a beginning: for floor "f101" both "wall_f101" and "wall_f101_a" count as
// walls.
Parts PartsOf(Transform& building, const std::string& prefix, const std::string& floorName) {
    return TransformUtil::FindChildrenStartsWith(building, prefix + floorName, true, true);
}

} // namespace

FloorTrans::FloorTrans(const std::string& floorName, const Ref<Transform>& floorTrans, const Ref<Transform>& floorObj,
                       const Parts& wallTrans, const Parts& cellingTrans, const Parts& stairs) {
    this->floorName = floorName;
    this->floorTrans = floorTrans;
    this->floorObj = floorObj;
    this->wallTrans = wallTrans;
    this->cellingTrans = cellingTrans;
    stairsTrans = stairs;
}

void FloorTrans::ActiveTrans(bool active) {
    Switch(floorTrans, active);
    Switch(floorObj, active);
    Switch(stairsTrans, active);
    Switch(wallTrans, active);
    Switch(cellingTrans, active);
}

// Touches this floor only; other floors keep their state. The stairs stay on in this view and in
// the object view.
void FloorTrans::ShowFloorDataTrans(bool onlyShow) {
    if (!onlyShow)
        return;
    Switch(floorTrans, true);
    Switch(stairsTrans, true);
    Switch(floorObj, false);
    Switch(wallTrans, false);
    Switch(cellingTrans, false);
}

void FloorTrans::ShowFloorObjectTrans(bool onlyShow) {
    if (!onlyShow)
        return;
    Switch(floorTrans, false);
    Switch(stairsTrans, true);
    Switch(floorObj, true);
    Switch(wallTrans, false);
    Switch(cellingTrans, false);
}

BuildingTrans::BuildingTrans(Transform& buildingTrans) {
    buildingName = buildingTrans.name();
    this->buildingTrans = &buildingTrans;
    floorMap = List<Ref<FloorTrans>>();
    const Parts floors = TransformUtil::FindChildrenStartsWith(buildingTrans, "f10", true, true);
    for (const Ref<Transform>& floor : floors) {
        const std::string& name = floor->name();
        // The object layer begins with "floor_", not with "f10", so the search for floors above
        // does not take it for a floor.
        const Ref<Transform> objects = TransformUtil::FindChildStartsWith(buildingTrans, "floor_" + name, true, true);
        floorMap.Add(New<FloorTrans>(name, floor, objects, PartsOf(buildingTrans, "wall_", name),
                                     PartsOf(buildingTrans, "ceiling_", name),
                                     PartsOf(buildingTrans, "stairs_", name)));
    }
}

// Also ends a single-layer view: after ShowFloorDataTrans, true brings back the objects, walls and
// ceilings as well.
void BuildingTrans::ActiveTrans(bool active) {
    Switch(buildingTrans, active);
    const std::vector<Ref<FloorTrans>> floors = floorMap.items();
    for (const Ref<FloorTrans>& floor : floors) {
        if (floor)
            floor->ActiveTrans(active);
    }
}

// The first floor of that name wins; null means that there is none.
Ref<FloorTrans> BuildingTrans::GetFloorTrans(const std::string& floorName) const {
    for (const Ref<FloorTrans>& floor : floorMap) {
        if (floor && floor->floorName == floorName)
            return floor;
    }
    return nullptr;
}

} // namespace Morvane::Citadel
