#pragma once

#include "engine/scene/Transform.h"

namespace Morvane::Citadel {

/// The parts of one floor of a building: its node, which is its data layer, its object layer, walls, ceilings and
/// stairs.
class FloorTrans : public RefCounted {
public:
    FloorTrans(const std::string& floorName, const Ref<Transform>& floorTrans, const Ref<Transform>& floorObj,
               const List<Ref<Transform>>& wallTrans, const List<Ref<Transform>>& cellingTrans,
               const List<Ref<Transform>>& stairs);

    std::string floorName;
    Ref<Transform> floorTrans;
    /// May be absent.
    Ref<Transform> floorObj;
    List<Ref<Transform>> wallTrans;
    List<Ref<Transform>> cellingTrans;
    List<Ref<Transform>> stairsTrans;

    /// Every part of the floor.
    void ActiveTrans(bool active);
    /// The data layer and the stairs, with the rest hidden; false does nothing.
    void ShowFloorDataTrans(bool onlyShow);
    /// The object layer and the stairs, with the rest hidden; false does nothing.
    void ShowFloorObjectTrans(bool onlyShow);
};

/// A building and its floors, found by their names: floors begin with "f10", and each of their parts with "wall_",
/// "ceiling_", "floor_" or "stairs_" and the floor's name, anywhere below the building.
class BuildingTrans : public RefCounted {
public:
    explicit BuildingTrans(Transform& buildingTrans);

    std::string buildingName;
    Ref<Transform> buildingTrans;
    List<Ref<FloorTrans>> floorMap;

    /// The building and then each floor.
    void ActiveTrans(bool active);
    /// Compared exactly.
    Ref<FloorTrans> GetFloorTrans(const std::string& floorName) const;
};

} // namespace Morvane::Citadel
