/*
 * Covers the files that describe a home: floors, placements, triggers, links and surfaces, first
 * as documents in memory and then through CitadelFileMgr on disk. The document tests write an
 * object, check its exact text or bytes and read it back, since keys, order and null values are
 * part of the format. The manager tests start with Files(), which points the shared manager at a
 * scratch folder, and check listing, file names, damaged input and interrupted saves.
 */
#include "core/File.h"
#include "host/homebase/files/CitadelFileMgr.h"
#include "host/homebase/grid/CitadelExtend.h"
#include "host/homebase/grid/Surface.h"
#include "support/TestSupport.h"

using namespace Morvane::Citadel;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using OptionalText = std::optional<std::string>;

/// The file manager's directories under a scratch data path, created.
CitadelFileMgr& Files() {
    // The path is set before the manager is fetched and its directories are asked for, as they all
    // lie under it. They are created here because a save does not create its own directory.
    CitadelFileMgr::set_dataPath(file::Join(test::ScratchFolder(), "app"));
    CitadelFileMgr& files = CitadelFileMgr::Ins();
    for (const std::string& directory : {files.SurfaceFileDir(), files.FloorFileDir(), files.HomeFileDir(),
                                         files.HomDefaultDir(), files.BuildingFileDir()})
        file::CreateDirectories(directory);
    return files;
}

Ref<PlaceData> Place(const char* id, int x, int y, int turn) {
    auto place = New<PlaceData>();
    place->layobjectId = id;
    place->nodex = x;
    place->nodey = y;
    place->eulery = turn;
    return place;
}

} // namespace

TEST(FloorData, SurfaceTypesComeBackByPosition) {
    struct Case {
        std::vector<std::pair<int, const char*>> written;
        const char* array;
    };
    // A surface type is saved only as its place in the array, counting from 1. Types 1 and 3
    // therefore need a null between them, and the order in which they were set does not matter.
    for (const Case& c : std::vector<Case>{
             {{{1, "A"}, {2, "B"}}, R"(["A","B"])"},
             {{{1, "A"}, {3, "B"}}, R"(["A",null,"B"])"},
             {{{2, "B"}, {1, "A"}}, R"(["A","B"])"},
         }) {
        FloorData floor("f1", nullptr, "hall");
        for (const auto& [type, name] : c.written)
            floor.RefreshSurfaceId(type, name);
        const std::string text = JObject::Parse(FloorData::ToText(floor))->ToJson();
        EXPECT_THAT(text, HasSubstr(std::string("\"SurfaceIds\":") + c.array));
        const Ref<FloorData> back = FloorData::LoadFromText(FloorData::ToText(floor), "other");
        for (const auto& [type, name] : c.written)
            EXPECT_EQ(back->SurfaceIds.GetOr(type, "missing"), OptionalText(name)) << c.array;
        // The null that fills a gap must not come back as an entry: types 1 and 3 give a count of
        // 2, not 3.
        EXPECT_EQ(back->SurfaceIds.Count(), static_cast<int>(c.written.size())) << c.array;
    }
    FloorData zero("f1", nullptr, "");
    zero.RefreshSurfaceId(0, "A");
    // Type 0 has no place in an array that counts from 1. Setting it is accepted; the error comes
    // when the floor is written.
    EXPECT_THROW(FloorData::ToText(zero), ArgumentError);
}

