/*
 * Builds the live state of a floor from its record and later collects that state back into the
 * record. `GenerateHouse` loads the surfaces, then turns placements into objects listed in
 * `HouseObjects`; `GenerateHouseData` goes the other way and needs the surfaces to exist. Both
 * work on the record in memory, and nothing here saves it to a file. `isDirty` decides whether the
 * placements are rebuilt.
 */
#include "host/homebase/agents/FloorAgent.h"

#include "core/Format.h"
#include "engine/scene/Diagnostics.h"
#include "host/homebase/files/CitadelFileMgr.h"
#include "host/homebase/objects/CitadelLayobjectMgr.h"

namespace Morvane::Citadel {
namespace {

using Surfaces = Map<int, Ref<CitadelData>>;

// Tells an absent map from an empty one: a floor generated without surface ids passes.
const Surfaces& RequireSurfaces(const Surfaces& surfaces) {
    if (!surfaces)
        throw StateError("the floor has no surfaces before it is generated");
    return surfaces;
}

std::string Describe(const PlaceData& place) {
    return text::Format("the placement of \"{0}\"", place.layobjectId.value_or(""));
}

} // namespace

FloorAgent::FloorAgent(const Ref<FloorData>& floorData) {
    m_floorData = floorData;
}

Ref<FloorData> FloorAgent::get_FloorData() const {
    return m_floorData;
}

void FloorAgent::set_FloorData(const Ref<FloorData>& value) {
    m_floorData = value;
}

Ref<CitadelData> FloorAgent::SurfaceData() const {
    return GetSurfaceData(currentSurfaceType);
}

Ref<CitadelData> FloorAgent::GetSurfaceData(int surfaceType) const {
    // Gives null both before the first generation and for a type that has no surface.
    return HouseSurfaceDatas ? HouseSurfaceDatas.GetOr(surfaceType, nullptr) : nullptr;
}

void FloorAgent::RefreshHouseData(const Ref<FloorData>& floorData) {
    m_floorData = floorData;
    // The surfaces and objects stay as they were. Marking the floor changed makes the next
    // `GenerateHouseData` write those objects into the new record.
    isDirty = true;
}

void FloorAgent::RefreshHouseSurfaceData(int surfaceType, CitadelData& citadelData) {
    // Checked first, so a call made too early throws before the record is altered.
    const Surfaces& surfaces = RequireSurfaces(HouseSurfaceDatas);
    m_floorData->RefreshSurfaceId(surfaceType, citadelData.name);
    surfaces.Set(surfaceType, &citadelData);
}

void FloorAgent::Add2House(LayobjectBase& layobject) {
    HouseObjects.Add(&layobject);
    isDirty = true;
}

void FloorAgent::RemoveFromHouse(LayobjectBase& layobject) {
    HouseObjects.Remove(&layobject);
    isDirty = true;
}

void FloorAgent::SetDirty() {
    isDirty = true;
}

void FloorAgent::ResetDirty() {
    isDirty = false;
}

void FloorAgent::ClearHouseObjects() {
    isDirty = false;
    // A copy, so the loop holds even if `HouseObjects` changes while objects give up their cells.
    const std::vector<Ref<LayobjectBase>> objects = HouseObjects.items();
    for (const Ref<LayobjectBase>& layobject : objects) {
        if (layobject)
            layobject->UnOccupy();
    }
    HouseObjects.Clear();
}

void FloorAgent::GenerateHouse() {
    // Old objects give back their cells before the map lets go of the surfaces they stand on.
    ClearHouseObjects();
    if (!HouseSurfaceDatas)
        HouseSurfaceDatas = Surfaces();
    HouseSurfaceDatas.Clear();
    // This reference keeps one record in use to the end, even if `m_floorData` is replaced
    // meanwhile.
    const Ref<FloorData> floor = m_floorData;
    if (!floor->SurfaceIds)
        return;
    CitadelFileMgr& files = CitadelFileMgr::Ins();
    // A surface without a file loads as null and raises no error here; the first placement that
    // needs it does.
    for (const auto& [type, name] : floor->SurfaceIds)
        HouseSurfaceDatas.Set(type, files.LoadSurfaceData(name));

    const std::vector<Ref<PlaceData>> places =
        floor->PlaceDatas ? floor->PlaceDatas.items() : std::vector<Ref<PlaceData>>();
    for (const Ref<PlaceData>& place : places) {
        if (!place)
            throw NullError("a placement of the floor is absent");
        const Ref<LayobjectData> data = files.LoadLayobjectData(place->layobjectId);
        if (!data)
            throw StateError(text::Format("{0}: the object template has no file", Describe(*place)));
        const Ref<LayobjectBase> layobject = CitadelLayobjectMgr::Ins().GetLayobject(*data);
        if (!layobject)
            throw StateError(text::Format("{0}: the object could not be shown", Describe(*place)));
        // The object's own type, not the placement, chooses the surface.
        const Ref<CitadelData> surface = GetSurfaceData(layobject->GetLayobjectType());
        if (!surface)
            throw StateError(text::Format("{0}: the floor has no surface of type {1}", Describe(*place),
                                          layobject->GetLayobjectType()));
        layobject->targetSurfaceData = surface;
        layobject->GenerateByPlaceData(*place);
        // Listed before it occupies, so an object whose `DoOccupy` throws is still reached by
        // `ClearHouseObjects`. This also sets `isDirty`, so a floor loaded with objects counts as
        // changed.
        Add2House(*layobject);
        layobject->DoOccupy();
    }
}

void FloorAgent::GenerateHouseData() {
    const Surfaces& surfaces = RequireSurfaces(HouseSurfaceDatas);
    const Ref<FloorData> floor = m_floorData;
    for (const auto& [type, surface] : surfaces)
        floor->RefreshSurfaceId(type, surface ? surface->name : std::nullopt);
    // Surface names are already written by now; only the placements depend on the flag. The flag
    // is not cleared here, which is left to `ResetDirty` or `ClearHouseObjects`.
    if (!isDirty)
        return;
    List<Ref<PlaceData>> places;
    const std::vector<Ref<LayobjectBase>> objects = HouseObjects.items();
    for (const Ref<LayobjectBase>& layobject : objects) {
        if (!layobject)
            continue;
        const Ref<CitadelData> surface = surfaces.GetOr(layobject->GetLayobjectType(), nullptr);
        // The surface is tried only when the object does not report itself as occupying. Without a
        // surface it then counts as not placed and is left out of the record.
        const bool placed =
            layobject->IsOccuply() || (surface && surface->TryOccupyGridByList(layobject->CalculateOccupyNodes()));
        if (placed) {
            places.Add(layobject->GeneratePlaceData());
        } else {
            Debug::LogWarning("摆件存储失败 未放置在可以放置的区域 " +
                              layobject->get_LayobjectData()->layobjectId.value_or(""));
        }
    }
    floor->SetTownPlaceData(places);
}

} // namespace Morvane::Citadel
