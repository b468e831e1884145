#include "host/homebase/records/HomeData.h"

#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;

Ref<JObject> ToDocument(HomeData& homeData) {
    auto document = New<JObject>();
    homeData.WriteTo(*document);
    return document;
}

Ref<HomeData> FromDocument(const JObject& document, const OptionalText& name) {
    auto homeData = New<HomeData>(name);
    homeData->ReadFrom(document);
    return homeData;
}

} // namespace

HomeData::HomeData(const OptionalText& homeId) {
    HomeId = homeId;
    FloorIds = List<OptionalText>();
}

void HomeData::AddFloor(const OptionalText& floorId) {
    FloorIds.Add(floorId);
}

void HomeData::SetTownPlaceData(const List<Ref<PlaceData>>& /*placeDatas*/) {}

// The order of the array is the order of the floors. Duplicate ids are written as they stand.
void HomeData::WriteTo(JObject& token) {
    auto floors = New<JArray>();
    for (const OptionalText& floorId : FloorIds)
        floors->Add(floorId);
    token.Set("homeId", HomeId);
    token.Put("floorIds", floors);
}

// Fills locals before it touches the record, so an error in the middle keeps the old id and
// floors. Without "floorIds" the list ends up with no floors, not with the former ones.
void HomeData::ReadFrom(const JObject& token) {
    const OptionalText readId = Json::AsString(token.Get("homeId"));
    List<OptionalText> readFloors;
    if (const Ref<JArray> floors = token.GetArray("floorIds")) {
        for (const Ref<JToken>& element : floors->values())
            readFloors.Add(Json::AsString(element));
    }
    HomeId = readId;
    FloorIds = readFloors;
}

std::string HomeData::ToText(HomeData& homeData) {
    return ToDocument(homeData)->ToJson(JsonFormatting::Indented);
}

Ref<HomeData> HomeData::LoadFromText(std::string_view text, const OptionalText& name) {
    return FromDocument(*JObject::Parse(text), name);
}

Bytes HomeData::ToBytes(HomeData& homeData) {
    return ToDocument(homeData)->ToBson();
}

Ref<HomeData> HomeData::LoadFrom(ByteView bytes, const OptionalText& name) {
    return FromDocument(*JObject::FromBson(bytes), name);
}

} // namespace Morvane::Citadel
