/*
 * Maps home-base records to files and back. Directory getters build on `dataPath`, `RecordPath`
 * turns a record's name into a path inside one of them, and `LoadFile`, `LoadBytes` and `SaveFile`
 * do the reading and writing, while the record types convert their own content. Loading a file
 * that does not exist gives null, whereas unreadable content throws. The `Create` methods build a
 * record, save it and return it. Nothing is cached here, so a load reads the file again.
 */
#include "host/homebase/files/CitadelFileMgr.h"

#include "core/File.h"
#include "core/Format.h"
#include "engine/scene/Application.h"
#include "host/homebase/objects/CitadelConstData.h"

namespace Morvane::Citadel {
namespace {

using OptionalText = std::optional<std::string>;
using Const = CitadelConstData;

// Joined to a record's name to form its file name. The listing methods search for the same endings
// and return names without them, ready for the loaders.
constexpr const char* kSurfaceExtension = ".bytes";
constexpr const char* kTextExtension = ".json";
constexpr const char* kTemplateExtension = ".prefab";

// A local static is built on first use, so the path can be set or read during start-up whatever
// the order of initialisation. While it is absent, the application's own path applies.
std::optional<std::string>& ChosenDataPath() {
    static std::optional<std::string> path;
    return path;
}

std::string FilesDir(std::string_view piece) {
    // Plain joining adds no separator, so the pieces must bring their own slashes.
    return CitadelFileMgr::dataPath() + Const::NetfileDirPath + std::string(piece);
}

/// "*" stands for any run of characters, "?" for one.
bool Matches(std::string_view pattern, std::string_view name) {
    // `star` is the place of the latest "*", and `resume` the place in the name where the text
    // after its run begins.
    size_t p = 0, n = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            // The star first stands for nothing; it grows only when a later character fails to
            // match.
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            // Lets the latest star take one more character and tries the rest of the pattern
            // again. For "*.json" and "a.json.json", the first ".json" fits but leaves text over,
            // so the star grows until it covers "a.json".
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the end may stand for nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

/// The file of a record in a directory. Names come from files and scripts alike, so one that leads out of the
/// directory is refused.
std::string RecordPath(const std::string& directory, const OptionalText& name, std::string_view extension) {
    if (!name)
        throw ArgumentError("a home-base file needs a name");
    // The extension is added before the check, so what is judged is the exact text that gets
    // joined.
    const std::string fileName = *name + std::string(extension);
    if (!file::IsSafeRelativePath(fileName))
        throw ArgumentError(text::Format("the name \"{0}\" leads out of {1}", *name, directory));
    return file::Join(directory, fileName);
}

/// Parse errors name the file; errors of reading it already do.
template <class Load>
auto LoadFile(const std::string& path, Load load) -> decltype(load(std::string())) {
    // Null lets callers tell a missing file from a broken one and word their own error, as
    // `ExportHomeDefaultData` does.
    if (!file::IsFile(path))
        return nullptr;
    const std::string text = file::ReadText(path);
    try {
        return load(text);
    } catch (const IoError&) {
        // Handlers are tried in order, so this one must stay ahead of the general `Error`, which
        // would turn it into a `FormatError`.
        throw;
    } catch (const Error& error) {
        throw FormatError(text::Format("{0}: {1}", path, error.what()));
    }
}

// Does for bytes what `LoadFile` does for text, except that an `IoError` thrown by `load` is
// wrapped too. The return type is that of `load`, so it must be one that `nullptr` converts to.
template <class Load>
auto LoadBytes(const std::string& path, Load load) -> decltype(load(Bytes())) {
    if (!file::IsFile(path))
        return nullptr;
    const Bytes bytes = file::ReadBytes(path);
    try {
        return load(bytes);
    } catch (const Error& error) {
        throw FormatError(text::Format("{0}: {1}", path, error.what()));
    }
}

/// Saves go into directories that exist, so that a build without them fails as it should rather than creating
/// them in its package.
template <class Content>
void SaveFile(const std::string& path, const Content& content) {
    // Taken from the finished path, so a name with a subdirectory needs that subdirectory to exist
    // as well.
    const std::string directory = file::Parent(path);
    if (!file::IsDirectory(directory))
        throw IoError(text::Format("{0}: the directory does not exist", directory));
    file::WriteAtomically(path, content);
}

} // namespace

std::string CitadelFileMgr::dataPath() {
    // Looked up at each call, so a new path applies to the next load or save without further
    // steps.
    const OptionalText& chosen = ChosenDataPath();
    return chosen ? *chosen : Application::dataPath();
}

void CitadelFileMgr::set_dataPath(const std::string& value) {
    // An empty value removes the choice and brings back the application's path.
    ChosenDataPath() = value.empty() ? std::nullopt : OptionalText(value);
}

std::string CitadelFileMgr::CitadelFileDir() const {
    return FilesDir(Const::CitadelFoldHead);
}

std::string CitadelFileMgr::BuildingFileDir() const {
    return FilesDir(Const::BuildingFoldHead);
}

std::string CitadelFileMgr::SurfaceFileDir() const {
    return FilesDir(Const::SurfaceFoldHead);
}

std::string CitadelFileMgr::HomeFileDir() const {
    return FilesDir(Const::HomeFoldHead);
}

std::string CitadelFileMgr::HomDefaultDir() const {
    return FilesDir(Const::HomeDefaultFoldHead);
}

std::string CitadelFileMgr::FloorFileDir() const {
    return FilesDir(Const::FloorFoldHead);
}

std::string CitadelFileMgr::TriggerConfigFileDir() const {
    return FilesDir("/");
}

std::string CitadelFileMgr::SurfaceLinkConfigFileDir() const {
    return FilesDir("/");
}

std::string CitadelFileMgr::TerrainTemplateDir() const {
    // Templates lie under the resource directory rather than the one `FilesDir` gives.
    return dataPath() + Const::NetResDirPath + Const::TerrainFoldHead;
}

List<std::string> CitadelFileMgr::GetAllFileNamesInDir(const std::string& dirPath, bool containsExt,
                                                       const std::string& searchPattern, SearchOption searchOption) {
    const file::Depth depth =
        searchOption == SearchOption::AllDirectories ? file::Depth::Recursive : file::Depth::Shallow;
    List<std::string> names;
    for (const std::string& relative : file::List(dirPath, depth)) {
        // The pattern is tested against the bare name, and the directory is dropped. A recursive
        // listing can therefore contain the same name twice. Matching heeds case, so "*.json"
        // passes over "A.JSON".
        const std::string name = file::Name(relative);
        if (Matches(searchPattern, name))
            names.Add(containsExt ? name : file::Stem(name));
    }
    return names;
}

List<std::string> CitadelFileMgr::GetAllHomeFileNameList() const {
    return GetAllFileNamesInDir(HomeFileDir(), false, "*.json");
}

List<std::string> CitadelFileMgr::GetAllFloorFileNameList() const {
    return GetAllFileNamesInDir(FloorFileDir(), false, "*.json");
}

List<std::string> CitadelFileMgr::GetAllBuildingFileNameList() const {
    return GetAllFileNamesInDir(BuildingFileDir(), false, "*.json");
}

List<std::string> CitadelFileMgr::GetAllSurfaceFileNameList() const {
    return GetAllFileNamesInDir(SurfaceFileDir(), false, "*.bytes");
}

List<std::string> CitadelFileMgr::GetAllTerrianFileNameList() const {
    return GetAllFileNamesInDir(TerrainTemplateDir(), false, std::string("*") + kTemplateExtension);
}

Array<std::string> CitadelFileMgr::GetAllFolder(const std::string& path) const {
    // A missing directory gives an absent array, unlike an existing one without subdirectories,
    // which gives an empty array.
    if (!file::IsDirectory(path))
        return nullptr;
    return Array<std::string>(file::ListDirectories(path));
}

Ref<CitadelData> CitadelFileMgr::CreateCitadelDataFile(const OptionalText& name, CtNode size, Vector2 gridSize,
                                                       const std::string& fileDir) {
    auto surface = New<CitadelData>(name, size, gridSize);
    // Saving comes before the return, so when it fails the caller gets the error and no record.
    // Whether a file of that name already exists is not tested.
    SaveCitadelData(*surface, fileDir);
    return surface;
}

void CitadelFileMgr::SaveCitadelData(CitadelData& citadelData, const std::string& fileDir) {
    // The path is worked out first, so an absent or refused name throws before the surface is
    // converted.
    const std::string path = RecordPath(fileDir, citadelData.name, kSurfaceExtension);
    SaveFile(path, CitadelData::ToBytes(citadelData));
}

Ref<CitadelData> CitadelFileMgr::LoadCitadelData(const OptionalText& name, const std::string& fileDir) {
    // The name is handed to the loader beside the bytes. Capturing by reference is enough, because
    // the lambda runs before this method returns.
    return LoadBytes(RecordPath(fileDir, name, kSurfaceExtension),
                     [&](const Bytes& bytes) { return CitadelData::LoadFrom(bytes, name); });
}

Ref<CitadelData> CitadelFileMgr::LoadSurfaceData(const OptionalText& name) {
    return LoadCitadelData(name, SurfaceFileDir());
}

Ref<LayobjectData> CitadelFileMgr::CreateBulidingFile(const OptionalText& buildingId,
                                                      const OptionalText& displayTemplateId, Vector2 gridSize,
                                                      float width, float height) {
    auto data = New<LayobjectData>(buildingId, displayTemplateId, gridSize, width, height);
    SaveLayobjectData(*data);
    return data;
}

void CitadelFileMgr::SaveLayobjectData(LayobjectData& layobjectData) {
    const std::string path = RecordPath(BuildingFileDir(), layobjectData.layobjectId, kTextExtension);
    SaveFile(path, LayobjectData::ToText(layobjectData));
}

Ref<LayobjectData> CitadelFileMgr::LoadLayobjectData(const OptionalText& objId) {
    // `GenerateHouse` relies on the null for a missing template and turns it into an error that
    // names the placement.
    return LoadFile(RecordPath(BuildingFileDir(), objId, kTextExtension),
                    [&](const std::string& text) { return LayobjectData::LoadFromText(text, objId); });
}

Ref<HomeData> CitadelFileMgr::CreateTownData(const OptionalText& townId) {
    auto home = New<HomeData>(townId);
    SaveHomeData(*home);
    return home;
}

void CitadelFileMgr::SaveHomeData(HomeData& homeData) {
    SaveFile(RecordPath(HomeFileDir(), homeData.HomeId, kTextExtension), HomeData::ToText(homeData));
}

Ref<HomeData> CitadelFileMgr::LoadHomeData(const OptionalText& name) {
    return LoadFile(RecordPath(HomeFileDir(), name, kTextExtension),
                    [&](const std::string& text) { return HomeData::LoadFromText(text, name); });
}

Ref<FloorData> CitadelFileMgr::CreateFloorData(const OptionalText& townId, const Map<int, OptionalText>& surfaceIds,
                                               const OptionalText& floorName) {
    auto floor = New<FloorData>(townId, surfaceIds, floorName);
    SaveFloorData(*floor);
    return floor;
}

void CitadelFileMgr::SaveFloorData(FloorData& floorData) {
    SaveFile(RecordPath(FloorFileDir(), floorData.FloorID, kTextExtension), FloorData::ToText(floorData));
}

Ref<FloorData> CitadelFileMgr::LoadFloorData(const OptionalText& name) {
    // The null for a missing file becomes an error in both `GenerateHomeAgnent` and
    // `ExportHomeDefaultData`.
    return LoadFile(RecordPath(FloorFileDir(), name, kTextExtension),
                    [&](const std::string& text) { return FloorData::LoadFromText(text, name); });
}

void CitadelFileMgr::ExportHomeDefaultData(HomeData& homeData) {
    // The id "h1" gives the file "h1_default.json". An absent id stays absent, so `RecordPath`
    // refuses it instead of writing a file called "_default.json".
    const OptionalText name = homeData.HomeId ? OptionalText(*homeData.HomeId + "_default") : std::nullopt;
    // Worked out before the floors load, so a bad id fails early and the error below can name the
    // target.
    const std::string path = RecordPath(HomDefaultDir(), name, kTextExtension);
    auto floors = New<JArray>();
    // A home without a floor list exports an empty array.
    for (const OptionalText& floorId : homeData.FloorIds ? homeData.FloorIds : List<OptionalText>()) {
        const Ref<FloorData> floor = LoadFloorData(floorId);
        // One missing floor ends the export before `SaveFile` is reached, so no partial file is
        // written.
        if (!floor)
            throw IoError(text::Format("{0}: the floor \"{1}\" has no file", path, floorId.value_or("")));
        auto written = New<JObject>();
        // The export holds the floors' full content in the home's order, not their ids, and reads
        // it from the floor files; unsaved changes to a floor are not in it.
        floor->WriteTo(*written);
        floors->Append(written);
    }
    SaveFile(path, floors->ToJson(JsonFormatting::Indented));
}

Ref<SurfaceTriggerID> CitadelFileMgr::LoadCitadelTriggerConfig() {
    // The file name is fixed here, so it needs no `RecordPath` check. A missing file gives null.
    return LoadFile(file::Join(TriggerConfigFileDir(), "triggerConfig.json"),
                    [](const std::string& text) { return SurfaceTriggerID::LoadFromText(text); });
}

Ref<CitadelTriggerConfig> CitadelFileMgr::LoadLayobjectTriggerConfig() {
    return LoadFile(file::Join(TriggerConfigFileDir(), "layobjectTriggerConfig.json"),
                    [](const std::string& text) { return CitadelTriggerConfig::LoadFromText(text); });
}

Ref<SurfaceLinks> CitadelFileMgr::LoadSurfaceLinks() {
    return LoadFile(file::Join(SurfaceLinkConfigFileDir(), "surfaceLinks.json"),
                    [](const std::string& text) { return SurfaceLinks::LoadFromText(text); });
}

void CitadelFileMgr::SaveSurfaceLinks(SurfaceLinks& surfaceLinks) {
    // Writes the same file that `LoadSurfaceLinks` reads, so the two names must stay equal.
    SaveFile(file::Join(SurfaceLinkConfigFileDir(), "surfaceLinks.json"), SurfaceLinks::ToText(surfaceLinks));
}

} // namespace Morvane::Citadel
