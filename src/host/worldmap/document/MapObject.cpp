/*
 * Gives the parts of a map document its size and grid figures by asking the document itself. The
 * link is weak, so root() gives nothing once the document is gone, and the other getters need it
 * alive.
 */
#include "host/worldmap/document/MapObject.h"

#include "host/worldmap/document/MapRoot.h"

namespace EditableMap {

MapObject::MapObject(const Ref<MapRoot>& root) : _root(root) {}

void MapObject::WriteTo(const Ref<JToken>& /*token*/) {}

void MapObject::ReadFrom(const Ref<JToken>& /*token*/) {}

Ref<MapRoot> MapObject::root() const {
    return _root.Lock();
}

Node2 MapObject::mapSize() const {
    return root()->size;
}

Vector2 MapObject::gridSize() const {
    return root()->gridSize;
}

int MapObject::mapWidth() const {
    return root()->width();
}

int MapObject::mapHeight() const {
    return root()->height();
}

float MapObject::gridWidth() const {
    return root()->gridWidth();
}

float MapObject::gridHeight() const {
    return root()->gridHeight();
}

} // namespace EditableMap
