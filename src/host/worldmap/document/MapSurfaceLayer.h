#pragma once

#include "host/worldmap/document/MapObject.h"

namespace EditableMap {

/// One kind of ground, as a document stores it. Cell (x, y) has the index x + y * width.
class MapSurfaceItem : public MapObject {
public:
    /// Sizes the cell data for the document as it is now.
    explicit MapSurfaceItem(const Ref<MapRoot>& root);

    std::optional<std::string> name = "";
    /// The tile set.
    std::optional<std::string> source = "";
    uint8_t slicing = 0;
    /// A bit a cell, the lowest first: whether the surface covers it.
    Bytes tag;
    /// Four bits a cell, the low ones first: whether its right, top, left and bottom edge is cut.
    Bytes slicingTags;
    bool halfOffset = false;
    float yOffset = 0.0f;
    bool singleRoad = false;

    void WriteTo(const Ref<JToken>& token) override;
    /// Throws `MapDataException` when "tag" is missing or was made for another map size.
    void ReadFrom(const Ref<JToken>& token) override;
};

class MapSurfaceLayer : public MapObject {
public:
    explicit MapSurfaceLayer(const Ref<MapRoot>& root);

    std::optional<std::string> basePath = "";
    List<Ref<MapSurfaceItem>> itemList;

    void WriteTo(const Ref<JToken>& token) override;
    void ReadFrom(const Ref<JToken>& token) override;
};

} // namespace EditableMap
