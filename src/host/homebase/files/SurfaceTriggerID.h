#pragma once

#include "core/json/JToken.h"

namespace Morvane::Citadel {

/// The trigger ids of each floor of each building. docs/formats/maps.md describes the file.
class SurfaceTriggerID : public RefCounted {
public:
    /// Building id, then floor id, then the floor's trigger ids. Absent until read.
    Map<std::string, Map<std::string, List<std::optional<std::string>>>> surfaceTriggerMap = nullptr;

    /// Text that is no JSON array is an error.
    static Ref<SurfaceTriggerID> LoadFromText(std::string_view data);
    /// Replaces the map. Buildings and floors that come again add to their lists. After an error nothing has
    /// changed.
    virtual void ReadFrom(const JArray& array);
    /// The record's own list, or none.
    List<std::optional<std::string>> GetFloorTriggers(const std::string& buildingId, const std::string& floorId) const;
};

/// The trigger ids that objects may carry. docs/formats/maps.md describes the file.
class CitadelTriggerConfig : public RefCounted {
public:
    List<std::optional<std::string>> triggerIds;

    static Ref<CitadelTriggerConfig> LoadFromText(std::string_view data);
    /// Does nothing.
    virtual void WriteTo(JObject& token);
    /// Appends the ids of "triggerIds" when that is an array.
    virtual void ReadFrom(const JObject& token);
};

} // namespace Morvane::Citadel
