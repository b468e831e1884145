#pragma once

#include "core/Collections.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Behaviour.h"
#include "host/cameras/CameraConfigData.h"
#include "host/cameras/CameraCurves.h"

class Camera;
class NativeLand;

/// An orbit camera that circles a target under script control: each frame it moves from the view it shows toward the
/// view the scripts want, eased along the distance curves or directly. With the safety check on it turns in steps of
/// 30 degrees of yaw and pulls in where something blocks the view, and goes back out once the view is clear. Metres,
/// degrees and seconds; the camera stands `maxDistance` behind the focus.
class CameraFocus : public Behaviour {
public:
    /// The view shown, and the one wanted.
    Ref<CameraConfigData> displayConfigData = New<CameraConfigData>();
    Ref<CameraConfigData> targetConfigData = New<CameraConfigData>();
    /// Eases along `displayCurve`, which it needs.
    bool isDoLerp = false;
    /// Stops the frame's step.
    bool isDebug = false;
    bool safeyCheck = false;
    Ref<Camera> focusCamera;
    Ref<Transform> target;
    Ref<CameraStaticCurve> displayCurve;
    std::string tempKey;
    /// Eases the rotation and the focus in the direct mode too.
    bool overLerp = false;
    /// The rate of the distance, offsets, focus and field of view; the rate of the rotation, and its largest look step.
    float distanceDamp = 7.0f;
    float rotationDamp = 5.0f;
    /// Degrees added to every field of view set.
    float _fieldOfViewDelta = 0.0f;

    void BindFocus(Transform& target);
    void WetherDoLerp(bool doLerp);
    void WetherOverLerp(bool overLerp);
    void WetherCameraSafeyCheck(bool safeyCheck);
    /// Sets, not adds, the sideways offset of the direct mode.
    void AddOffsetx(float addOffsetx);
    /// Copies the preset into the wanted view, and takes the curves.
    void SetFocusData(const Ref<CameraConfigData>& configData, const Ref<CameraStaticCurve>& cameraCurve);
    void ResetDisplayEuler();
    void ResetForwardEuler(float eulery);
    void UpdateDistance(float targetDistance, float distanceDamp, float rotDamp);
    void UpdateDeltaDistance(float delta, float min, float max, float distanceDamp, float rotDamp);
    /// `delta.x` turns the yaw and `delta.y` the pitch, at most `rotDamp` degrees in all, within the pitch range.
    void UpdateEuler(Vector2 delta, float distanceDamp, float rotDamp);
    void SetupLookDownView();
    void SetTempKey(const std::string& key);
    void SetFieldOfViewDelta(float delta);
    Ref<CameraConfigData> GetCurrentTargetConfigData() const;
    /// Puts the camera on the preset round the target at once; the easing keeps its state.
    void RunTimeShowData(CameraConfigData& cameraConfigData, Transform& target);
    /// A copy of the preset turned to the first yaw, in steps of `increaseEy` degrees, from which the view is clear and
    /// stays clear a step either way; absent when there is none. The step must be positive.
    Ref<CameraConfigData> GetSafeyConfigData(CameraConfigData& targetData, float addOffset, float wantDistance,
                                             int increaseEy);
    /// Whether nothing stands within `wantDistance` from the focus toward the camera at that pitch and yaw.
    bool IsSafeyEulr(Vector3 focusPosition, float checkEx, float checkEy, float wantDistance);

    /// The frame's step.
    void Update() override;

protected:
    void Awake() override;

private:
    /// The distance that is clear, or -1 for less than `minimum`; the rotation tested, and whether anything was met.
    float SafeyCameraReycast(float nowEulerx, float targetEulery, Vector3 focus, float distance, float minimum,
                             Out<Quaternion> rotation, Out<bool> danger);
    struct NATIVE_ONLY Outcome {
        float distance = 0.0f;
        Quaternion rotation;
        bool danger = false;
    };
    NATIVE_ONLY Outcome Safey(float nowEulerx, float targetEulery, Vector3 focus, float distance, float minimum);
    Vector3 TryGetSafeyFocusPostion(const CameraConfigData& preset, float extra, Out<Quaternion> rotation);
    Vector3 FocusOf(float offsetx, float offsety) const;
    bool CurvesValid() const;
    void EasedStep(float dt);
    void DirectStep(float dt);
    void Place(Vector3 focus, Quaternion rotation, float distance);

    Vector3 dampViectiy;
    Quaternion _targetRotation;
    Vector3 _targetPosition;
    bool _isInit = false;
    bool _checkDanger = false;
    float _factDistance = 0.0f;
    float cacheTargetDistance = 0.0f;
    float addOffsetx = 0.0f;
    Array<RaycastHit> _rayCastHits = Physics::CreateHitBuffer(5);
    int _raycastLayer = 0;
    float _raycastDistance = 33.0f;
};

/// Pitches its object up, each frame, until its child "anchor" is at least `m_minHeight` above the land.
class CameraLandAnchor : public Behaviour {
public:
    /// Metres.
    float m_minHeight = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> m_child;
    Ref<NativeLand> m_ocean;
    Vector3 m_pos;
    float y = 0.0f;
    Vector3 addV3{1.0f, 0.0f, 0.0f};
};
