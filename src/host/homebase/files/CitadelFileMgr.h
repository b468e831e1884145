#pragma once

#include "host/homebase/files/SurfaceLinks.h"
#include "host/homebase/files/SurfaceTriggerID.h"
#include "host/homebase/grid/CitadelData.h"
#include "host/homebase/records/FloorData.h"
#include "host/homebase/records/HomeData.h"
#include "host/homebase/templates/LayobjectData.h"
#include "host/scripthost/singleton/Singleton.h"

namespace Morvane::Citadel {

/// Where the home base keeps its files, and how each record is created, saved and loaded. A load gives nothing
/// when the file is missing; a file that does not read is an error that names it. A save replaces the whole file
/// in one step, into a directory that must exist. A name that would lead out of its directory is an error.
/// docs/formats/maps.md describes the files.
class CitadelFileMgr : public Singleton<CitadelFileMgr> {
public:
    enum class SearchOption { TopDirectoryOnly = 0, AllDirectories = 1 };

    /// The folder below which the home base's directories lie: the application data path unless a script set
    /// another. Setting an empty text returns to the application's.
    PROPERTY static std::string dataPath();
    PROPERTY static void set_dataPath(const std::string& value);

    PROPERTY std::string CitadelFileDir() const;
    /// Object templates.
    PROPERTY std::string BuildingFileDir() const;
    /// Surface grids.
    PROPERTY std::string SurfaceFileDir() const;
    PROPERTY std::string HomeFileDir() const;
    /// The default exports of homes.
    PROPERTY std::string HomDefaultDir() const;
    PROPERTY std::string FloorFileDir() const;
    /// The two trigger configurations.
    PROPERTY std::string TriggerConfigFileDir() const;
    PROPERTY std::string SurfaceLinkConfigFileDir() const;
    PROPERTY std::string TerrainTemplateDir() const;

    /// The names of the files that match the pattern (with "*" and "?"), sorted; empty for a missing directory.
    static List<std::string> GetAllFileNamesInDir(const std::string& dirPath, bool containsExt = false,
                                                  const std::string& searchPattern = "*",
                                                  SearchOption searchOption = SearchOption::TopDirectoryOnly);
    List<std::string> GetAllHomeFileNameList() const;
    List<std::string> GetAllFloorFileNameList() const;
    List<std::string> GetAllBuildingFileNameList() const;
    List<std::string> GetAllSurfaceFileNameList() const;
    List<std::string> GetAllTerrianFileNameList() const;
    /// The names of the sub-directories, sorted; none for a missing directory.
    Array<std::string> GetAllFolder(const std::string& path) const;

    Ref<CitadelData> CreateCitadelDataFile(const std::optional<std::string>& name, CtNode size, Vector2 gridSize,
                                           const std::string& fileDir);
    /// Into (fileDir)/(name).bytes.
    void SaveCitadelData(CitadelData& citadelData, const std::string& fileDir);
    Ref<CitadelData> LoadCitadelData(const std::optional<std::string>& name, const std::string& fileDir);
    Ref<CitadelData> LoadSurfaceData(const std::optional<std::string>& name);

    Ref<LayobjectData> CreateBulidingFile(const std::optional<std::string>& buildingId,
                                          const std::optional<std::string>& displayTemplateId, Vector2 gridSize,
                                          float width, float height);
    void SaveLayobjectData(LayobjectData& layobjectData);
    Ref<LayobjectData> LoadLayobjectData(const std::optional<std::string>& objId);

    Ref<HomeData> CreateTownData(const std::optional<std::string>& townId);
    void SaveHomeData(HomeData& homeData);
    Ref<HomeData> LoadHomeData(const std::optional<std::string>& name);

    Ref<FloorData> CreateFloorData(const std::optional<std::string>& townId,
                                   const Map<int, std::optional<std::string>>& surfaceIds,
                                   const std::optional<std::string>& floorName = "");
    void SaveFloorData(FloorData& floorData);
    Ref<FloorData> LoadFloorData(const std::optional<std::string>& name);

    /// Writes the home's floors, in its order, as one indented JSON array. A missing floor is an error, and then
    /// nothing is written.
    void ExportHomeDefaultData(HomeData& homeData);

    Ref<SurfaceTriggerID> LoadCitadelTriggerConfig();
    Ref<CitadelTriggerConfig> LoadLayobjectTriggerConfig();
    Ref<SurfaceLinks> LoadSurfaceLinks();
    void SaveSurfaceLinks(SurfaceLinks& surfaceLinks);
};

} // namespace Morvane::Citadel