TEST(FloorData, DocumentsKeepTheirKeysAndTypes) {
    FloorData floor("f1", nullptr, std::nullopt);
    floor.RefreshSurfaceId(1, "s1");
    floor.PlaceDatas.Add(Place("10001", 2, 3, 90));
    EXPECT_EQ(JObject::Parse(FloorData::ToText(floor))->ToJson(),
              R"({"FloorID":"f1","SurfaceIds":["s1"],"PlaceDatas":[{"layobjectId":"10001","nodex":2,"nodey":3,)"
              R"("eulerx":0,"eulery":90,"eulerz":0}],"FloorName":null})");
    const Bytes bson = FloorData::ToBytes(floor);
    // FloorID is a string, SurfaceIds and PlaceDatas arrays, the name null, the numbers 64-bit integers.
    const std::string bytes(bson.begin(), bson.end());
    // The first element's type byte follows the 4-byte document length.
    EXPECT_EQ(bytes[4], 0x02);
    // The lengths are given explicitly because the text contains a zero byte, which would
    // otherwise end it and leave the key's terminator out of the search.
    EXPECT_NE(bytes.find(std::string("\x04SurfaceIds\0", 12)), std::string::npos);
    EXPECT_NE(bytes.find(std::string("\x12nodex\0", 7)), std::string::npos);
    // The literal is split because the F of the key is a hex digit and would be read as part of
    // the \x0A escape.
    EXPECT_NE(bytes.find(std::string("\x0A"
                                     "FloorName\0",
                                     11)),
              std::string::npos);
    const Ref<FloorData> back = FloorData::LoadFrom(bson, "ignored");
    EXPECT_EQ(FloorData::ToBytes(*back), bson);
    EXPECT_EQ(back->FloorName, std::nullopt);
    EXPECT_EQ(back->PlaceDatas[0]->eulery, 90);

    // A file without an id reads none; one with a placement of the wrong type fails and changes nothing.
    EXPECT_EQ(FloorData::LoadFromText("{}", "name")->FloorID, std::nullopt);
    EXPECT_THROW(back->ReadFrom(*JObject::Parse(R"({"FloorID":"x","PlaceDatas":[{"nodex":"a"}]})")), Error);
    // The new id "x" was readable, but the bad placement after it makes the whole read fail, so
    // the old id has to remain.
    EXPECT_EQ(back->FloorID, "f1");
    // A value of the wrong kind where a list belongs counts as an empty list, unlike the wrong
    // type inside a placement above.
    EXPECT_EQ(FloorData::LoadFromText(R"({"SurfaceIds":5,"PlaceDatas":{}})", "")->PlaceDatas.Count(), 0);
}

TEST(HomeData, FloorsInOrder) {
    HomeData home("h1");
    home.AddFloor("f3");
    home.AddFloor("f1");
    // Town placements live only in memory: the text expected below has just the id and the floors.
    home.SetTownPlaceData({Place("10001", 0, 0, 0)});
    EXPECT_EQ(JObject::Parse(HomeData::ToText(home))->ToJson(), R"({"homeId":"h1","floorIds":["f3","f1"]})");
    const Ref<HomeData> back = HomeData::LoadFrom(HomeData::ToBytes(home), "x");
    // Floors keep the order in which they were added; nothing sorts them.
    EXPECT_THAT(back->FloorIds.items(), ElementsAre("f3", "f1"));
    EXPECT_THROW(HomeData::LoadFromText("[1]", "x"), Error);
}

TEST(TriggerData, RotationIsKeptWhicheverKeyHoldsIt) {
    TriggerData trigger;
    trigger.vec3Postion = {1, 2, 3};
    trigger.localEuler = {0, 90, 0};
    auto written = New<JObject>();
    trigger.WriteTo(*written);
    // Writing uses the key "vec3Euler" for localEuler. Reading accepts either key, and localEuler
    // wins when both are there.
    EXPECT_EQ(written->ToJson(), R"({"vec3Postion":[1.0,2.0,3.0],"vec3Euler":[0.0,90.0,0.0]})");
    TriggerData back;
    back.ReadFrom(*written);
    EXPECT_EQ(back.localEuler, Vector3(0, 90, 0));
    back.ReadFrom(*JObject::Parse(R"({"localEuler":[5,6,7],"vec3Euler":[1,1,1]})"));
    EXPECT_EQ(back.localEuler, Vector3(5, 6, 7));
    // A position that is not an array resets the field to zero; it does not keep the earlier (1,
    // 2, 3).
    back.ReadFrom(*JObject::Parse(R"({"vec3Postion":4})"));
    EXPECT_EQ(back.vec3Postion, Vector3::zero);

    // Listed as b, a but written as a, b, so the saved order does not depend on how the map was
    // filled.
    const Map<std::string, Ref<TriggerData>> records{{"b", New<TriggerData>()}, {"a", New<TriggerData>()}};
    records.At("a")->vec3Postion = {9, 9, 9};
    JObject root;
    CitadelExtend::PushJsonObject(root, "triggers", records);
    EXPECT_THAT(root.At("triggers").ToObject().keys(), ElementsAre("a", "b"));
    const Map<std::string, Ref<TriggerData>> again{{"a", New<TriggerData>()}, {"b", New<TriggerData>()}};
    // Reading fills the objects the map already holds, which is why a const map will do. Two saved
    // records and a map of one do not fit, and that throws.
    CitadelExtend::PopJsonObject(root, "triggers", again);
    EXPECT_EQ(again.At("a")->vec3Postion, Vector3(9, 9, 9));
    EXPECT_THROW(CitadelExtend::PopJsonObject(root, "triggers", {{"a", New<TriggerData>()}}), RangeError);
}

