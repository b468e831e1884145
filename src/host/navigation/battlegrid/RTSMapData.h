#pragma once

#include "engine/assets/TextAsset.h"
#include "engine/scene/Behaviour.h"

class AStartNode;
class AStartPath;

/// A battle map of square cells with their block types and heights, and an eight-neighbour A* on it whose level
/// says which types a searcher may cross. Cell (x, z) is node x + z * width. docs/formats/maps.md describes the
/// files.
class RTSMapData : public Behaviour {
public:
    /// Stored in map files. A search of level L crosses the types up to L.
    enum class BlockType { walkable = 1, water = 2, wall = 3, highWall = 4, impassable = 255 };

    /// Absent until `InitAStart`.
    Array<Ref<AStartNode>> nodes = nullptr;
    /// The edge of a cell, in world units.
    float gridSize = 1.0f;
    int width = 100;
    int height = 100;
    /// Added to the component's height for the grid's corner.
    float startHeight = 30.0f;
    float scanLength = 11.0f;
    float limitSlope = 0.5f;
    float scanRadius = 0.2f;
    /// The rows and columns of the grid that an editor draws.
    bool showGrid = true;
    int showUpL = 0;
    int showUpR = 200;
    int showBottomL = 0;
    int showBottomR = 200;
    /// The corner of cell (0, 0).
    Vector3 startPos;

    /// The little-endian form; the component moves to the stored centre.
    void InitAStart(TextAsset& asset);
    /// The BSON form.
    void InitAStart(ByteView bytes);
    /// Fresh walkable nodes round the component's position. A side beyond 32767 is an error.
    void InitAStart(int pWidth, int pHeight);

    /// Row first.
    int GetIndex(int z, int x) const;
    Ref<AStartNode> GetNode(int x, int z) const;
    void SetNode(int x, int z, float y, BlockType pb);
    void Cleanup();
    Ref<AStartNode> GetNodeFromPos(Vector3 pos) const;
    /// Measured from `startPos`.
    Ref<AStartNode> GetNodeFromLocalPos(float px, float pz) const;
    /// The cell's corner, at its height.
    Vector3 GetNodePos(const AStartNode& node) const;
    Vector3 GetCenterPos() const;

    /// Way points from the first step to the goal; none off the grid, from a start that is not walkable, or without a
    /// way; empty when `maxSearch` (if above 0) cells were closed first.
    Ref<AStartPath> FindPath(Vector3 posStart, Vector3 posEnd, int pLv, int maxSearch);
    Ref<AStartPath> GetPathVectors(const AStartNode& startNode, const AStartNode& endNode, int pLv, int maxSearch);
    Ref<AStartPath> GetPathVectors(int startx, int startz, int endx, int endz, int pLv, int maxSearch);

    /// The open node of least cost, or the goal when that is it.
    Ref<AStartNode> SearchNode(int endX, int endZ, int pLv);
    void AddToOpenList(AStartNode& parent, int x, int z, float cost, int endX, int endZ, int pLv);
    /// The straight distance in cells.
    static float HeuristicCost(int x, int z, int endX, int endZ);
    Ref<AStartPath> ConvertEndPaths(const Ref<AStartNode>& startNode, const Ref<AStartNode>& endNode);

    /// The nodes closed and open in the last search.
    PROPERTY int closeCount() const;
    PROPERTY int openCount() const;

private:
    // The search's inner steps, without hooks.
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    bool IsClosed(int index) const;
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Close(int index);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Prepare(int pWidth, int pHeight);
    /// Scripts may replace the nodes and the size: the search's own state follows them.
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Sync();
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    Ref<AStartNode> Expand(int endX, int endZ, int pLv);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Offer(AStartNode& parent, int x, int z, float cost, int endX, int endZ, int pLv);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void OpenPush(const AStartNode& node, size_t cell);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void OpenRemove(size_t cell);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    bool Before(int a, int b) const;
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void SiftUp(size_t slot);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void SiftDown(size_t slot);
    NO_PATCH(
        "a step of a search's inner loop, which trusts the indexes that the search keeps; patch the search instead")
    void Place(size_t slot, int cell);

    /// The order of a node as it was opened: f, g, x and z.
    struct OpenKey {
        float f;
        float g;
        int16_t x;
        int16_t z;
    };
    /// A heap of cells in the order of `NodeCompare`, which is total, so its least cell is the one a sorted set
    /// would give. A slot of -1 is a cell that is not open.
    std::vector<int> m_open;
    std::vector<int> m_openSlots;
    std::vector<OpenKey> m_openKeys;
    std::vector<uint32_t> m_closedStamps;
    uint32_t m_stamp = 1;
    int m_closed = 0;
};

/// One cell of a battle map, reused by every search.
class AStartNode : public RefCounted {
public:
    RTSMapData::BlockType blockType = RTSMapData::BlockType::walkable;
    int16_t x = 0;
    int16_t z = 0;
    /// Blocks the cell for every level.
    bool dynamicBlock = false;
    float g = 0.0f;
    float h = 0.0f;
    /// The ground's height.
    float y = 0.0f;

    PROPERTY float f() const;
    /// [x, z] of the node it was reached from; none before it is reached.
    PROPERTY Array<int16_t> parent() const;
    PROPERTY void set_parent(const Array<int16_t>& value);
    bool IsEqual(int px, int pz) const;

    NATIVE_ONLY bool hasParent = false;
    NATIVE_ONLY int16_t parentX = 0;
    NATIVE_ONLY int16_t parentZ = 0;
};

/// The order of the open nodes: less f, then less g, then less x, then less z.
class NodeCompare : public RefCounted {
public:
    int Compare(const AStartNode& a, const AStartNode& b) const;
};

/// Way points, the next one first.
class AStartPath : public RefCounted {
public:
    List<Vector3> points;

    PROPERTY int count() const;
    PROPERTY Vector3 fristPoint() const;
    Vector3 Get(int index) const;
    void InsertPoint(Vector3 pos);
    bool HasPoint() const;
    Vector3 Dequeue();
    void DelFristPoint();
};

/// A rectangle of cells, bounds included.
class AStartArea : public RefCounted {
public:
    AStartArea(int px1, int px2, int pz1, int pz2);

    int x1 = 0;
    int x2 = 0;
    int z1 = 0;
    int z2 = 0;

    bool InRange(int x, int z) const;
    bool AreaEqual(int px1, int px2, int pz1, int pz2) const;
};
