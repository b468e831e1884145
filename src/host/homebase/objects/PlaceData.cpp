/*
 * Converts a placement record to JSON and back under the same six keys, so a key renamed in one
 * method has to be renamed in the other.
 */
#include "host/homebase/objects/PlaceData.h"

#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {

Ref<JObject> PlaceData::ToJson() const {
    auto members = New<JObject>();
    members->Set("layobjectId", layobjectId);
    members->Set("nodex", nodex);
    members->Set("nodey", nodey);
    members->Set("eulerx", eulerx);
    members->Set("eulery", eulery);
    members->Set("eulerz", eulerz);
    return members;
}

void PlaceData::ReadJson(std::string_view json) {
    const Ref<JObject> members = JObject::Parse(json);
    const auto integer = [&](const char* key) { return JsonValueExtension::AsInt(members->Get(key)); };
    // The tuple on the right is complete before the first member is assigned, so a value that
    // throws on conversion leaves the old record whole.
    std::tie(layobjectId, nodex, nodey, eulerx, eulery, eulerz) =
        std::tuple(JsonValueExtension::AsString(members->Get("layobjectId")), integer("nodex"), integer("nodey"),
                   integer("eulerx"), integer("eulery"), integer("eulerz"));
}

} // namespace Morvane::Citadel
