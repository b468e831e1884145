/*
 * Checks the terrain snapshot: comparing detail prototype records, capturing a terrain into bytes
 * and restoring it from them. The authored fixture provides a small terrain with recognisable
 * heights and densities. Capturing fills the snapshot object and writes a document; restoring
 * reads that document from a text asset, while the prototype records are handed over separately. A
 * failed restore must leave the fields as they were.
 */
#include "host/terrain/DynamicTerrainData.h"
#include "support/TestSupport.h"

using Record = DynamicTerrainData::DetailPrototypeData;

namespace {

// The render mode differs from the default of a fresh record, so a conversion that lost it would
// show up in the comparisons.
Ref<DetailPrototype> PrototypeNamed(const std::string& name) {
    auto prototype = New<DetailPrototype>();
    prototype->prototype = New<SceneObject>(name);
    prototype->usePrototypeMesh = true;
    prototype->renderMode = DetailRenderMode::VertexLit;
    return prototype;
}

/// 17 heights and 8 density cells a side; layer i holds i + 1 everywhere, and the middle prototype is an obstacle.
struct Authored {
    Ref<SceneObject> holder = New<SceneObject>("terrain");
    Ref<Terrain> terrain = holder->AddComponent<Terrain>();
    Ref<TerrainData> data = New<TerrainData>();

    Authored() {
        data->set_name("Meadow");
        data->size = {64.0f, 20.0f, 32.0f};
        // 17 heights make 16 intervals, so a sample step is 64 / 16 = 4 along x and 32 / 16 = 2
        // along z. The restored heightmap's scale is checked against these numbers.
        data->heightmapResolution = 17;
        data->heights = Array2D<float>(17, 17);
        // Each row rises from 0 to 1 along the second index. Sixteenths are exact in half
        // precision, so storing the heights as halves loses nothing.
        for (int i = 0; i < 17 * 17; ++i)
            data->heights.items()[i] = static_cast<float>(i % 17) / 16.0f;
        data->detailResolution = 8;
        data->detailPatchCount = 1;
        data->detailResolutionPerPatch = 8;
        // The first prototype has no template at all, which must not make it count as an obstacle.
        data->detailPrototypes = {New<DetailPrototype>(), PrototypeNamed("OBSTACLE rock"), PrototypeNamed("bush")};
        for (int layer = 0; layer < 3; ++layer) {
            Array2D<int> grid(8, 8);
            std::ranges::fill(grid.items(), layer + 1);
            data->detailLayers.Add(grid);
        }
        terrain->terrainData = data;
        terrain->detailObjectDistance = 60.0f;
    }
};

} // namespace

TEST(DynamicTerrainData, RecordsCompareAllTwelveFields) {
    const Ref<DetailPrototype> prototype = PrototypeNamed("bush");
    Record record;
    record.From(*prototype);
    EXPECT_TRUE(record.Equals(*prototype));
    const Ref<DetailPrototype> made = record.To();
    EXPECT_NE(made, prototype);
    EXPECT_TRUE(record.Equals(*made));
    Record same;
    same.From(*made);
    EXPECT_TRUE(record.Equals(same));
    EXPECT_EQ(record.GetHashCode(), same.GetHashCode());
    same.bendFactor = 0.2f;
    EXPECT_FALSE(record.Equals(same));
    // Filling the record again undoes the previous change, so each comparison sees one differing
    // field.
    same.From(*made);
    same.dryColor.b += 1e-7f;
    EXPECT_FALSE(record.Equals(same)) << "colours compare exactly";
    same.From(*made);
    same.prototype = New<SceneObject>("bush");
    EXPECT_FALSE(record.Equals(same)) << "templates compare by identity";
    // Different hashes are not guaranteed for unequal records in general; this pair shows that the
    // template takes part in the hash.
    EXPECT_NE(record.GetHashCode(), same.GetHashCode());

    const Record fresh;
    EXPECT_EQ(fresh.renderMode, DetailRenderMode::Grass);
    EXPECT_FLOAT_EQ(fresh.maxWidth, 2.0f);
    // Lists match entry by entry: null matches null in the same place, and a length difference
    // fails. A null list equals another null list but not an empty one.
    const List<Ref<Record>> records = {New<Record>(), nullptr};
    EXPECT_TRUE(DynamicTerrainData::IsDetailPrototypeItemsEquals(records, {New<DetailPrototype>(), nullptr}));
    EXPECT_FALSE(DynamicTerrainData::IsDetailPrototypeItemsEquals(records, {New<DetailPrototype>()}));
    EXPECT_FALSE(DynamicTerrainData::IsDetailPrototypeItemsEquals(records, {nullptr, New<DetailPrototype>()}));
    EXPECT_TRUE(DynamicTerrainData::IsDetailPrototypeItemsEquals(nullptr, nullptr));
    EXPECT_FALSE(DynamicTerrainData::IsDetailPrototypeItemsEquals(nullptr, {}));
}

