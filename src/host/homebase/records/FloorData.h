#pragma once

#include "host/homebase/objects/PlaceData.h"

namespace Morvane::Citadel {

/// A floor: its surface per surface type, and where its objects stand. docs/formats/maps.md describes the file.
class FloorData : public RefCounted {
public:
    /// Keeps the given map itself; none gives an empty one.
    FloorData(const std::optional<std::string>& floorId, const Map<int, std::optional<std::string>>& surfaceIds,
              const std::optional<std::string>& floorName);

    /// The name of a surface file by surface type, from 1.
    Map<int, std::optional<std::string>> SurfaceIds;
    /// Also the name of the floor's file.
    std::optional<std::string> FloorID;
    std::optional<std::string> FloorName;
    List<Ref<PlaceData>> PlaceDatas;

    /// Replaces the name of a type in its place, or adds the type at the end.
    void RefreshSurfaceId(int surfaceType, const std::optional<std::string>& surfaceId);
    /// Keeps the list itself.
    void SetTownPlaceData(const List<Ref<PlaceData>>& placeDatas);

    /// The name of type t goes to position t - 1 of "SurfaceIds", with nulls between; a type below 1 is an error.
    virtual void WriteTo(JObject& token);
    /// Position k gives type k + 1; nulls are skipped. After an error nothing has changed.
    virtual void ReadFrom(const JObject& token);
    static std::string ToText(FloorData& floorData);
    static Ref<FloorData> LoadFromText(std::string_view text, const std::optional<std::string>& name = "");
    static Bytes ToBytes(FloorData& floorData);
    static Ref<FloorData> LoadFrom(ByteView bytes, const std::optional<std::string>& name = "");
};

} // namespace Morvane::Citadel
