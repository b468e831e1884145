#include "host/homebase/records/FloorData.h"

#include "core/Format.h"
#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"

namespace Morvane::Citadel {
namespace {

using Json = JsonValueExtension;
using OptionalText = std::optional<std::string>;
using SurfaceNames = Map<int, OptionalText>;

/// Position t - 1 holds the name of type t, so that reading gives every type back.
Ref<JArray> WriteSurfaceNames(const SurfaceNames& names) {
    // The array is as long as the highest type. Types 1 and 3 named "a" and "c" give "a", null,
    // "c".
    std::vector<OptionalText> positions;
    for (const auto& [type, name] : names) {
        if (type < 1)
            throw ArgumentError(text::Format("the surface type {0} cannot be stored: types begin at 1", type));
        // Comes before the resize, because one high type number alone decides how much is
        // allocated.
        grids::CheckedCellCount(type, 1, "the surface type");
        if (positions.size() < static_cast<size_t>(type))
            positions.resize(static_cast<size_t>(type));
        positions[static_cast<size_t>(type) - 1] = name;
    }
    auto array = New<JArray>();
    for (const OptionalText& name : positions)
        array->Add(name);
    return array;
}

// Undoes WriteSurfaceNames: position 2 becomes type 3. An absent array gives no types, and a
// position without text adds none, so gaps do not come back as entries.
SurfaceNames ReadSurfaceNames(const Ref<JArray>& array) {
    SurfaceNames names;
    for (int index = 0; array && index < array->Count(); ++index) {
        if (const OptionalText name = Json::AsString(&array->Get(index)))
            names.Set(index + 1, name);
    }
    return names;
}

Ref<JObject> ToDocument(FloorData& floorData) {
    auto document = New<JObject>();
    floorData.WriteTo(*document);
    return document;
}

Ref<FloorData> FromDocument(const JObject& document, const OptionalText& name) {
    auto floorData = New<FloorData>(name, nullptr, "");
    floorData->ReadFrom(document);
    return floorData;
}

} // namespace

FloorData::FloorData(const OptionalText& floorId, const SurfaceNames& surfaceIds, const OptionalText& floorName) {
    FloorID = floorId;
    SurfaceIds = surfaceIds ? surfaceIds : SurfaceNames();
    FloorName = floorName;
    PlaceDatas = List<Ref<PlaceData>>();
}

void FloorData::RefreshSurfaceId(int surfaceType, const OptionalText& surfaceId) {
    SurfaceIds.Set(surfaceType, surfaceId);
}

void FloorData::SetTownPlaceData(const List<Ref<PlaceData>>& placeDatas) {
    PlaceDatas = placeDatas;
}

void FloorData::WriteTo(JObject& token) {
    // Both arrays are complete before the token gets its first key, so a bad surface type or an
    // absent placement throws with the token still untouched.
    const Ref<JArray> surfaces = WriteSurfaceNames(SurfaceIds);
    auto places = New<JArray>();
    for (const Ref<PlaceData>& place : PlaceDatas) {
        if (!place)
            throw NullError("a placement of the floor is absent");
        places->Append(place->ToJson());
    }
    token.Set("FloorID", FloorID);
    token.Put("SurfaceIds", surfaces);
    token.Put("PlaceDatas", places);
    token.Set("FloorName", FloorName);
}

void FloorData::ReadFrom(const JObject& token) {
    // All values are read into locals first and assigned together at the end. A placement that
    // fails to parse therefore leaves the old floor whole.
    const OptionalText readId = Json::AsString(token.Get("FloorID"));
    const SurfaceNames readSurfaces = ReadSurfaceNames(token.GetArray("SurfaceIds"));
    List<Ref<PlaceData>> readPlaces;
    if (const Ref<JArray> places = token.GetArray("PlaceDatas")) {
        for (const Ref<JToken>& element : places->values()) {
            auto place = New<PlaceData>();
            // A placement reads itself from text, so the element is turned into a string first.
            place->ReadJson(Json::ToCompatString(*element));
            readPlaces.Add(place);
        }
    }
    const OptionalText readName = Json::AsString(token.Get("FloorName"));

    FloorID = readId;
    SurfaceIds = readSurfaces;
    PlaceDatas = readPlaces;
    FloorName = readName;
}

std::string FloorData::ToText(FloorData& floorData) {
    return ToDocument(floorData)->ToJson(JsonFormatting::Indented);
}

Ref<FloorData> FloorData::LoadFromText(std::string_view text, const OptionalText& name) {
    return FromDocument(*JObject::Parse(text), name);
}

Bytes FloorData::ToBytes(FloorData& floorData) {
    return ToDocument(floorData)->ToBson();
}

Ref<FloorData> FloorData::LoadFrom(ByteView bytes, const OptionalText& name) {
    return FromDocument(*JObject::FromBson(bytes), name);
}

} // namespace Morvane::Citadel
