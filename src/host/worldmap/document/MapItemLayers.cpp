/*
 * Moves free-form items between a map document and memory. An item copies its keys to and from its
 * own bag, while a layer passes its whole list to the item helpers; the building, enemy, event and
 * player layers add only their own type.
 */
#include "host/worldmap/document/MapItemLayers.h"

#include "host/worldmap/document/internal/ItemList.h"

namespace EditableMap {
namespace {

void CopyMembers(const JObject& source, JObject& target) {
    // Values are cloned, so a later change to the item does not reach the document it was read
    // from, nor the other way round. Keys already in the target are overwritten.
    for (const std::string& key : source.Keys())
        target.Put(key, source.At(key).DeepClone());
}

} // namespace

MapJObjectItem::MapJObjectItem(const Ref<MapRoot>& root) : MapObject(root) {}

void MapJObjectItem::WriteTo(const Ref<JToken>& token) {
    CopyMembers(*value, token->ToObject());
}

void MapJObjectItem::ReadFrom(const Ref<JToken>& token) {
    if (token && token->AsObject())
        CopyMembers(token->ToObject(), *value);
}

MapJArrayLayer::MapJArrayLayer(const Ref<MapRoot>& root) : MapObject(root) {}

void MapJArrayLayer::WriteTo(const Ref<JToken>& token) {
    items::Write(itemList, token->ToObject());
}

void MapJArrayLayer::ReadFrom(const Ref<JToken>& token) {
    items::Read(itemList, token, root());
}

MapBuildingLayer::MapBuildingLayer(const Ref<MapRoot>& root) : MapJArrayLayer(root) {}

MapEnemyLayer::MapEnemyLayer(const Ref<MapRoot>& root) : MapJArrayLayer(root) {}

MapEventLayer::MapEventLayer(const Ref<MapRoot>& root) : MapJArrayLayer(root) {}

MapPlayerLayer::MapPlayerLayer(const Ref<MapRoot>& root) : MapJArrayLayer(root) {}

} // namespace EditableMap
