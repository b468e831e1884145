/*
 * Holds the camera presets as authored lists and finds them by key, by height class or by default
 * index. The refresh methods build the lookup maps from the lists, and the lookups read those maps
 * alone, so a refresh has to come first and again after a list changes. Keys and heights must be
 * unique within a list, and absent entries are skipped during a refresh.
 */
#include "host/cameras/CameraPresetAssets.h"

#include "core/Format.h"

namespace {

void MinMaxDistance(const List<Ref<CameraConfigData>>& presets, Out<float> min, Out<float> max) {
    float least = 0.0f;
    float most = 0.0f;
    // The first preset present sets both bounds. Starting from 0 instead would make the minimum 0
    // for distances of 4, 2.5 and 7, where 2.5 and 7 are right.
    bool first = true;
    for (const Ref<CameraConfigData>& preset : presets) {
        if (!preset)
            continue;
        least = first ? preset->maxDistance : Mathf::Min(least, preset->maxDistance);
        most = first ? preset->maxDistance : Mathf::Max(most, preset->maxDistance);
        first = false;
    }
    min = least;
    max = most;
}

template <class Record>
void AddUnique(const Map<std::string, Ref<Record>>& map, const std::string& key, const Ref<Record>& record,
               std::string_view what) {
    // TryAdd refuses a key that is already there, so the earlier record stays in the map when this
    // throws.
    if (!map.TryAdd(key, record))
        throw ArgumentError(text::Format("two camera {0} are named \"{1}\"", what, key));
}

void FillHeights(const Map<std::string, Ref<DriverCameraCurves>>& map, const List<Ref<DriverCameraCurves>>& list) {
    map.Clear();
    for (const Ref<DriverCameraCurves>& entry : list)
        if (entry)
            AddUnique(map, entry->height, entry, "height classes");
}

void FillPresets(List<std::string>& keys, const Map<std::string, Ref<CameraConfigData>>& map,
                 const List<Ref<CameraConfigData>>& presets) {
    keys.Clear();
    map.Clear();
    for (const Ref<CameraConfigData>& preset : presets) {
        if (!preset)
            continue;
        // The map comes first: a duplicate throws before its key is listed, so the keys and the
        // map still agree. The keys follow the order of the presets.
        AddUnique(map, preset->key, preset, "presets");
        keys.Add(preset->key);
    }
}

// Each copy is an object of its own, in the same order as the source, unlike the shared entries of
// DriverCurveDatas::CloneData.
List<Ref<CameraConfigData>> Copies(const List<Ref<CameraConfigData>>& presets) {
    List<Ref<CameraConfigData>> copies;
    for (const Ref<CameraConfigData>& preset : presets) {
        const Ref<CameraConfigData> copy = New<CameraConfigData>();
        copy->CloneData(preset);
        copies.Add(copy);
    }
    return copies;
}

Ref<CameraConfigData> DefaultOf(const List<Ref<CameraConfigData>>& presets, int index, std::string_view what) {
    // With three presets the valid indices are 0 to 2. An empty list fails for every index, the
    // usual default of 1 included.
    if (index < 0 || index >= presets.Count())
        throw RangeError(
            text::Format("the default {0} preset {1} lies outside the {2} presets", what, index, presets.Count()));
    return presets[index];
}

} // namespace

void DriverCameraCurves::GetStacticMinMaxDistance(Out<float> min, Out<float> max) const {
    MinMaxDistance(stacticData, min, max);
}

void DriverCameraCurves::GetMovingMinMaxDistance(Out<float> min, Out<float> max) const {
    MinMaxDistance(moveingDatas, min, max);
}

void DriverCameraCurves::UpdateCurves() {}

void DriverCurveDatas::RefreshDriverCurves() {
    // The hall goes first, so a duplicate height there throws before the preparation room's map is
    // touched.
    FillHeights(_hallCurveses, hallDriverCameraCurveses);
    FillHeights(_prepRoomCurveses, prepRoomDriverCameraCurveses);
}

Ref<DriverCameraCurves> DriverCurveDatas::GetCurveData(int curveType, const std::string& height) const {
    return curveType == 1 ? GetHallCurveData(height) : GetPrepRoomCurveData(height);
}

Ref<DriverCameraCurves> DriverCurveDatas::GetHallCurveData(const std::string& height) const {
    return _hallCurveses.GetOr(height, nullptr);
}

Ref<DriverCameraCurves> DriverCurveDatas::GetPrepRoomCurveData(const std::string& height) const {
    return _prepRoomCurveses.GetOr(height, nullptr);
}

// The entries are shared, so a change to one shows in both assets. The maps are not rebuilt, and
// lookups give the former entries until RefreshDriverCurves runs.
void DriverCurveDatas::CloneData(DriverCurveDatas& other) {
    hallDriverCameraCurveses = List<Ref<DriverCameraCurves>>(other.hallDriverCameraCurveses.items());
    prepRoomDriverCameraCurveses = List<Ref<DriverCameraCurves>>(other.prepRoomDriverCameraCurveses.items());
}

void EditTeamCameraDatas::RefeshCameraDatas() {
    FillPresets(configKeys, _edCameraConfigMap, edCameraConfigDatas);
}

Ref<CameraConfigData> EditTeamCameraDatas::GetCameraData(const std::string& key) const {
    return _edCameraConfigMap.GetOr(key, nullptr);
}

// Lookups keep returning the former presets until RefeshCameraDatas rebuilds the keys and the map.
void EditTeamCameraDatas::CloneData(EditTeamCameraDatas& other) {
    edCameraConfigDatas = Copies(other.edCameraConfigDatas);
}

void PrepMechaCameraDatas::RefershCameraDatas() {
    FillPresets(configKeys, _mechaConfigDatas, mechaCameraConfigDatas);
}

Ref<CameraConfigData> PrepMechaCameraDatas::GetCameraData(const std::string& key) const {
    return _mechaConfigDatas.GetOr(key, nullptr);
}

// The keys are copied at once, but GetCameraData finds the new presets only after
// RefershCameraDatas.
void PrepMechaCameraDatas::CloneData(PrepMechaCameraDatas& other) {
    mechaCameraConfigDatas = Copies(other.mechaCameraConfigDatas);
    configKeys = List<std::string>(other.configKeys.items());
}

Ref<CameraConfigData> MoveConfigData::GetStaicDefault() const {
    return DefaultOf(stacticData, stacticDefault, "resting");
}

Ref<CameraConfigData> MoveConfigData::GetMovingDefault() const {
    return DefaultOf(moveingDatas, movingDefault, "moving");
}

Ref<MoveConfigData> MoveConfigData::LoadConfig() {
    return nullptr;
}
