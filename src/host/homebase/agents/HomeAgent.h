#pragma once

#include "host/homebase/objects/LayobjectBase.h"
#include "host/homebase/records/FloorData.h"
#include "host/homebase/records/HomeData.h"

namespace Morvane::Citadel {

/// Loads the floors of a home, and writes its list of floors back.
class HomeAgent : public RefCounted {
public:
    explicit HomeAgent(const Ref<HomeData>& homeData);

    /// Objects that belong to the home as a whole.
    List<Ref<LayobjectBase>> townObjects;
    /// The floors by their ids, in the order they came.
    Map<std::string, Ref<FloorData>> mFloorDatas;
    /// The type that `SurfaceData` gives.
    int currentObjType = 1;
    /// Set by scripts only.
    Map<int, Ref<CitadelData>> TownSurfaceDatas = nullptr;

    PROPERTY Ref<HomeData> mHomeData() const;
    PROPERTY void set_mHomeData(const Ref<HomeData>& value);
    PROPERTY Ref<CitadelData> SurfaceData() const;

    /// Replaces a floor of the same id in its place. A floor without an id is an error.
    void AddHouse(FloorData& floorData);
    /// Loads every floor of the home; a missing one stops it with an error, keeping those before it.
    void GenerateHomeAgnent();
    /// The home's floors become the ids of `mFloorDatas`, in its order.
    void GenerateHomeData();
    Ref<FloorData> GetHouseData(const std::string& floorId) const;
    bool ContainHouse(const std::string& floorId) const;

    void Add2Town(LayobjectBase& layobject);
    void RemoveFromTown(LayobjectBase& layobject);
    /// Parks every object with the object manager, hidden.
    void ClearTownObjects();

private:
    Ref<HomeData> m_homeData;
};

} // namespace Morvane::Citadel
