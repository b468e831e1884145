#pragma once

#include "core/json/JToken.h"
#include "engine/math/Vector3.h"

namespace Morvane::Citadel {

/// Where one object stands on a floor.
class PlaceData : public RefCounted {
public:
    std::optional<std::string> layobjectId;
    /// These two are not written to files.
    Vector3 postion;
    Vector3 eulerAngles;
    /// The corner of the surface's grid that it is anchored to.
    int nodex = 0;
    int nodey = 0;
    /// In whole degrees.
    int eulerx = 0;
    int eulery = 0;
    int eulerz = 0;

    Ref<JObject> ToJson() const;
    /// After an error nothing has changed.
    void ReadJson(std::string_view json);
};

} // namespace Morvane::Citadel
