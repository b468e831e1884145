#include "support/Grassland.h"
#include "support/TestSupport.h"

using test::Grassland;

TEST(DetailInstancerThreads, WorkerThreadsFillTheirHalvesAndTheLastCompletes) {
    for (const int cells : {1, 9}) {
        Grassland land(cells * 4, 90.0f, 180.0f / cells, 7, true);
        land.instancer->InitializeRuntimeDataAndBuffers(true);
        ASSERT_EQ(land.instancer->spData->cellsPerSide, cells);
        // Layers 0, 3 and 6 each end a frame before the threads start.
        ASSERT_TRUE(test::RunUntil([&] { return !land.instancer->initalizingInstances; })) << cells;
        EXPECT_EQ(land.FilledCells(), cells * cells);
        EXPECT_EQ(land.instancer->GetDetailLayer(6).items(), land.data->detailLayers[6].items()) << cells;
    }
}
