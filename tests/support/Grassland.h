#pragma once

#include "host/terrain/DynamicTerrainInstancer.h"

namespace test {

/// A restored snapshot of `cells` x `cells` density cells and `cells` + 1 heights a side over `size` metres, with a
/// detail distance of `distance`, and an instancer set up on it. Density (z, x) of layer l is (x + 2z + l) % 4.
struct Grassland {
    Ref<SceneObject> holder = New<SceneObject>("grassland");
    Ref<DynamicTerrainRoot> root;
    Ref<DynamicDetailInstancer> instancer;
    Ref<TerrainData> data = New<TerrainData>();

    Grassland(int cells, float size, float distance, int layers = 2, bool threads = false) {
        data->set_name("Field");
        data->size = {size, 10.0f, size};
        data->heightmapResolution = cells + 1;
        data->heights = Array2D<float>(cells + 1, cells + 1);
        data->detailResolution = cells;
        for (int layer = 0; layer < layers; ++layer) {
            Array2D<int> grid(cells, cells);
            for (int z = 0; z < cells; ++z) {
                for (int x = 0; x < cells; ++x)
                    grid(z, x) = (x + 2 * z + layer) % 4;
            }
            data->detailLayers.Add(grid);
            auto prototype = New<DetailPrototype>();
            prototype->prototype = New<SceneObject>("tuft " + std::to_string(layer));
            data->detailPrototypes.Add(prototype);
        }
        const Ref<Terrain> terrain = New<SceneObject>("authoring")->AddComponent<Terrain>();
        terrain->detailObjectDistance = distance;
        const auto capture = New<DynamicTerrainData>();
        Bytes bytes;
        capture->FillData(*terrain, *data, nullptr, bytes);

        holder->SetActive(false);
        root = holder->AddComponent<DynamicTerrainRoot>();
        root->terrainData->data = New<TextAsset>(bytes);
        root->terrainData->detailPrototypeDatas = capture->detailPrototypeDatas;
        instancer = holder->AddComponent<DynamicDetailInstancer>();
        instancer->runInThreads = threads;
        holder->SetActive(true);
        instancer->SetupManagerWithTerrainRoot(root, "");
    }

    int FilledCells() const {
        return static_cast<int>(std::ranges::count_if(
            instancer->spData->cells(), [](const Ref<DetailCell>& cell) { return cell->heightMapSize() > 0; }));
    }
};

} // namespace test
