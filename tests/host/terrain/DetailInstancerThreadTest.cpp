/*
 * Checks the threaded fill of detail cells, first running freely and then held half-way. The held
 * fixture installs a gate that stops both workers at their start, which gives the test thread a
 * stable moment to call the instancer while a fill is pending. After the release the same fill
 * must still complete with the snapshot's densities.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "engine/graphics/Camera.h"
#include "host/terrain/internal/FillGate.h"
#include "support/Grassland.h"
#include "support/TestSupport.h"

using test::Grassland;

TEST(DetailInstancerThreads, WorkerThreadsFillTheirHalvesAndTheLastCompletes) {
    // One cell and 9 x 9 = 81 cells are both odd counts, so two workers cannot get equal halves.
    // Cells are half the detail distance wide: 180 / 9 = 20 m gives 10 m cells, and 90 m of ground
    // takes 9 a side.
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

namespace {

/// A threaded fill of 4 x 4 cells whose two workers wait at their start until `Release`.
struct HeldFill {
    // Declared first and so destroyed last: the mutex and the condition die before it, which is
    // why the destructor joins the workers itself.
    Grassland land{16, 80.0f, 40.0f, 2, true};
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<int> waiting = 0;

    HeldFill() {
        // The gate must be in place before the initialization below starts the workers. It
        // captures `this`, so it may be removed only once they are joined.
        terrain::SetFillGate([this] {
            ++waiting;
            std::unique_lock lock(mutex);
            opened.wait(lock, [this] { return open; });
        });
        land.instancer->InitializeRuntimeDataAndBuffers(true);
    }

    ~HeldFill() {
        Release();
        land.instancer->ClearInstancingData(); // joins the workers
        terrain::SetFillGate(nullptr);
    }

    void Release() {
        {
            // Setting the flag under the mutex keeps a worker from missing the notification
            // between testing the flag and going to sleep. A second call, from the destructor,
            // changes nothing.
            const std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
};

} // namespace

/// What a script reaches while the workers fill the cells is refused or does nothing, and the fill then ends as it
/// would have.
TEST(DetailInstancerThreads, CallsWhileWorkersFillAreRefused) {
    HeldFill fill;
    DynamicDetailInstancer& instancer = *fill.land.instancer;
    // A worker counts itself before it waits, so a count of 2 means that neither can get past the
    // gate until the release.
    ASSERT_TRUE(test::RunUntil([&] { return fill.waiting == 2; }));
    SpatialPartition& partition = *instancer.spData;
    ASSERT_EQ(partition.cellsPerSide, 4);
    const Vector3 corner = partition.GetCell(1, 2)->instanceStartPosition;

    EXPECT_FALSE(instancer.GetDetailLayer(0)) << "the densities are being replaced";
    EXPECT_FALSE(instancer.GetDetailLayers()[1]);
    EXPECT_THROW(instancer.CalculateSpatialPartitioningValues(partition, *fill.land.root, 40.0f, 0), StateError);
    EXPECT_EQ(partition.cells().size(), 16u) << "no cell is added";
    EXPECT_THROW(instancer.FillCellsDetailData(fill.land.root), StateError);
    EXPECT_THROW(instancer.FillCellsDetailDataCoroutine(), StateError);
    EXPECT_THROW(instancer.OffsetInstances({3.0f, 0.0f, 0.0f}), StateError);
    EXPECT_EQ(partition.GetCell(1, 2)->instanceStartPosition, corner);

    // Completion in either mode keeps the grids that the workers are about to read.
    instancer.runInThreads = false;
    instancer.FillCellsDetailDataCompleted();
    instancer.FillCellsDetailDataCallBack();
    EXPECT_TRUE(instancer.initalizingInstances);
    // The flag is cleared by hand so that the update is tested without its protection, and set
    // again below; otherwise the wait after the release would end at once.
    instancer.initalizingInstances = false;
    const Ref<Camera> camera = New<SceneObject>("eye")->AddComponent<Camera>();
    instancer.UpdateSpatialPartitioningCells(*camera);
    EXPECT_FALSE(instancer.replacingInstances) << "no instances are generated from cells being filled";
    instancer.initalizingInstances = true;
    test::RunFrames(2);

    fill.Release();
    ASSERT_TRUE(test::RunUntil([&] { return !instancer.initalizingInstances; }));
    EXPECT_EQ(fill.land.FilledCells(), 16);
    for (int layer = 0; layer < 2; ++layer)
        EXPECT_EQ(instancer.GetDetailLayer(layer).items(), fill.land.data->detailLayers[layer].items()) << layer;
    EXPECT_NO_THROW(instancer.OffsetInstances({3.0f, 0.0f, 0.0f}));
}
