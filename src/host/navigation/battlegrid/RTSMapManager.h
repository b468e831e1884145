#pragma once

#include "engine/math/Vector2Int.h"
#include "engine/scene/Behaviour.h"
#include "host/navigation/worldmap/MapPathFinder.h"

/// A battle map read into its block types and heights, whose block grid the world map's path finder searches.
/// The finder's grid is [z, x]: its first coordinate is the map's row. docs/formats/maps.md describes the file.
class RTSMapManager : public Behaviour {
public:
    /// Made again by every `ReadAStart`; scripts search it.
    Ref<EditableMap::MapPathFinder> mMapPathFinder;
    /// The corner of cell (0, 0); its height is the map's base.
    Vector3 startPos;
    /// The ground's height of cell (x, z) at [z, x].
    Array2D<float> map2DY = nullptr;

    PROPERTY int width() const;
    PROPERTY int height() const;
    PROPERTY float gridSize() const;

    /// After an error nothing has changed.
    void ReadAStart(ByteView bytes);
    Vector3 GetNodePos(int x, int z) const;
    /// The base height off the map.
    float GetNodeY(int x, int z) const;
    Vector2Int Vec3ToXZ(Vector3 pos) const;

private:
    int mWidth = 0;
    int mHeight = 0;
    float mGridSize = 0.0f;
};
