/*
 * Wraps each direct child of the home's root in a BuildingTrans and looks buildings up by name.
 */
#include "host/homebase/rigs/HomeTrans.h"

namespace Morvane::Citadel {

// Builds a new list and assigns it last, so a repeated call replaces the old buildings.
void HomeTrans::CollectTrans() {
    List<Ref<BuildingTrans>> buildings;
    Transform& root = transform();
    for (int index = 0; index < root.childCount(); ++index)
        buildings.Add(New<BuildingTrans>(root.GetChild(index)));
    buildingMap = buildings;
}

Ref<BuildingTrans> HomeTrans::GetBuildingTrans(const std::string& buildingName) const {
    if (!buildingMap)
        throw StateError("the home's buildings are collected by CollectTrans first");
    for (const Ref<BuildingTrans>& building : buildingMap) {
        if (building && building->buildingName == buildingName)
            return building;
    }
    return nullptr;
}

} // namespace Morvane::Citadel
