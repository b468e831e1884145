/*
 * Times the building of a map's surface tiles by CreateDisplayObjects against a bare loop that
 * looks each corner up in a table and copies one template. Five surfaces with differing tags share
 * one map, and their templates are put straight into ExploreMapCreator's table of loaded sources.
 * Each run needs a fresh state, which prime sets up; at the end, both sides must show the same
 * number of tiles.
 */
#include "bench/Bench.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Transform.h"
#include "host/worldmap/display/ExploreMapCreator.h"
#include "host/worldmap/document/MapRoot.h"
#include "host/worldmap/document/MapSurfaceLayer.h"

using EditableMap::MapRoot;
using EditableMap::MapSurfaceItem;
using Morvane::ExploreMapCreator;

namespace {

constexpr int kSide = 128;
constexpr int kSurfaces = 5;

/// A tile template for each index of the plain rules, as a loaded tile set holds them.
void HoldTemplates(const std::string& source, std::vector<Ref<SceneObject>>& templates) {
    Map<int, Ref<SceneObject>> byIndex;
    for (const int index : {1, 2, 3, 4}) {
        auto tile = New<SceneObject>("template");
        New<SceneObject>("mesh")->transform().SetParent(&tile->transform(), false);
        tile->SetActive(false);
        byIndex.Set(index, tile);
        // Pushed in the order 1 to 4, which the floor relies on to find tile i of surface s at s *
        // 4 + i - 1.
        templates.push_back(tile);
    }
    ExploreMapCreator::loadedSurfaceSourceMap.Set(source, byIndex);
}

} // namespace

BENCH(MapDisplay) {
    auto map = New<MapRoot>();
    map->ReadFrom(JObject::Parse(R"({"version": 1, "name": "isle", "width": 128, "height": 128, "gridWidth": 1,
                                    "gridHeight": 1})"));
    std::vector<Ref<MapSurfaceItem>> surfaces;
    std::vector<Ref<SceneObject>> templates;
    ExploreMapCreator::InitSurfaces(nullptr);
    for (int s = 0; s < kSurfaces; ++s) {
        auto item = New<MapSurfaceItem>(map);
        item->source = "set" + std::to_string(s);
        // Blocks of 3 + s by 5 + s cells, set and clear in turn, with holes where x + y * 7 + s
        // divides by 11. On surface 0, cell (1, 0) is set, (0, 0) is a hole and (3, 0) lies in a
        // clear block.
        for (int x = 0; x < kSide; ++x)
            for (int y = 0; y < kSide; ++y)
                item->SetTag(x, y, (x / (3 + s) + y / (5 + s)) % 2 == 0 && (x + y * 7 + s) % 11 != 0);
        surfaces.push_back(item);
    }
    // The old display objects go first, then the creator is reset, and only then are the templates
    // held again, so that the reset cannot drop them. The list is emptied too, or the floor's
    // indexes would point at old templates.
    const auto prime = [&] {
        for (const Ref<MapSurfaceItem>& item : surfaces)
            item->DestroyDisplayObjects();
        ExploreMapCreator::ResetSurfaces();
        ExploreMapCreator::InitSurfaces(nullptr);
        templates.clear();
        for (const Ref<MapSurfaceItem>& item : surfaces)
            HoldTemplates(*item->source, templates);
        frame::Run(0.0);
    };
    // The floor: the tile of each corner from a table of its four cells, and one copy a tile.
    static constexpr int kTable[16] = {0, 1, 1, 2, 1, 20, 2, 3, 1, 2, 20, 3, 2, 3, 3, 4};
    const Ref<Transform> copies = &New<SceneObject>("copies")->transform();
    size_t floorTiles = 0;
    bench::Compare(
        "CreateDisplayObjects over 128 x 128 corners for 5 surfaces", 2.0,
        [&] {
            for (const Ref<MapSurfaceItem>& item : surfaces)
                item->CreateDisplayObjects();
        },
        [&] {
            // Starts again each run, so it ends as the count of one run.
            floorTiles = 0;
            for (size_t s = 0; s < surfaces.size(); ++s) {
                const MapSurfaceItem& item = *surfaces[s];
                for (int x = 0; x < kSide; ++x) {
                    for (int y = 0; y < kSide; ++y) {
                        // Bits 1, 2, 4 and 8 stand for the cells (x, y), (x + 1, y), (x + 1, y +
                        // 1) and (x, y + 1). The table gives the number of set cells, save for the
                        // two diagonals: (x, y) with (x + 1, y + 1) is 1 + 4 = 5, which gives 20.
                        // At the far edge GetTag is asked for cell 128.
                        const int pattern = item.GetTag(x, y) | item.GetTag(x + 1, y) << 1 |
                                            item.GetTag(x + 1, y + 1) << 2 | item.GetTag(x, y + 1) << 3;
                        const int index = kTable[pattern];
                        if (index == 20) {
                            // A diagonal is two halves under one object.
                            auto pair = New<SceneObject>("20");
                            pair->transform().SetParent(copies, false);
                            Object::Instantiate(*templates[s * 4], &pair->transform());
                            Object::Instantiate(*templates[s * 4], &pair->transform());
                            // Two copies, but one tile, to agree with displayObjectCount.
                            ++floorTiles;
                        } else if (index > 0) {
                            // Tile 3 of surface 2 is templates[10].
                            Object::Instantiate(*templates[s * 4 + static_cast<size_t>(index) - 1], copies);
                            ++floorTiles;
                        }
                    }
                }
            }
        },
        9,
        [&] {
            prime();
            // Backwards, so that a child leaving the list cannot shift those still to be visited.
            for (int index = copies->childCount() - 1; index >= 0; --index)
                Object::Destroy(&copies->GetChild(index).gameObject());
            frame::Run(0.0);
        });
    // Clears what the timed runs left, so the count below covers a single build. The floor's count
    // is not touched by it.
    prime();
    size_t shown = 0;
    const size_t floorShown = floorTiles;
    for (const Ref<MapSurfaceItem>& item : surfaces) {
        item->CreateDisplayObjects();
        shown += static_cast<size_t>(item->displayObjectCount());
    }
    // The first condition keeps two empty results from passing as equal.
    bench::Check(shown > 0 && shown == floorShown, "both show the same number of tiles");
}
