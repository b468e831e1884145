#pragma once

#include "host/worldmap/document/MapObject.h"

namespace EditableMap {

/// A free bag of keys.
class MapJObjectItem : public MapObject {
public:
    explicit MapJObjectItem(const Ref<MapRoot>& root);

    Ref<JObject> value = New<JObject>();

    /// Both copy key by key and leave other keys alone. Reading ignores a token that is no object.
    void WriteTo(const Ref<JToken>& token) override;
    void ReadFrom(const Ref<JToken>& token) override;
};

/// A layer of free items, stored as the array "itemList".
class MapJArrayLayer : public MapObject {
public:
    explicit MapJArrayLayer(const Ref<MapRoot>& root);

    List<Ref<MapJObjectItem>> itemList;

    void WriteTo(const Ref<JToken>& token) override;
    /// Without that array the layer ends up empty.
    void ReadFrom(const Ref<JToken>& token) override;
};

class MapBuildingLayer : public MapJArrayLayer {
public:
    explicit MapBuildingLayer(const Ref<MapRoot>& root);
};

class MapEnemyLayer : public MapJArrayLayer {
public:
    explicit MapEnemyLayer(const Ref<MapRoot>& root);
};

class MapEventLayer : public MapJArrayLayer {
public:
    explicit MapEventLayer(const Ref<MapRoot>& root);
};

/// For scripts: a document holds none.
class MapPlayerLayer : public MapJArrayLayer {
public:
    explicit MapPlayerLayer(const Ref<MapRoot>& root);
};

} // namespace EditableMap