TEST(TriggerConfigs, MergeAndAppend) {
    // Each record names its id and then uses that id as the key of its contents. Building 2
    // appears twice and floor 21 in both, so their lists are joined; the contents of building 3
    // are not a list, and that is tolerated.
    const Ref<SurfaceTriggerID> triggers = SurfaceTriggerID::LoadFromText(
        R"([{"buildingId":"2","2":[{"floorId":"21","21":["t1"]}]},)"
        R"({"buildingId":"2","2":[{"floorId":"21","21":["t2"]},{"floorId":"22"}]},{"buildingId":"3","3":1}])");
    EXPECT_THAT(triggers->GetFloorTriggers("2", "21").items(), ElementsAre("t1", "t2"));
    // Null means that the building or floor is unknown, while a known floor without triggers gives
    // an empty list. Callers have to tell the two apart.
    EXPECT_EQ(triggers->GetFloorTriggers("2", "23"), nullptr);
    EXPECT_EQ(triggers->GetFloorTriggers("2", "22").Count(), 0);
    EXPECT_EQ(triggers->GetFloorTriggers("9", "21"), nullptr);
    EXPECT_THROW(SurfaceTriggerID::LoadFromText(R"([{"2":[]}])"), FormatError);
    EXPECT_THROW(SurfaceTriggerID::LoadFromText(R"({"buildingId":"2"})"), Error);

    CitadelTriggerConfig config;
    const Ref<JObject> text = JObject::Parse(R"({"triggerIds":["a","b"]})");
    config.ReadFrom(*text);
    // Reading adds to the list and does not clear it, so reading the same text twice doubles the
    // ids.
    config.ReadFrom(*text);
    EXPECT_THAT(config.triggerIds.items(), ElementsAre("a", "b", "a", "b"));
}

TEST(SurfaceLinks, KeepTheirPlaces) {
    SurfaceLinks links;
    for (const char* id : {"l1", "l2"}) {
        auto link = New<SurfaceLinkData>();
        link->linkId = id;
        link->targetlinkId = "t";
        links.UpdateLinkData(*link);
    }
    auto replacement = New<SurfaceLinkData>();
    replacement->linkId = "l1";
    replacement->f_id = "f2";
    // An update with a known id replaces the whole record in its old place: l1 stays ahead of l2,
    // and its target "t" is gone because the replacement has none.
    links.UpdateLinkData(*replacement);
    const Ref<SurfaceLinks> back = SurfaceLinks::LoadFromText(SurfaceLinks::ToText(links));
    std::vector<std::string> ids;
    for (const auto& [id, link] : back->dicSurfaceLinkDatas)
        ids.push_back(id);
    EXPECT_THAT(ids, ElementsAre("l1", "l2"));
    EXPECT_EQ(back->GetSurfaceLinkData("l1")->f_id, "f2");
    EXPECT_EQ(back->GetSurfaceLinkData("l1")->targetlinkId, std::nullopt);
    EXPECT_THAT(SurfaceLinks::ToText(links), HasSubstr("\n"));
    // An id that occurs twice is refused in a file, although UpdateLinkData takes it as a
    // replacement. A link without an id is refused both ways.
    EXPECT_THROW(SurfaceLinks::LoadFromText(R"([{"linkId":"a"},{"linkId":"a"}])"), FormatError);
    EXPECT_THROW(SurfaceLinks::LoadFromText(R"([{"f_id":"a"}])"), ArgumentError);
    EXPECT_THROW(links.UpdateLinkData(*New<SurfaceLinkData>()), ArgumentError);
}