/// A capture leaves obstacle prototypes out of the prototypes and of the layers, whose indices close up; reading the
/// document back restores everything.
TEST(DynamicTerrainData, ASnapshotCapturesAndRestoresTheTerrain) {
    const Authored authored;
    const auto captured = New<DynamicTerrainData>();
    // The null entry is kept, so the captured materials still count 2.
    const Array<Ref<Material>> materials = {New<Material>(*Shader::Find("Morvane/Grass")), nullptr};
    Bytes bytes;
    EXPECT_TRUE(captured->FillData(*authored.terrain, *authored.data, materials, bytes));
    ASSERT_EQ(captured->detailPrototypeDatas.Count(), 2);
    EXPECT_EQ(captured->detailPrototypeDatas[1]->prototype->name(), "bush");
    EXPECT_EQ(captured->detailPrototypes()[1], authored.data->detailPrototypes[2]);
    EXPECT_EQ(captured->detailLayers->values.Count(), 2);
    EXPECT_EQ(captured->GetDetailLayer(1)(3, 3), 3) << "the third layer moved up";
    EXPECT_EQ(captured->detailPrototypeMaterails.Count(), 2);

    // The result tells whether the capture differs from what the object already holds. The bytes
    // are written in either case, so a caller can use them after false too.
    Bytes again;
    EXPECT_FALSE(captured->FillData(*authored.terrain, *authored.data, materials, again)) << "nothing changed";
    EXPECT_EQ(again, bytes);
    authored.terrain->treeDistance = 10.0f;
    EXPECT_TRUE(captured->FillData(*authored.terrain, *authored.data, materials, again));
    // The material list takes part in the comparison as well, although the terrain itself is
    // unchanged since the last call.
    EXPECT_TRUE(captured->FillData(*authored.terrain, *authored.data, {materials[0]}, again)) << "fewer materials";

    const auto restored = New<DynamicTerrainData>();
    restored->data = New<TextAsset>(again);
    // The records hold references to scene objects and are assigned here directly; the restore
    // then makes the usable prototypes from them.
    restored->detailPrototypeDatas = captured->detailPrototypeDatas;
    restored->ResumeData();
    EXPECT_TRUE(restored->isResumed());
    EXPECT_EQ(restored->name, "Meadow");
    EXPECT_EQ(restored->size, Vector3(64.0f, 20.0f, 32.0f));
    EXPECT_EQ(restored->detailResolution, 8);
    EXPECT_EQ(restored->heightmapResolution, 17);
    EXPECT_FLOAT_EQ(restored->detailObjectDistance, 60.0f);
    EXPECT_FLOAT_EQ(restored->treeDistance, 10.0f);
    EXPECT_EQ(restored->heightmap->resolution(), 17);
    EXPECT_EQ(restored->heightmap->scale(), Vector3(4.0f, 20.0f, 2.0f));
    EXPECT_FLOAT_EQ(restored->GetHeights()(0, 8), 0.5f) << "halves hold eighths exactly";
    EXPECT_EQ(restored->GetDetailLayer(0).items(), authored.data->detailLayers[0].items());
    // x = 32 is halfway along 64 m, where the stored height is 0.5, and 0.5 x 20 = 10.
    EXPECT_FLOAT_EQ(restored->SampleHeight({32.0f, 0.0f, 16.0f}), 10.0f);
    EXPECT_EQ(restored->detailPrototypes().Count(), 2);
    EXPECT_TRUE(restored->detailPrototypeDatas[0]->Equals(*restored->detailPrototypes()[0]));
}

TEST(DynamicTerrainData, ABadSnapshotIsAnErrorOnceAndChangesNothing) {
    const Authored authored;
    const auto captured = New<DynamicTerrainData>();
    Bytes bytes;
    captured->FillData(*authored.terrain, *authored.data, nullptr, bytes);
    const Ref<JObject> document = JObject::FromBson(bytes);
    // Taking out one required entry leaves a readable document that fails part of the way through
    // the restore.
    document->Remove("detailLayersData");

    const auto restored = New<DynamicTerrainData>();
    restored->data = New<TextAsset>(document->ToBson());
    restored->name = "kept";
    EXPECT_THROW(restored->ResumeData(), CastError);
    // The attempt counts as done even though it threw. That is what makes the second call below
    // return quietly, and the old name shows that nothing was assigned before the failure.
    EXPECT_TRUE(restored->isResumed());
    EXPECT_EQ(restored->name, "kept");
    EXPECT_FALSE(restored->heightmap);
    EXPECT_NO_THROW(restored->ResumeData()) << "it is not read again";

    // The word must begin the name, in any mix of upper and lower case; further along it does not
    // count, and neither does a null object.
    EXPECT_TRUE(DynamicTerrainData::IsTerrainDetailObstacle(New<SceneObject>("ObStAcLe_1")));
    EXPECT_FALSE(DynamicTerrainData::IsTerrainDetailObstacle(New<SceneObject>("rock obstacle")));
    EXPECT_FALSE(DynamicTerrainData::IsTerrainDetailObstacle(nullptr));
    const auto empty = New<DynamicTerrainData>();
    EXPECT_NO_THROW(empty->ResumeData());
    EXPECT_FALSE(empty->isResumed()) << "without data there is nothing to read";
}
