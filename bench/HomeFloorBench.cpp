/*
 * Times two pieces of work on a home's floor against bare versions of them. First a surface, ten
 * templates and a floor of 300 placements are written to scratch files, and GenerateHouse is
 * compared with parsing those files and copying one display per placement. Then the footprint of a
 * dragged object is compared with the same sum done by hand. The files and the held displays have
 * to exist before the first GenerateHouse, and the dragging takes its surface from the agent that
 * built the house.
 */
#include <bson/bson.h>

#include "bench/Bench.h"
#include "core/File.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"
#include "host/homebase/agents/FloorAgent.h"
#include "host/homebase/files/CitadelFileMgr.h"
#include "host/homebase/objects/BuildingLayObject.h"
#include "host/homebase/objects/CitadelConstData.h"
#include "host/homebase/objects/CitadelLayobjectMgr.h"
#include "host/resources/assets/AssetsLoader.h"

using namespace Morvane::Citadel;

namespace {

constexpr int kSide = 100;
constexpr int kPlacements = 300;
constexpr int kTemplates = 10;

// The ids repeat after ten: index 13 gives "10004", the same as index 3.
std::string TemplateId(int index) {
    return std::to_string(10001 + index % kTemplates);
}

/// A 100 x 100 floor with 300 objects of ten templates on it, saved where the file manager looks.
Ref<FloorData> SaveFloor(CitadelFileMgr& files) {
    auto surface = New<CitadelData>("ground", CtNode(kSide, kSide), Vector2(1, 1));
    // The corners are both cells of the floor, 0 and 99. The templates below use the same area id,
    // 3, for their four cells.
    surface->SetAreaIDsByStartAndEnd({0, 0}, {kSide - 1, kSide - 1}, 3);
    files.SaveCitadelData(*surface, files.SurfaceFileDir());
    for (int index = 0; index < kTemplates; ++index) {
        LayobjectData data(TemplateId(index), "chair" + std::to_string(index), Vector2(1, 1), 2, 2);
        for (int x = 0; x < 2; ++x)
            for (int y = 0; y < 2; ++y)
                data.SetAreaID(x, y, 3);
        files.SaveLayobjectData(data);
    }
    auto floor = New<FloorData>("f1", nullptr, "hall");
    floor->RefreshSurfaceId(1, "ground");
    for (int index = 0; index < kPlacements; ++index) {
        auto place = New<PlaceData>();
        place->layobjectId = TemplateId(index);
        // Fifteen columns 6 cells apart and twenty rows 5 apart, so the 2 x 2 objects leave each
        // other's cells free, which the check on held cells needs. Index 17 stands in column 2 of
        // row 1: x 14, y 7, turned by 90 degrees. The last row is at y 97.
        place->nodex = 2 + index % 15 * 6;
        place->nodey = 2 + index / 15 * 5;
        place->eulery = index % 4 * 90;
        floor->PlaceDatas.Add(place);
    }
    files.SaveFloorData(*floor);
    // The caller gets the floor as read back from its file, not the object filled in above.
    return files.LoadFloorData("f1");
}

/// The display templates, held by the asset loader as a loaded bundle would leave them.
std::vector<Ref<SceneObject>> HoldDisplays() {
    // No bundle holds the paths, which the loader reports; the handles then get their templates here.
    std::vector<Ref<SceneObject>> displays;
    for (int index = 0; index < kTemplates; ++index) {
        const std::string id = "chair" + std::to_string(index);
        auto display = New<SceneObject>(id);
        New<SceneObject>("model")->transform().SetParent(&display->transform());
        display->SetActive(false);
        const std::string path =
            std::string(CitadelConstData::NetResHead) + "Citadel/Furnitures/" + id + "/" + id + ".prefab";
        Tessik::AssetsLoader::Load<SceneObject>(path)->asset = display;
        // Kept in template order, so displays[index % kTemplates] belongs to TemplateId(index).
        displays.push_back(display);
    }
    return displays;
}

/// Every element of a document, read once.
size_t Walk(bson_iter_t& iter) {
    // The sum exists so that each value is really read: strings and binaries add their length,
    // other values add 1 unless they convert to 0. It is no count of elements.
    size_t read = 0;
    // A fresh iterator stands before the first element, at the top and after each recursion, so it
    // is advanced before anything is read.
    while (bson_iter_next(&iter)) {
        if (BSON_ITER_HOLDS_DOCUMENT(&iter) || BSON_ITER_HOLDS_ARRAY(&iter)) {
            bson_iter_t child;
            bson_iter_recurse(&iter, &child);
            read += Walk(child);
        } else if (BSON_ITER_HOLDS_UTF8(&iter)) {
            // Without a length from the iterator, the view measures the string up to its first
            // zero byte.
            read += std::string_view(bson_iter_utf8(&iter, nullptr)).size();
        } else if (BSON_ITER_HOLDS_BINARY(&iter)) {
            uint32_t length = 0;
            const uint8_t* data = nullptr;
            bson_iter_binary(&iter, nullptr, &length, &data);
            read += length;
        } else {
            read += static_cast<size_t>(bson_iter_as_int64(&iter) != 0);
        }
    }
    return read;
}

size_t ParseDocument(const bson_t& document) {
    bson_iter_t iter;
    bson_iter_init(&iter, &document);
    return Walk(iter);
}

size_t ParseJsonFile(const std::string& path) {
    const std::string text = file::ReadText(path);
    bson_t document;
    bson_error_t error;
    // The size is passed along, so the text needs no end mark. Text that does not parse counts as
    // 0.
    if (!bson_init_from_json(&document, text.data(), static_cast<ssize_t>(text.size()), &error))
        return 0;
    const size_t read = ParseDocument(document);
    // The document owns its buffer here and the walk reads strings inside it, so it is freed only
    // after the walk.
    bson_destroy(&document);
    return read;
}

size_t ParseBsonFile(const std::string& path) {
    const Bytes bytes = file::ReadBytes(path);
    bson_t document;
    // The document only borrows the bytes, which must outlive the walk, and there is nothing to
    // destroy. Bytes whose length differs from the one in the document's header are turned down
    // and count as 0.
    if (!bson_init_static(&document, bytes.data(), bytes.size()))
        return 0;
    return ParseDocument(document);
}

} // namespace

