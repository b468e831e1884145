#pragma once

#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "host/worldmap/document/MapObject.h"

namespace EditableMap {

/// One kind of ground, as a document stores it. Cell (x, y) has the index x + y * width.
class MapSurfaceItem : public MapObject {
public:
    /// Makes the tile of a source for a tile index and a kind of rules (0 plain, 1 sliced, 2 road), or none.
    static inline Delegate<Ref<SceneObject>(std::string, int, int)> getTileObject;
    /// Takes a tile back for reuse.
    static inline Delegate<void(std::string, Ref<SceneObject>)> recycleTileObject;
    /// The parent of every surface's tiles.
    static inline Ref<Transform> displayRoot;

    /// Sizes the cell data for the document as it is now.
    explicit MapSurfaceItem(const Ref<MapRoot>& root);

    bool editorShow = true;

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

    /// The parent of this surface's tiles, once they are shown.
    PROPERTY Ref<Transform> itemRoot() const;
    /// How many corners show a tile, and the tile of one.
    PROPERTY int displayObjectCount() const;
    Ref<SceneObject> GetDisplayObject(Node2 node) const;

    /// Whether the surface covers a cell; outside the map false, and writes are ignored.
    bool GetTag(Node2 node) const;
    bool GetTag(int x, int y) const;
    void SetTag(Node2 node, bool value);
    void SetTag(int x, int y, bool value);
    /// The cut edges of a cell as 0 to 15: right, top, left and bottom from the lowest bit.
    uint8_t GetSlicingTagFull(int x, int y) const;
    void SetSlicingTagFull(int x, int y, uint8_t value);
    bool GetSlicingTag(int x, int y, int quad) const;
    void SetSlicingTag(int x, int y, int quad, bool value);
    bool GetRightSlicingTag(int x, int y) const;
    bool GetTopSlicingTag(int x, int y) const;
    bool GetLeftSlicingTag(int x, int y) const;
    bool GetBottomSlicingTag(int x, int y) const;

    /// The tile (0 for none) and its turn in degrees for the corner whose four cells begin at (x, y), by the plain,
    /// the sliced and the road rules.
    int GetNoSlicingDisplayIndex(int x, int y, Out<int> dir) const;
    int GetSlicingDisplayIndex(int x, int y, Out<int> dir) const;
    int GetSingleRoadDisplayIndex(int x, int y, Out<int> dir) const;

    /// Shows a tile at every corner; tiles shown before stay.
    void CreateDisplayObjects();
    void CreateDisplayObject(Node2 node);
    void UpdateDisplayRootOffset();
    void RecycleDisplayObject(Node2 node);
    void RecycleAllDisplayObject();
    void DestroyDisplayObjects();
    void UpdateDisplay(Node2 node);

    void WriteTo(const Ref<JToken>& token) override;
    /// Throws `MapDataException` when "tag" is missing or was made for another map size.
    void ReadFrom(const Ref<JToken>& token) override;

private:
    Ref<Transform> _itemRoot;
    std::unordered_map<int64_t, Ref<SceneObject>> _displayObjectMap;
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
