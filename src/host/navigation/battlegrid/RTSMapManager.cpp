/*
 * Loads a battle map from a BSON document and converts between its cells and world positions.
 * ReadAStart sets the sizes, the corner, the heights and the path finder together, and the lookups
 * work from those fields alone, so a map has to be read first. Places off the map are answered
 * too: the height falls back to the base, and cell indices may be negative or past the last cell.
 */
#include "host/navigation/battlegrid/RTSMapManager.h"

#include "core/Format.h"
#include "core/json/JToken.h"
#include "host/grids/Grids.h"

namespace {

constexpr int kMaxSide = 32767;

} // namespace

int RTSMapManager::width() const {
    return mWidth;
}

int RTSMapManager::height() const {
    return mHeight;
}

float RTSMapManager::gridSize() const {
    return mGridSize;
}

void RTSMapManager::ReadAStart(ByteView bytes) {
    const Ref<JObject> document = JObject::FromBson(bytes);
    const Vector3 centre{document->At("x").ToFloat(), document->At("y").ToFloat(), document->At("z").ToFloat()};
    const int readWidth = document->At("width").ToInt();
    const int readHeight = document->At("height").ToInt();
    const float readGridSize = document->At("gridSize").ToFloat();
    if (readWidth < 0 || readHeight < 0 || readWidth > kMaxSide || readHeight > kMaxSide)
        throw RangeError(text::Format("a battle map of {0} by {1} cells is out of range", readWidth, readHeight));
    grids::CheckedCellCount(readWidth, readHeight, "the battle map");
    const JArray& cells = document->At("mapData").ToArray();
    const int64_t count = int64_t{readWidth} * readHeight;
    if (cells.Count() < count)
        throw RangeError(text::Format("\"mapData\" has {0} cells for {1}", cells.Count(), count));
    Array2D<uint8_t> blocks(readHeight, readWidth);
    Array2D<float> heights(readHeight, readWidth);
    for (int z = 0; z < readHeight; ++z) {
        for (int x = 0; x < readWidth; ++x) {
            // Rows lie one after another: with a width of 4, cell x 1, z 2 is entry 4 * 2 + 1 = 9.
            const JArray& cell = cells.values()[static_cast<size_t>(readWidth) * z + x]->ToArray();
            blocks(z, x) = cell.Get(0).ToByte();
            heights(z, x) = cell.Get(1).ToFloat();
        }
    }
    auto finder = New<EditableMap::MapPathFinder>(blocks);
    finder->Init();
    // Members change only from here on, after the reads, the checks and the finder's Init, so a
    // throw above leaves the old map in place.
    mWidth = readWidth;
    mHeight = readHeight;
    mGridSize = readGridSize;
    map2DY = heights;
    mMapPathFinder = finder;
    // Half the extent comes off the centre: centre x 10 with 6 cells of size 2 gives 4.
    startPos = {centre.x - readGridSize * static_cast<float>(readWidth) * 0.5f, centre.y,
                centre.z - readGridSize * static_cast<float>(readHeight) * 0.5f};
}

Vector3 RTSMapManager::GetNodePos(int x, int z) const {
    return {mGridSize * static_cast<float>(x) + startPos.x, GetNodeY(x, z),
            mGridSize * static_cast<float>(z) + startPos.z};
}

float RTSMapManager::GetNodeY(int x, int z) const {
    // The height array is public and can be replaced, so its own lengths are checked besides the
    // map's.
    if (x < 0 || z < 0 || x >= mWidth || z >= mHeight || !map2DY || map2DY.GetLength(0) <= z ||
        map2DY.GetLength(1) <= x)
        return startPos.y;
    return map2DY(z, x);
}

Vector2Int RTSMapManager::Vec3ToXZ(Vector3 pos) const {
    // Flooring puts a point just before the corner in cell -1, where truncation would give 0.
    return {Mathf::FloorToInt((pos.x - startPos.x) / mGridSize), Mathf::FloorToInt((pos.z - startPos.z) / mGridSize)};
}
