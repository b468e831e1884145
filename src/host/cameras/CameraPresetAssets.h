#pragma once

#include "engine/scene/DataAsset.h"
#include "host/cameras/CameraConfigData.h"
#include "host/cameras/CameraCurves.h"

/// The presets of one height class of model.
class DriverCameraCurves : public RefCounted {
public:
    /// The class's name, by which it is found.
    std::string height;
    /// Indices into the two preset lists.
    int stacticDefault = 1;
    List<Ref<CameraConfigData>> stacticData;
    Ref<CameraStaticCurve> stacticCurves;
    int movingDefault = 1;
    List<Ref<CameraConfigData>> moveingDatas;
    Ref<CameraStaticCurve> moveCurves;

    /// The least and the greatest `maxDistance` of the presets; both 0 without any.
    void GetStacticMinMaxDistance(Out<float> min, Out<float> max) const;
    void GetMovingMinMaxDistance(Out<float> min, Out<float> max) const;
    /// Does nothing.
    void UpdateCurves();
};

/// The height classes of the hall and of the preparation room.
class DriverCurveDatas : public DataAsset {
public:
    List<Ref<DriverCameraCurves>> hallDriverCameraCurveses;
    List<Ref<DriverCameraCurves>> prepRoomDriverCameraCurveses;

    /// Builds both maps from the lists. A height that comes twice is an error; the maps keep what came before it.
    void RefreshDriverCurves();
    /// 1 for the hall, any other value for the preparation room. Absent before the maps are built.
    Ref<DriverCameraCurves> GetCurveData(int curveType, const std::string& height) const;
    Ref<DriverCameraCurves> GetHallCurveData(const std::string& height) const;
    Ref<DriverCameraCurves> GetPrepRoomCurveData(const std::string& height) const;
    /// New lists that hold the same entries as those of `other`.
    void CloneData(DriverCurveDatas& other);

private:
    Map<std::string, Ref<DriverCameraCurves>> _hallCurveses;
    Map<std::string, Ref<DriverCameraCurves>> _prepRoomCurveses;
};

/// The presets of the team screen, by key.
class EditTeamCameraDatas : public DataAsset {
public:
    List<std::string> configKeys;
    List<Ref<CameraConfigData>> edCameraConfigDatas;

    /// Rebuilds the keys and the map from the presets. A key that comes twice is an error; what came before stays.
    void RefeshCameraDatas();
    Ref<CameraConfigData> GetCameraData(const std::string& key) const;
    /// Copies of the presets of `other`; the keys stay as they are.
    void CloneData(EditTeamCameraDatas& other);

private:
    Map<std::string, Ref<CameraConfigData>> _edCameraConfigMap;
};

/// The presets of the mecha preparation, by key.
class PrepMechaCameraDatas : public DataAsset {
public:
    List<std::string> configKeys;
    List<Ref<CameraConfigData>> mechaCameraConfigDatas;

    /// As `EditTeamCameraDatas::RefeshCameraDatas`.
    void RefershCameraDatas();
    Ref<CameraConfigData> GetCameraData(const std::string& key) const;
    /// Copies of the presets of `other`, and its keys.
    void CloneData(PrepMechaCameraDatas& other);

private:
    Map<std::string, Ref<CameraConfigData>> _mechaConfigDatas;
};

/// The hall camera's settings: resting and moving presets with their curves, and depth of field by distance.
class MoveConfigData : public DataAsset {
public:
    /// The folder in which authoring keeps the asset, and its file.
    static inline std::string SavePath = "Config/Camera/";
    static inline std::string ConfigName = "HallConfig.asset";

    int stacticDefault = 1;
    List<Ref<CameraConfigData>> stacticData;
    Ref<CameraStaticCurve> stacticCurves;
    int movingDefault = 1;
    List<Ref<CameraConfigData>> moveingDatas;
    Ref<CameraStaticCurve> moveCurves;
    int staticDepthDefault = 1;
    List<ImageEffectDepthData> staticDepthDatas;
    Ref<ImageEffectDepthCure> imgEffectDepth;
    int movingDepthDefault = 1;
    List<ImageEffectDepthData> movingDepthDatas;
    Ref<ImageEffectDepthCure> movingEffectDepth;

    /// The default presets; an index outside the list is an error.
    Ref<CameraConfigData> GetStaicDefault() const;
    Ref<CameraConfigData> GetMovingDefault() const;
    /// Always absent: the asset comes with the content, not from a file of its own.
    static Ref<MoveConfigData> LoadConfig();
};