BENCH(HomeFloor) {
    // The path comes first because the directories, and with them all the files saved and parsed
    // below, are taken from the manager afterwards.
    CitadelFileMgr::set_dataPath(file::Join(bench::ScratchFolder(), "home"));
    CitadelFileMgr& files = CitadelFileMgr::Ins();
    for (const std::string& directory : {files.SurfaceFileDir(), files.FloorFileDir(), files.BuildingFileDir()})
        file::CreateDirectories(directory);
    const Ref<FloorData> floor = SaveFloor(files);
    const std::vector<Ref<SceneObject>> displays = HoldDisplays();
    auto agent = New<FloorAgent>(floor);
    CitadelLayobjectMgr& manager = CitadelLayobjectMgr::Ins();
    const Ref<Transform> copies = &New<SceneObject>("copies")->transform();

    const auto clear = [&] {
        agent->ClearHouseObjects();
        manager.ClearLayObjects();
        // Backwards, so that the indexes still to come hold whether or not a destroyed child
        // leaves the list at once.
        for (int index = copies->childCount() - 1; index >= 0; --index)
            Object::Destroy(&copies->GetChild(index).gameObject());
        // Run after the Destroy calls, as the count of copies below needs the old ones gone.
        frame::Run(0.0);
    };
    bench::Compare(
        "GenerateHouse with 300 placements from their files", 2.0, [&] { agent->GenerateHouse(); },
        [&] {
            // The names must match what SaveFloor wrote: a file that does not parse adds 0 and
            // would make this side too cheap.
            size_t read = ParseBsonFile(file::Join(files.SurfaceFileDir(), "ground.bytes"));
            read += ParseJsonFile(file::Join(files.FloorFileDir(), "f1.json"));
            // Templates are parsed again for each placement, so each of the ten files is read 30
            // times a run.
            for (int index = 0; index < kPlacements; ++index) {
                read += ParseJsonFile(file::Join(files.BuildingFileDir(), TemplateId(index) + ".json"));
                Object::Instantiate(*displays[index % kTemplates], copies);
            }
            bench::Keep(read);
        },
        15, clear);
    // Both sides are built once more from an empty state, so that the checks count exactly one
    // run.
    clear();
    agent->GenerateHouse();
    for (int index = 0; index < kPlacements; ++index)
        Object::Instantiate(*displays[index % kTemplates], copies);
    bench::Check(agent->HouseObjects.Count() == kPlacements, "every placement has its object");
    int occupied = 0;
    for (const Ref<LayobjectBase>& object : agent->HouseObjects)
        occupied += object->IsOccuply() ? 1 : 0;
    bench::Check(occupied == kPlacements, "every object holds its cells");
    bench::Check(copies->childCount() == kPlacements, "the floor made as many copies");
    agent->GenerateHouseData();
    bench::Check(FloorData::ToText(*agent->get_FloorData()) == FloorData::ToText(*floor), "the floor is written back");

    // Dragging: the footprint of a 4 x 4 object recomputed each frame as it moves over the floor.
    const Ref<CitadelData> surface = agent->SurfaceData();
    auto dragged = New<LayobjectData>("10099", "chair0", Vector2(1, 1), 4, 4);
    // The 4 x 4 template is never saved to a file; it borrows the display of the first chair.
    // Surface and rotation are set once, before the frames, and the bare side uses the same 90
    // degrees.
    auto object = New<BuildingLayObject>(0, *Cast<SceneObject>(Object::Instantiate(*displays[0])), dragged);
    object->targetSurfaceData = surface;
    object->UpdateRotation(Quaternion::Euler(0, 90, 0));
    const Vector3 start{10.5f, 0.0f, 10.5f};
    constexpr int kFrames = 2000;
    std::vector<CtNode> bare;
    // 16 is the most a 4 x 4 footprint can hold, and clear() keeps the room, so the bare side does
    // not allocate while it runs.
    bare.reserve(16);
    const Vector3 startDelta = dragged->StartDetla();
    // Both totals grow over all runs, so their comparison at the end also relies on both sides
    // running equally often.
    size_t cells = 0;
    size_t bareCells = 0;
    bench::Compare(
        "dragging a 4 x 4 object: its footprint each frame on a 100 x 100 floor", 2.0,
        [&] {
            for (int step = 0; step < kFrames; ++step) {
                // x goes from 10.5 to 89.5 and z from 10.5 to 79.5; step 100 is at x 30.5, z 40.5.
                // The pairs repeat after 560 steps.
                object->UpdateWorldPostion(start +
                                           Vector3(static_cast<float>(step % 80), 0, static_cast<float>(step % 70)));
                cells += static_cast<size_t>(object->CalculateOccupyNodes().Count());
            }
        },
        [&] {
            const Quaternion rotation = Quaternion::Euler(0, 90, 0);
            for (int step = 0; step < kFrames; ++step) {
                const Vector3 position =
                    start + Vector3(static_cast<float>(step % 80), 0, static_cast<float>(step % 70));
                bare.clear();
                for (int i = 0; i < 4; ++i) {
                    for (int j = 0; j < 4; ++j) {
                        // The middle of cell (i, j), measured from the object's position before it
                        // is turned.
                        const Vector3 local{0.5f + (static_cast<float>(i) + startDelta.x), 0.0f,
                                            0.5f + (static_cast<float>(j) + startDelta.z)};
                        const Vector3 world = position + rotation * local;
                        const CtNode node = surface->GetGridByWorldPosition(world);
                        // Points off the floor are dropped, and two points that fall in one cell
                        // count once.
                        if (surface->IsVaildNode(node) && std::find(bare.begin(), bare.end(), node) == bare.end()) {
                            // The area is looked up by the unturned i and j; the value itself is
                            // not compared.
                            bench::Keep(dragged->GetAreaID(i, j));
                            bare.push_back(node);
                        }
                    }
                }
                bareCells += bare.size();
            }
        });
    bench::Check(cells == bareCells, "both find the same cells");
    // The object still stands where step 1999 left it, at x 89.5, z 49.5.
    bench::Report("allocations of a footprint while dragging",
                  static_cast<double>(bench::Allocations([&] { object->CalculateOccupyNodes(); })), 0.0,
                  " allocations");
}
