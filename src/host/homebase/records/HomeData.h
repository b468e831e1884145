#pragma once

#include "host/homebase/objects/PlaceData.h"

namespace Morvane::Citadel {

/// A home: its floors, in order. docs/formats/maps.md describes the file.
class HomeData : public RefCounted {
public:
    explicit HomeData(const std::optional<std::string>& homeId);

    /// Also the name of the home's file.
    std::optional<std::string> HomeId;
    List<std::optional<std::string>> FloorIds;

    void AddFloor(const std::optional<std::string>& floorId);
    /// Does nothing: a home keeps no placements of its own.
    void SetTownPlaceData(const List<Ref<PlaceData>>& placeDatas);

    virtual void WriteTo(JObject& token);
    /// After an error nothing has changed.
    virtual void ReadFrom(const JObject& token);
    static std::string ToText(HomeData& homeData);
    static Ref<HomeData> LoadFromText(std::string_view text, const std::optional<std::string>& name = "");
    static Bytes ToBytes(HomeData& homeData);
    static Ref<HomeData> LoadFrom(ByteView bytes, const std::optional<std::string>& name = "");
};

} // namespace Morvane::Citadel