TEST(Surface, DiffersFromTheNewerGrid) {
    Surface surface("old", {6, 4}, {1, 1});
    // The box reaches half the grid's size to either side: 6 / 2 = 3 along x and 4 / 2 = 2 along
    // z.
    EXPECT_EQ(std::tuple(surface.SizeXmin, surface.SizeXmax, surface.SizeZmin, surface.SizeZmax, surface.BoxHeight),
              std::tuple(3.0f, 3.0f, 2.0f, 2.0f, 1.0f));
    Surface wide("wide", {4, 3}, {2, 2});
    // There is no origin here, so positions are divided directly: 3.9 / 2 floors to 1 and -0.1 / 2
    // to -1. The centre of cell (1, 0) is then 1.5 * 2 = 3 and 0.5 * 2 = 1.
    EXPECT_EQ(wide.GetGridByWorldPosition(Vector3(3.9f, 0, -0.1f)), CtNode(1, -1));
    EXPECT_EQ(wide.GetWorldPositionByGrid(1, 0, 5), Vector3(3, 5, 1));
    EXPECT_EQ(wide.GetPointByWorldPosition(5, 3), CtNode(2, 2)) << "2.5 goes to 2, 1.5 to 2";
    Surface unit("unit", {4, 3}, {1, 1});
    EXPECT_TRUE(unit.IsVaildWorldPostion(3.99f, 2.99f));
    EXPECT_FALSE(unit.IsVaildWorldPostion(4.0f, 0));

    unit.SetAreaID(1, 1, 0x83);
    unit.DoOccupyGrid(1, 1, 5);
    // The word has the same form as in CitadelData: bit 15 for occupied, the old id 3 in the high
    // byte, the new id 5 in the low byte. Releasing brings back 3, without bit 7 of 0x83.
    EXPECT_EQ(static_cast<uint16_t>(unit.GetAreaID(1, 1)), 0x8305);
    unit.UnOccupyGrid(1, 1);
    EXPECT_EQ(unit.GetAreaID(1, 1), 3);
    unit.extendData->Set("colour", "red");
    const Bytes bytes = Surface::ToBytes(unit);
    const Ref<Surface> back = Surface::LoadFrom(bytes, "ignored");
    EXPECT_EQ(back->Name, "unit");
    EXPECT_EQ(back->GetAreaID(1, 1), 3);
    EXPECT_EQ(back->extendData->ToJson(), R"({"colour":"red"})");
    EXPECT_EQ(back->BoxHeight, 0.0f) << "the box is not saved";
    EXPECT_EQ(Surface::ToBytes(*back), bytes);

    JObject plain;
    plain.Set("width", 2);
    plain.Set("height", 1);
    plain.Set("extendData", 3);
    // The document has no layers and its extendData is a number, yet the read succeeds and
    // replaces the earlier "colour" entry with an empty object.
    back->ReadFrom(plain);
    EXPECT_EQ(back->extendData->Count(), 0);

    // A size from a file that no memory could hold fails before anything is made, and changes nothing.
    JObject huge;
    // Each side fits in 32 bits, but the product, 4 * 10^18, needs 64, so the cell count must not
    // be worked out in a plain int.
    huge.Set("width", 2000000000);
    huge.Set("height", 2000000000);
    EXPECT_THROW(back->ReadFrom(huge), RangeError);
    // Width 2 is left from the plain document read above.
    EXPECT_EQ(back->Width(), 2);
    EXPECT_THROW(Surface::LoadFrom(Bytes{1, 2, 3}), Error);
}

TEST(CitadelFileMgr, ListsAndFolders) {
    CitadelFileMgr& files = Files();
    const std::string surfaces = files.SurfaceFileDir();
    EXPECT_EQ(surfaces, file::Join(test::ScratchFolder(), "app") + "/NetFiles/CitadelFiles/Surface");
    EXPECT_EQ(files.TriggerConfigFileDir(), file::Join(test::ScratchFolder(), "app") + "/NetFiles/CitadelFiles/");
    // Written out of order and with a foreign extension, so the checks show sorting and filtering.
    // The surface list takes only .bytes files and drops the extension; the general list keeps it
    // when its second argument is true.
    for (const char* name : {"b.bytes", "a.bytes", "c.json"})
        file::WriteAtomically(file::Join(surfaces, name), "x");
    file::CreateDirectories(file::Join(surfaces, "zeta"));
    file::CreateDirectories(file::Join(surfaces, "alpha"));
    EXPECT_THAT(files.GetAllSurfaceFileNameList().items(), ElementsAre("a", "b"));
    EXPECT_THAT(CitadelFileMgr::GetAllFileNamesInDir(surfaces, true, "?.*").items(),
                ElementsAre("a.bytes", "b.bytes", "c.json"));
    // A missing directory gives an empty list of files but a null list of folders, and a missing
    // surface gives null instead of an exception.
    EXPECT_EQ(CitadelFileMgr::GetAllFileNamesInDir(surfaces + "/none").Count(), 0);
    EXPECT_THAT(files.GetAllFolder(surfaces).items(), ElementsAre("alpha", "zeta"));
    EXPECT_EQ(files.GetAllFolder(surfaces + "/none"), nullptr);
    EXPECT_EQ(files.LoadSurfaceData("missing"), nullptr);
}

