#pragma once

#include "core/Collections.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "host/cameras/CameraPresetAssets.h"

class Camera;

/// The camera that shows one model outside battle: it eases round the target each frame, takes its field of view,
/// focus offsets and pitch from the preset asset's curves over the camera's distance, and, when asked, turns in steps
/// of 30 degrees of yaw until nothing stands between the model and the camera. Metres, degrees and seconds.
class CameraFollow : public Behaviour {
public:
    /// 1 rests (the static presets and curves), 2 moves (the moving ones), 3 watches from a fixed view.
    enum class SceneType { Resting = 1, Moving = 2, Watch = 3 };

    /// The wanted distance, eased toward `targetDistance`; the nearest that the obstacle search accepts; the one in
    /// use, eased toward the wanted one.
    float maxDistance = 5.0f;
    float minDistance = 3.0f;
    float distance = 0.0f;
    Ref<Transform> target;
    /// The focus's offsets along the camera's right and the target's up.
    float target_offsetx = 0.0f;
    float target_offsety = 1.1f;
    READONLY Vector3 playerTarget;
    /// The rates of the rotation, and of the distance, focus and model turn; the first is also the largest look step.
    float rotationDamping = 5.0f;
    float positonDamping = 5.0f;
    /// Pitch and yaw.
    Vector2 lookEuler;
    Vector2 xLimitMinMax{-2.0f, 40.0f};
    /// The rate of the zoom and of the values that follow the curves.
    float deltaSpeed = 2.0f;
    std::string targetModelId;
    /// Kept for scripts.
    Vector2 mechaEulerLimit{-22.0f, 70.0f};
    Ref<Camera> followCamera;
    /// The zoom's ranges in resting scenes and in the others, from the asset's presets 0 and 2.
    Vector2 staticDistanceMinMax;
    Vector2 movingDistanceMinMax;
    /// Freezes the zoom, the curves, the model's turn and the obstacle search.
    bool isDebug = false;
    int sceneType = 1;

    /// Follows the target in a resting scene, from the asset's default resting preset, placed at once.
    void BindTarget(Transform& target, const Ref<MoveConfigData>& moveConfig, float posDamp, float rotDamp);
    /// Applies a preset for a scene type, eased or at once, with or without the obstacle search.
    void RecoverCamera(const Ref<MoveConfigData>& moveConfig, const Ref<CameraConfigData>& cameraConfigData,
                       Transform& target, const std::string& targetModelId, int scenceType, bool doLerp,
                       bool cameraCheck);
    /// Takes the asset's default resting or moving preset; the yaw and the scene type stay.
    void RefreshConfigData(const Ref<MoveConfigData>& moveConfig, bool staticdata);
    /// Look input: `delta.x` turns the yaw and `delta.y` the pitch, at most `rotationDamping` degrees in all.
    void RefreshCameraLook(Vector2 delta);
    /// Zoom input, within the scene's range.
    void UpdateDistanceDelta(float delta, float dspeed);
    /// The steepest pitch, from the farthest distance.
    void SetupLookDownView();
    /// A preset of the view as it is.
    Ref<CameraConfigData> GetCameraConfig() const;
    /// What one ray from the focus toward the camera meets on the layer of that index, at most 5 hits.
    int CheckCameraForward(Out<Array<RaycastHit>> hits, int raycastLayer);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float CheckCameraReycast(float angley, float nowMaxDistance, bool isLimitMinDistance, Out<Quaternion> wantRotation);
    const Array<RaycastHit>& Hits();
    Vector3 FocusOf(Vector3 right) const;
    void RebuildZoomRanges();
    void TurnModel(float step);
    float ClampPitch(float pitch) const;

    Ref<MoveConfigData> _moveConfigData;
    float targetDistance = 0.0f;
    bool isCameraCheck = false;
    Vector3 dampViectiy;
    Vector3 _targetPosition;
    Quaternion _targetRotation;
    Ref<CameraStaticCurve> updateCurve;
    Array<RaycastHit> _rayCastHits = nullptr;
    std::vector<std::string> _raycastLayerName{"Default"};
    int _raycastLayer = 0;
    float _raycastDistance = 33.0f;
};
