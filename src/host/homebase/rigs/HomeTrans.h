#pragma once

#include "engine/scene/Behaviour.h"
#include "host/homebase/rigs/FloorTrans.h"

namespace Morvane::Citadel {

/// On the root of a home: a building for each of its children.
class HomeTrans : public Behaviour {
public:
    /// Absent until `CollectTrans`.
    READONLY List<Ref<BuildingTrans>> buildingMap = nullptr;

    void CollectTrans();
    /// Compared exactly. An error before `CollectTrans`.
    Ref<BuildingTrans> GetBuildingTrans(const std::string& buildingName) const;
};

} // namespace Morvane::Citadel
