#pragma once

#include "host/homebase/objects/LayobjectBase.h"
#include "host/homebase/records/FloorData.h"

namespace Morvane::Citadel {

/// Turns a floor's record into its surfaces and placed objects, and writes them back.
class FloorAgent : public RefCounted {
public:
    explicit FloorAgent(const Ref<FloorData>& floorData);

    /// The placed objects of the floor; the object manager owns them.
    List<Ref<LayobjectBase>> HouseObjects;
    /// Set by every change of `HouseObjects`; only `GenerateHouseData` reads it.
    bool isDirty = false;
    /// The type that `SurfaceData` gives.
    int currentSurfaceType = 1;
    /// The loaded surface of each type. Absent until the first `GenerateHouse`.
    Map<int, Ref<CitadelData>> HouseSurfaceDatas = nullptr;

    PROPERTY Ref<FloorData> get_FloorData() const;
    PROPERTY void set_FloorData(const Ref<FloorData>& value);
    PROPERTY Ref<CitadelData> SurfaceData() const;
    Ref<CitadelData> GetSurfaceData(int surfaceType) const;

    void RefreshHouseData(const Ref<FloorData>& floorData);
    /// Needs the surfaces of a `GenerateHouse`.
    void RefreshHouseSurfaceData(int surfaceType, CitadelData& citadelData);
    /// Neither touches the object's cells.
    void Add2House(LayobjectBase& layobject);
    void RemoveFromHouse(LayobjectBase& layobject);
    void SetDirty();
    void ResetDirty();
    /// Gives back the cells of every object and forgets them; the objects stay shown, with the object manager.
    void ClearHouseObjects();

    /// Loads the surfaces, and puts an object on its cells for each placement. A placement whose template, display,
    /// or surface is missing stops it with an error; those before it stay placed.
    void GenerateHouse();
    /// Writes the surface names, and, when the floor changed, the objects that stand on placeable cells; for each
    /// other a warning is logged. Needs the surfaces of a `GenerateHouse`.
    void GenerateHouseData();

private:
    Ref<FloorData> m_floorData;
};

} // namespace Morvane::Citadel
