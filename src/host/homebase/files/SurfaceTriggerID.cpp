/*
 * Reads two trigger configurations from JSON: a nested map from building to floor to trigger ids,
 * and a flat list of ids. Each LoadFromText parses the text, makes a record and lets its ReadFrom
 * fill it. GetFloorTriggers looks up the nested map.
 */
#include "host/homebase/files/SurfaceTriggerID.h"

#include "core/Format.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;
using Triggers = List<OptionalText>;
using Floors = Map<std::string, Triggers>;

std::string RequiredId(const JObject& element, const char* key) {
    const OptionalText id = Json::AsString(element.Get(key));
    if (!id)
        throw FormatError(text::Format("an entry of the trigger configuration has no \"{0}\"", key));
    return *id;
}

// The list is a handle, so adding through a const reference still changes the list the caller
// holds.
void AppendTexts(const Ref<JArray>& array, const Triggers& to) {
    for (const Ref<JToken>& element : array->values())
        to.Add(Json::AsString(element));
}

} // namespace

Ref<SurfaceTriggerID> SurfaceTriggerID::LoadFromText(std::string_view data) {
    const Ref<JToken> parsed = JToken::Parse(data);
    auto record = New<SurfaceTriggerID>();
    record->ReadFrom(parsed->ToArray());
    return record;
}

void SurfaceTriggerID::ReadFrom(const JArray& array) {
    Map<std::string, Floors> buildings;
    for (const Ref<JToken>& entry : array.values()) {
        const JObject& building = entry->ToObject();
        const std::string buildingId = RequiredId(building, "buildingId");
        // Added before the floors are looked for, so a building without a floor array still
        // appears, with an empty map.
        buildings.TryAdd(buildingId, Floors());
        // The id just read is itself the key of the floors, and floors hold their ids the same
        // way: an entry with "buildingId": "b1" and "b1": [{"floorId": "f1", "f1": ["t1"]}] gives
        // b1, f1, then t1.
        const Ref<JArray> floors = building.GetArray(buildingId);
        if (!floors)
            continue;
        for (const Ref<JToken>& floorEntry : floors->values()) {
            const JObject& floor = floorEntry->ToObject();
            const std::string floorId = RequiredId(floor, "floorId");
            const Floors& floorMap = buildings.At(buildingId);
            floorMap.TryAdd(floorId, Triggers());
            if (const Ref<JArray> ids = floor.GetArray(floorId))
                AppendTexts(ids, floorMap.At(floorId));
        }
    }
    // Assigned after the whole array was read. An empty array leaves a map that is present but
    // empty, unlike the null of a record never read.
    surfaceTriggerMap = buildings;
}

List<OptionalText> SurfaceTriggerID::GetFloorTriggers(const std::string& buildingId, const std::string& floorId) const {
    if (!surfaceTriggerMap)
        return nullptr;
    const Floors floors = surfaceTriggerMap.GetOr(buildingId, nullptr);
    return floors ? floors.GetOr(floorId, nullptr) : nullptr;
}

Ref<CitadelTriggerConfig> CitadelTriggerConfig::LoadFromText(std::string_view data) {
    const Ref<JObject> parsed = JObject::Parse(data);
    auto record = New<CitadelTriggerConfig>();
    record->ReadFrom(*parsed);
    return record;
}

void CitadelTriggerConfig::WriteTo(JObject& /*token*/) {}

void CitadelTriggerConfig::ReadFrom(const JObject& token) {
    const Ref<JArray> ids = token.GetArray("triggerIds");
    if (!ids)
        return;
    // Collected apart first, so an id that fails to convert leaves triggerIds untouched.
    Triggers read;
    AppendTexts(ids, read);
    for (const OptionalText& id : read)
        triggerIds.Add(id);
}

} // namespace Morvane::Citadel
