#pragma once

#include "host/worldmap/document/MapObject.h"

/// The "itemList" array that every layer stores its items in.
namespace EditableMap::items {

template <class Item>
void Write(const List<Ref<Item>>& itemList, JObject& layer) {
    const auto array = New<JArray>();
    for (const Ref<Item>& item : itemList) {
        const auto members = New<JObject>();
        item->WriteTo(members);
        array->Append(members);
    }
    layer.Put("itemList", array);
}

/// The items that were read before an error stay in the list.
template <class Item>
void Read(List<Ref<Item>> itemList, const Ref<JToken>& layer, const Ref<MapRoot>& root) {
    const Ref<JArray> array = layer ? layer->ToObject().GetArray("itemList") : nullptr;
    itemList.Clear();
    for (int index = 0; array && index < array->Count(); ++index) {
        const auto item = New<Item>(root);
        item->ReadFrom(&array->Get(index));
        itemList.Add(item);
    }
}

} // namespace EditableMap::items
