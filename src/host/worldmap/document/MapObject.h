#pragma once

#include "core/json/JToken.h"
#include "host/worldmap/coordinates/Node2.h"

namespace EditableMap {

class MapRoot;

/// Something that writes its keys into a JSON object and reads them back.
class IMapSerialize {
public:
    virtual void WriteTo(const Ref<JToken>& token) = 0;
    virtual void ReadFrom(const Ref<JToken>& token) = 0;

protected:
    ~IMapSerialize() = default;
};

/// Base of everything in a map document. It does not keep the document: that lives as long as scripts hold it.
class MapObject : public RefCounted, public IMapSerialize {
public:
    explicit MapObject(const Ref<MapRoot>& root);

    void WriteTo(const Ref<JToken>& token) override;
    void ReadFrom(const Ref<JToken>& token) override;

    PROPERTY Ref<MapRoot> root() const;
    PROPERTY Node2 mapSize() const;
    PROPERTY Vector2 gridSize() const;
    PROPERTY int mapWidth() const;
    PROPERTY int mapHeight() const;
    PROPERTY float gridWidth() const;
    PROPERTY float gridHeight() const;

private:
    Weak<MapRoot> _root;
};

/// Map data that contradicts itself. A script sees `msg` as the error.
class NATIVE_ONLY MapDataException : public Error {
public:
    explicit MapDataException(const std::string& message, Variant subject = {})
        : Error(message), msg(message), param(std::move(subject)) {}

    std::string msg;
    Variant param;
};

} // namespace EditableMap
