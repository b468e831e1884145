#include "host/worldmap/document/MapSurfaceLayer.h"

#include "host/grids/Grids.h"
#include "host/services/json/JsonValueExtension.h"
#include "host/worldmap/document/internal/ItemList.h"

namespace EditableMap {

using Json = JsonValueExtension;

MapSurfaceItem::MapSurfaceItem(const Ref<MapRoot>& root) : MapObject(root) {
    const size_t cells = std::max<size_t>(1, grids::CheckedCellCount(mapWidth(), mapHeight(), "the map"));
    tag.resize((cells - 1) / 8 + 1);
    slicingTags.resize((cells - 1) / 2 + 1);
}

void MapSurfaceItem::WriteTo(const Ref<JToken>& token) {
    JObject& members = token->ToObject();
    members.Set("name", name);
    members.Set("source", source);
    members.Set("tag", tag);
    members.Set("slicing", slicing);
    members.Set("slicingTag", slicingTags);
    members.Set("halfOffset", halfOffset);
    members.Set("yOffset", yOffset);
    members.Set("singleRoad", singleRoad);
}

void MapSurfaceItem::ReadFrom(const Ref<JToken>& token) {
    const JObject& members = token->ToObject();
    const auto readName = Json::AsString(members.Get("name"));
    const auto readSource = Json::AsString(members.Get("source"));
    const uint8_t readSlicing = Json::AsByte(members.Get("slicing"));
    const std::optional<Bytes> cells = members.ContainsKey("tag") ? members.At("tag").ToBytes() : std::nullopt;
    if (!cells)
        throw MapDataException("null surface tag:" + readName.value_or(""));
    if (cells->size() != tag.size())
        throw MapDataException("no same size surface tag:" + readName.value_or(""));
    const Bytes edges =
        members.ContainsKey("slicingTag") ? members.At("slicingTag").ToBytes().value_or(Bytes()) : Bytes();
    const bool readHalfOffset = Json::AsBoolean(members.Get("halfOffset"));
    const float readYOffset = Json::AsFloat(members.Get("yOffset"));
    const bool readSingleRoad = Json::AsBoolean(members.Get("singleRoad"));
    if (edges.size() > slicingTags.size())
        throw RangeError("\"slicingTag\" is longer than the map needs");

    name = readName;
    source = readSource;
    slicing = readSlicing;
    tag = *cells;
    std::ranges::copy(edges, slicingTags.begin());
    halfOffset = readHalfOffset;
    yOffset = readYOffset;
    singleRoad = readSingleRoad;
}

MapSurfaceLayer::MapSurfaceLayer(const Ref<MapRoot>& root) : MapObject(root) {}

void MapSurfaceLayer::WriteTo(const Ref<JToken>& token) {
    token->ToObject().Set("basePath", basePath);
    items::Write(itemList, token->ToObject());
}

void MapSurfaceLayer::ReadFrom(const Ref<JToken>& token) {
    basePath = Json::AsString(token->ToObject().Get("basePath"));
    items::Read(itemList, token, root());
}

} // namespace EditableMap
