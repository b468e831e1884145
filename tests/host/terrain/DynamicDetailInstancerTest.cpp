/*
 * Checks how the detail instancer divides a terrain into cells, fills them over several frames and
 * keeps or replaces its settings and prototypes. The grassland fixture supplies a terrain root
 * with a snapshot and an instancer already set up on it. Initialization then builds the partition
 * and starts the fill, unless the settings carry a warning.
 */
#include <climits>

#include "support/Grassland.h"
#include "support/TestSupport.h"

using test::Grassland;

TEST(DynamicDetailInstancer, CellsShareOutBothGrids) {
    struct Case {
        float size;
        float preferred;
        int detail;
        int heights;
        int count;
    };
    // The wanted count is the size over the preferred cell size, 200 / 40 = 5, lowered until it
    // divides both the densities and the height intervals, which are one fewer than the heights.
    // 512 and 513 - 1 = 512 allow 4. The case of 1e9 shows a ceiling of 256, although 4096 would
    // divide too. Resolutions without a usable grid give 1, including INT_MIN, from which one
    // cannot be subtracted without overflow.
    const Case cases[] = {
        {200, 40, 512, 513, 4},  // 5 does not divide 512
        {200, 40, 500, 501, 5},  // it does
        {200, 0, 512, 513, 1},   // a distance of 0
        {200, 500, 512, 513, 1}, // cells larger than the ground
        {100, 20, 7, 8, 1},      // 7 has no divisor from 2 to 5
        {100, 10, 12, 9, 4},     // the largest divisor of 4 up to 10
        {1e9f, 1, 4096, 4097, 256}, {100, 10, 0, 101, 1}, {100, 10, INT_MIN, INT_MIN, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DynamicDetailInstancer::CalculateCellCount(c.size, c.size / 2, c.preferred, c.detail, c.heights),
                  c.count)
            << c.size << " / " << c.preferred << " over " << c.detail << " and " << c.heights;
    }
}

/// 100 cells fill 65 in the frame of the set-up and 35 in the next, and then hold the snapshot's densities.
TEST(DynamicDetailInstancer, TheRoutineFillsOneCellMoreThanItsShareAFrame) {
    Grassland land(20, 100.0f, 20.0f);
    ASSERT_EQ(land.instancer->prototypeList.Count(), 2);
    land.instancer->InitializeRuntimeDataAndBuffers(true);
    ASSERT_EQ(land.instancer->spData->cellsPerSide, 10);
    EXPECT_EQ(land.FilledCells(), 65);
    EXPECT_TRUE(land.instancer->initalizingInstances);
    test::RunFrames(1);
    EXPECT_EQ(land.FilledCells(), 100);
    EXPECT_FALSE(land.instancer->initalizingInstances);
    const Ref<DetailCell> cell = land.instancer->spData->GetCell(3, 7);
    // 20 densities over 10 cells leave 2 a side, and 2 intervals need 3 heights.
    EXPECT_EQ(cell->heightMapSize(), 3);
    // The cell begins at column 3 x 2 = 6 and row 7 x 2 = 14 of the whole grid, so the value is (6
    // + 28 + 1) % 4 = 3.
    EXPECT_EQ(cell->GetDensities(1)[0], (3 * 2 + 2 * 7 * 2 + 1) % 4) << "the cell's first density of layer 1";
    // Cells are 10 m wide, so this one covers x from 30 to 40 and z from 70 to 80. The next point,
    // at x = 59, lies well outside that ground but must still be in the box.
    EXPECT_TRUE(cell->cellBounds.Contains({35.0f, 5.0f, 75.0f}));
    EXPECT_TRUE(cell->cellBounds.Contains({35.0f + 24.0f, 5.0f, 75.0f})) << "the box reaches 2.5 x 20 m further";
    for (int layer = 0; layer < 2; ++layer)
        EXPECT_EQ(land.instancer->GetDetailLayer(layer).items(), land.data->detailLayers[layer].items());
    EXPECT_EQ(land.instancer->GetDetailLayers().Count(), 2);
    // The corner starts at (30, 0, 70), and the cell held since before the call shows the move, so
    // cells are changed in place.
    land.instancer->OffsetInstances({5.0f, 0.0f, -1.0f});
    EXPECT_EQ(cell->instanceStartPosition, Vector3(35.0f, 0.0f, 69.0f)) << "an offset moves the cells";
}

TEST(DynamicDetailInstancer, SetUpKeepsWhatTheSnapshotStillHas) {
    Grassland land(8, 40.0f, 20.0f);
    const Ref<TerrainSettings> settings = land.instancer->terrainSettings;
    ASSERT_TRUE(settings);
    EXPECT_FLOAT_EQ(settings->maxDetailDistance, 20.0f);
    EXPECT_EQ(settings->name().rfind("Field_", 0), 0u);
    const Ref<GrassPrototype> kept = land.instancer->prototypeList[1];
    // This prototype's template does not occur in the snapshot, so the next set-up has to drop it
    // while keeping the matching entry as the same object.
    auto stray = New<GrassPrototype>();
    stray->prototype = New<SceneObject>("gone");
    land.instancer->prototypeList.Add(stray);

    land.instancer->SetupManagerWithTerrainRoot(land.root, "");
    EXPECT_EQ(land.instancer->terrainSettings, settings) << "the same snapshot asset keeps its settings";
    ASSERT_EQ(land.instancer->prototypeList.Count(), 2) << "the stray prototype is deleted";
    EXPECT_EQ(land.instancer->prototypeList[1], kept);

    land.root->terrainData->data = New<TextAsset>(Bytes{1, 2, 3});
    land.instancer->SetupManagerWithTerrainRoot(land.root, "");
    EXPECT_NE(land.instancer->terrainSettings, settings) << "another asset makes new settings";
    // A null root is accepted and clears both the prototypes and the settings.
    land.instancer->SetupManagerWithTerrainRoot(nullptr, "");
    EXPECT_EQ(land.instancer->prototypeList.Count(), 0);
    EXPECT_FALSE(land.instancer->terrainSettings);
}

TEST(DynamicDetailInstancer, SettingsWithAWarningBuildNothing) {
    Grassland land(8, 40.0f, 20.0f);
    // The fixture has made the settings but built nothing yet, so a warning set here stops the
    // initialization before any partition exists.
    land.instancer->terrainSettings->warningText = "no prototypes";
    const test::LogCapture log;
    land.instancer->InitializeRuntimeDataAndBuffers(true);
    EXPECT_THAT(log.text, testing::HasSubstr("the detail instancer has configuration errors"));
    EXPECT_FALSE(land.instancer->spData);
    EXPECT_FALSE(land.instancer->isInitialized);
}