TEST(CitadelFileMgr, NamesFromFilesStayInTheirDirectory) {
    CitadelFileMgr& files = Files();
    // Ids become file names, so one that climbs out of the directory, is an absolute path or is
    // absent has to be refused before anything is opened.
    HomeData home("../../escape");
    EXPECT_THROW(files.SaveHomeData(home), ArgumentError);
    EXPECT_THROW(files.LoadFloorData("/etc/passwd"), ArgumentError);
    FloorData floor(std::nullopt, nullptr, "");
    EXPECT_THROW(files.SaveFloorData(floor), ArgumentError);
    EXPECT_FALSE(file::Exists(file::Join(test::ScratchFolder(), "escape.json")));
    // The directory a script names is its own choice.
    const std::string elsewhere = file::Join(test::ScratchFolder(), "elsewhere");
    file::CreateDirectories(elsewhere);
    files.CreateCitadelDataFile("s", {2, 2}, {1, 1}, elsewhere + "/../elsewhere");
    EXPECT_TRUE(file::IsFile(file::Join(elsewhere, "s.bytes")));
}

TEST(CitadelFileMgr, BadFilesNameThemselvesAndChangeNothing) {
    CitadelFileMgr& files = Files();
    const std::string path = file::Join(files.FloorFileDir(), "f1.json");
    file::WriteAtomically(path, R"({"FloorID": "f1", "PlaceDatas": [)");
    // The exception is caught by hand because its message matters too: it must contain the path of
    // the damaged file.
    try {
        files.LoadFloorData("f1");
        ADD_FAILURE() << "a truncated floor loaded";
    } catch (const FormatError& error) {
        EXPECT_THAT(error.what(), HasSubstr(path));
    }
    file::RemoveAll(files.FloorFileDir());
    EXPECT_THROW(files.SaveFloorData(*New<FloorData>("f1", nullptr, "")), IoError) << "not without its directory";
}

TEST(CitadelFileMgr, SavesReplaceTheWholeFileOrNothing) {
    CitadelFileMgr& files = Files();
    auto floor = New<FloorData>("f1", nullptr, "old");
    files.SaveFloorData(*floor);
    const std::string path = file::Join(files.FloorFileDir(), "f1.json");
    const std::string before = file::ReadText(path);
    floor->FloorName = "new";
    // Round nth makes the nth file operation of a save fail. When nth passes the last operation
    // the fault no longer fires and the loop ends, so every step is tried without the test knowing
    // how many there are.
    for (int nth = 1;; ++nth) {
        const file::InjectedFault fault(nth, file::InjectedFault::Kind::Crash);
        try {
            files.SaveFloorData(*floor);
        } catch (const IoError&) {
        }
        if (!fault.fired())
            break;
        // After each broken save the file must hold the complete old or the complete new text,
        // never a mixture or nothing.
        const std::string now = file::ReadText(path);
        EXPECT_TRUE(now == before || now == FloorData::ToText(*floor)) << nth;
    }
    // The last round ran without a fault, so the new name must be on disk.
    EXPECT_EQ(files.LoadFloorData("f1")->FloorName, "new");
}

TEST(CitadelFileMgr, DefaultExportFollowsTheHome) {
    CitadelFileMgr& files = Files();
    files.CreateFloorData("3", nullptr, "three");
    files.CreateFloorData("1", nullptr, "one");
    HomeData home("h");
    home.AddFloor("3");
    home.AddFloor("1");
    files.ExportHomeDefaultData(home);
    const std::string path = file::Join(files.HomDefaultDir(), "h_default.json");
    const Ref<JToken> exported = JToken::Parse(file::ReadText(path));
    ASSERT_EQ(exported->ToArray().Count(), 2);
    // Floor 3 comes first because the home lists it first, not because of its file name.
    EXPECT_EQ(exported->ToArray().Get(0).ToObject().At("FloorID").ToText(), "3");

    home.AddFloor("missing");
    // The earlier export is removed so that a file found afterwards could only come from the
    // failing one. A floor that cannot be found stops the export before it leaves a partial file.
    file::Remove(path);
    EXPECT_THROW(files.ExportHomeDefaultData(home), IoError);
    EXPECT_FALSE(file::Exists(path));
}
