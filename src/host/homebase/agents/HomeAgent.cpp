/*
 * Keeps the floors of a home in a map and the home's own objects in a list. `GenerateHomeAgnent`
 * fills the map from the record's floor ids, and `GenerateHomeData` rebuilds those ids from the
 * map, so the map is the working copy between the two.
 */
#include "host/homebase/agents/HomeAgent.h"

#include "core/Format.h"
#include "host/homebase/files/CitadelFileMgr.h"
#include "host/homebase/objects/CitadelLayobjectMgr.h"

namespace Morvane::Citadel {

HomeAgent::HomeAgent(const Ref<HomeData>& homeData) {
    m_homeData = homeData;
}

Ref<HomeData> HomeAgent::mHomeData() const {
    return m_homeData;
}

void HomeAgent::set_mHomeData(const Ref<HomeData>& value) {
    m_homeData = value;
}

Ref<CitadelData> HomeAgent::SurfaceData() const {
    return TownSurfaceDatas ? TownSurfaceDatas.GetOr(currentObjType, nullptr) : nullptr;
}

void HomeAgent::AddHouse(FloorData& floorData) {
    // The id is the map's key, so its absence is caught before it is dereferenced.
    if (!floorData.FloorID)
        throw ArgumentError("a floor needs an id to join its home");
    mFloorDatas.Set(*floorData.FloorID, &floorData);
}

void HomeAgent::GenerateHomeAgnent() {
    mFloorDatas = Map<std::string, Ref<FloorData>>();
    const Ref<HomeData> home = m_homeData;
    // A copy, so the loop does not depend on the record's list staying unchanged while floors
    // load.
    const std::vector<std::optional<std::string>> floorIds = home->FloorIds.items();
    for (const std::optional<std::string>& floorId : floorIds) {
        const Ref<FloorData> floor = CitadelFileMgr::Ins().LoadFloorData(floorId);
        if (!floor)
            throw StateError(text::Format("the floor \"{0}\" of the home has no file", floorId.value_or("")));
        // The key is the `FloorID` of the loaded floor, not the id taken from the list.
        AddHouse(*floor);
    }
}

void HomeAgent::GenerateHomeData() {
    const Ref<HomeData> home = m_homeData;
    // The old ids go first, so floors no longer in the map drop out. Run before a floor has been
    // loaded or added, this leaves the home without floors.
    home->FloorIds.Clear();
    for (const auto& [floorId, floor] : mFloorDatas)
        home->AddFloor(floorId);
}

Ref<FloorData> HomeAgent::GetHouseData(const std::string& floorId) const {
    return mFloorDatas.GetOr(floorId, nullptr);
}

bool HomeAgent::ContainHouse(const std::string& floorId) const {
    return mFloorDatas.ContainsKey(floorId);
}

void HomeAgent::Add2Town(LayobjectBase& layobject) {
    townObjects.Add(&layobject);
}

void HomeAgent::RemoveFromTown(LayobjectBase& layobject) {
    townObjects.Remove(&layobject);
}

void HomeAgent::ClearTownObjects() {
    // A copy again, since handing an object to the manager may run code that changes
    // `townObjects`.
    const std::vector<Ref<LayobjectBase>> objects = townObjects.items();
    for (const Ref<LayobjectBase>& layobject : objects) {
        if (layobject)
            CitadelLayobjectMgr::Ins().RemoveFromActice(*layobject);
    }
    townObjects.Clear();
}

} // namespace Morvane::Citadel
