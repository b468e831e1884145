/*
 * Takes a rectangular object template through building from extents, filling cells and trigger
 * points, resizing, and writing to JSON text or bytes and reading back. Two grids run side by
 * side: the footprint of Width by Height area numbers, and an extended grid, two larger each way,
 * that holds trigger ids. Both get their size from the extents, so a change of size goes through
 * UpdateSize, and writing fails when extents and grids disagree. The centre offset is set when the
 * template is built and outlives a resize.
 */
#include "host/homebase/templates/LayobjectData.h"
#include "support/TestSupport.h"

using namespace Morvane::Citadel;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

TEST(LayobjectData, NewTemplates) {
    const auto plain = New<LayobjectData>("10001");
    EXPECT_EQ(plain->Width(), 2);
    EXPECT_EQ(plain->Height(), 2);
    EXPECT_EQ(plain->ExtendWidth(), 4);
    EXPECT_EQ(plain->extendTriggerPoints.GetLength(1), 4);
    EXPECT_EQ(plain->gridSize, Vector2(1, 1));
    EXPECT_EQ(plain->BoxHeight(), 1.0f);
    EXPECT_EQ(plain->displayTemplateId, "");
    EXPECT_EQ(plain->CentorOffset(), Vector3::zero);

    const auto wide = New<LayobjectData>("10002", "sofa", Vector2(1, 1), 3.0f, 2.0f);
    EXPECT_EQ(wide->sizeXmin, 1.5f);
    EXPECT_EQ(wide->sizeZmax, 1.0f);
    EXPECT_EQ(wide->Width(), 3);
    EXPECT_EQ(wide->Height(), 2);
    EXPECT_EQ(wide->extendTriggerPoints.GetLength(0), 5);
    EXPECT_EQ(wide->extendTriggerPoints.GetLength(1), 4);
    // Three columns have no grid line in the middle, so the centre moves half a cell in x; two
    // rows stay centred. The left edge is then 0.5 - 1.5 = -1, and the right edge 0.5 + 1.5 = 2.
    EXPECT_EQ(wide->CentorOffset(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(wide->StartDetla(), Vector3(-1, 0, -1));
    EXPECT_EQ(wide->MidRightDetla(), Vector3(2, 0, 0)) << "uses the lower extent";
    EXPECT_EQ(wide->RightBottomDelta(), Vector3(1, 0, -1));

    // A width is rounded half to even before it is tested for oddness: 0.5, 1.5, 2.5 and 3.5
    // become 0, 2, 2 and 4, so none of them gets an offset. A negative odd width gives a negative
    // offset. Starting x and z at 9 shows that both are overwritten.
    for (const auto& [width, offset] :
         {std::pair{0.5f, 0.0f}, {1.5f, 0.0f}, {2.5f, 0.0f}, {3.5f, 0.0f}, {3.0f, 0.5f}, {-3.0f, -0.5f}}) {
        float x = 9, z = 9;
        LayobjectData::CaculateOffsetValue(width, 2, x, z, 1, 1);
        EXPECT_EQ(x, offset) << width;
        EXPECT_EQ(z, 0.0f);
    }
    EXPECT_EQ(New<LayobjectData>("1", "d", Vector2(1, 1), 2.5f, 2.0f)->Width(), 2);
}

TEST(LayobjectData, CellsAndPoints) {
    const auto data = New<LayobjectData>("10002", "sofa", Vector2(2, 1), 3.0f, 2.0f);
    data->SetAreaID(2, 1, 3);
    // Column 3 is just past a width of 3: the write is dropped, and reading there gives 0.
    data->SetAreaID(3, 0, 5);
    EXPECT_EQ(data->GetAreaID(2, 1), 3);
    EXPECT_EQ(data->GetAreaID(3, 0), 0);
    // The extended grid is 5 by 4, so (4, 3) is its last point. Point (5, 0) is outside and (0, 0)
    // was not set; both read as an empty id.
    data->SetTriggerID(4, 3, "trigger1");
    EXPECT_EQ(data->GetTriggerID(4, 3), "trigger1");
    EXPECT_EQ(data->GetTriggerID(5, 0), "");
    EXPECT_EQ(data->GetTriggerID(0, 0), "");

    // A cell's centre is (index + 0.5) * gridSize, here 1.5 * 2 and 1.5 * 1; the third argument
    // becomes the height.
    EXPECT_EQ(data->GetWorldPositionByGrid(1, 1, 4), Vector3(3, 4, 1.5f));
    EXPECT_EQ(data->GetPointByWorldPosition({5, 0, 2.5f}), CtNode(2, 2)) << "a half goes to the even neighbour";
    // Cells are floored, not cut towards zero: -0.1 / 2 lands in cell -1.
    EXPECT_EQ(data->GetGridByWorldPosition({-0.1f, 0, 0.9f}), CtNode(-1, 0));
    EXPECT_EQ(data->ClampExtendNode({9, -2}), CtNode(4, 0));

    data->UpdateSize(1.0f, 1.0f, 3.0f);
    EXPECT_EQ(data->GetAreaID(0, 0), 0);
    EXPECT_EQ(data->GetTriggerID(2, 2), "") << "every point is dropped";
    EXPECT_EQ(data->BoxHeight(), 3.0f);
    EXPECT_EQ(data->CentorOffset(), Vector3(1, 0, 0)) << "the offset stays";

    data->UpdateSize(0.0f, 0.0f, 1.0f);
    // Without cells the bounds are 0 and -1. The lower bound wins for -5, giving 0, and the upper
    // one for 5, giving -1.
    EXPECT_EQ(data->ClampNode({5, -5}), CtNode(-1, 0));
}

TEST(LayobjectData, WrittenAndReadBack) {
    const auto data = New<LayobjectData>("10002", "sofa", Vector2(1, 0.5f), 3.0f, 2.0f);
    data->SetAreaID(1, 0, 3);
    data->SetAreaID(0, 1, 1);
    // Area 0 means an empty cell, so setting it must add nothing to the written footprint.
    data->SetAreaID(2, 1, 0);
    data->SetTriggerID(0, 3, "trigger2");
    data->extendTriggerPoints(0, 3)->SetNpcEuler({0, 90, 45});

    const Ref<JObject> written = New<JObject>();
    data->WriteTo(*written);
    EXPECT_THAT(written->Keys().items(),
                ElementsAre("objId", "dirPath", "xmin", "xmax", "zmin", "zmax", "boxh", "gridx", "gridy", "offsetx",
                            "offsetz", "triggerPoints", "extTriggerPoints"));
    const Ref<JArray> footprint = written->GetArray("triggerPoints");
    ASSERT_EQ(footprint->Count(), 2) << "the empty point is left out";
    EXPECT_EQ(footprint->values()[0]->ToObject().At("pointx").ToInt(), 0) << "x-major: (0, 1) first";
    EXPECT_EQ(footprint->values()[1]->ToObject().At("pValue").ToInt(), 3);

    for (const Ref<LayobjectData>& back : {LayobjectData::LoadFromText(LayobjectData::ToText(*data), "file"),
                                           LayobjectData::LoadFrom(LayobjectData::ToBytes(*data), "file")}) {
        EXPECT_EQ(back->layobjectId, "10002");
        EXPECT_EQ(back->displayTemplateId, "sofa");
        EXPECT_EQ(back->gridSize, Vector2(1, 0.5f));
        EXPECT_EQ(back->CentorOffset(), data->CentorOffset());
        EXPECT_EQ(back->Width(), 3);
        EXPECT_EQ(back->GetAreaID(1, 0), 3);
        EXPECT_EQ(back->GetAreaID(0, 1), 1);
        EXPECT_EQ(back->GetTriggerID(0, 3), "trigger2");
        EXPECT_EQ(back->extendTriggerPoints(0, 3)->GetNpcEuler(), Vector3(0, 90, 45));
        // Writing the copy again and comparing bytes also covers the fields not compared one by
        // one above.
        EXPECT_EQ(LayobjectData::ToBytes(*back), LayobjectData::ToBytes(*data));
    }
    EXPECT_THAT(LayobjectData::ToText(*data), HasSubstr("\"npcEulery\": 90"));
}

TEST(LayobjectData, ReadingDefaultsAndErrors) {
    // Extents left out count as 0, which gives no rows, yet the extended grid keeps its border of
    // two.
    const Ref<LayobjectData> bare =
        LayobjectData::LoadFromText(R"({"xmin": 1, "xmax": 1, "triggerPoints": []})", "file");
    EXPECT_EQ(bare->layobjectId, std::nullopt) << "not the file's name";
    EXPECT_EQ(bare->gridSize, Vector2(0, 0));
    EXPECT_EQ(bare->BoxHeight(), 1.0f);
    EXPECT_EQ(bare->Height(), 0);
    EXPECT_EQ(bare->ExtendHeight(), 2);

    // The 256 sits in a 2 by 2 footprint, where its default point (0, 0) fits, so the value itself
    // is refused: it is one more than a byte holds. The point with pointx 2 has the opposite
    // trouble, as its footprint has no cells.
    for (const char* text :
         {R"({"xmin": 1})", R"({"triggerPoints": [{"pointx": 2}]})",
          R"({"xmin": 1, "xmax": 1, "zmin": 1, "zmax": 1, "triggerPoints": [{"pValue": 256}]})",
          R"({"xmin": "wide", "triggerPoints": []})", R"({"triggerPoints": 3})", "{", "",
          R"({"xmin": -3, "triggerPoints": []})", R"({"xmin": 1e9, "zmin": 1e9, "triggerPoints": []})"}) {
        EXPECT_ANY_THROW(LayobjectData::LoadFromText(text, "file")) << text;
    }
    EXPECT_ANY_THROW(LayobjectData::LoadFrom(Bytes{5, 0, 0, 0}, "file"));

    const auto shrunk = New<LayobjectData>("1");
    // Assigning an extent directly does not resize the grids.
    shrunk->sizeXmax = 5;
    EXPECT_ANY_THROW(LayobjectData::ToText(*shrunk)) << "the grids are smaller than the extents";
}

} // namespace
