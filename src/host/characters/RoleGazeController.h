#pragma once

#include "engine/animation/Animator.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/scene/Coroutine.h"
#include "host/characters/RoleGazeConfigData.h"

/// Makes a character look at a gaze spot: the eyes through four blend shapes of the face, the head by a turn of its
/// bone after animation, eased in and out, while the animation's layer-0 state carries the tag "gaze".
class RoleGazeController : public Behaviour {
public:
    std::string modleId;
    Ref<Transform> modelRoot;
    Ref<Transform> eyeGazeSpot;
    READONLY Ref<SkinnedMeshRenderer> faceSkin;
    READONLY Ref<Transform> headBone;
    /// At the head bone, with the controller's own rotation.
    READONLY Ref<Transform> supHeadBoneTrans;
    READONLY Ref<GazeData> nowGazeData;
    bool forceStopHeadGaze = false;
    /// Freezes the eye computation.
    bool stopEyeGaze = false;
    std::string _enterGazeAnimName = "enterGaze";
    std::string _exitGazeAnimName = "exitGaze";
    /// Seconds since the last eye computation.
    float eyeTickTime = 0.0f;
    /// The last eye angles scaled to -1 to 1.
    float eyeAltitude = 0.0f;
    float eyeAzimuth = 0.0f;
    /// The last clamped eye angles, in degrees.
    float eyeHorizontalAngle = 0.0f;
    float eyeverticalAngle = 0.0f;
    /// Seconds between eye computations.
    float eyeCheckTime = 0.25f;
    /// The easing's progress, from 0 (the animated head) to 1 (full gaze).
    READONLY float _slerpFactor = 0.0f;
    READONLY bool _shouldHeadGaze = false;
    /// The smoothed head yaw and pitch, in degrees.
    READONLY float _anglexz = 0.0f;
    READONLY float _angleyz = 0.0f;

    static Ref<RoleGazeController> BindGazeController(const std::string& modelId, const Ref<Transform>& modelRoot,
                                                      const Ref<Transform>& gazespot);
    void InitGazeController(const std::string& modelId, const Ref<Transform>& modelRoot,
                            const Ref<Transform>& gazeSpot);

    /// Made from the default data when there is none.
    PROPERTY Ref<RoleGazeConfigData> gazeConfigData();
    PROPERTY void set_gazeConfigData(const Ref<RoleGazeConfigData>& value);
    /// The posture stays the old record until `ChangeGazeData`.
    void RefreshConfigData(const Ref<RoleGazeConfigData>& data);
    void ChangeGazeData(bool wetherStand);
    void ForceStopHeadGaze();
    void CancelStopForceHeadGaze();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool GazeCondition();
    float HorizontalAngle(Vector3 toSpot) const;
    void EyeStep();
    void HeadStep();
    float Interpolate(float t) const;
    Routine StartGaze();
    Routine StopGaze();
    NATIVE_ONLY void StopRoutine(Ref<Coroutine>& routine);

    float _nowHeadSpeed = 0.0f;
    bool _prevShouldHeadGaze = false;
    Ref<Coroutine> _startGazeCoroutine;
    Ref<Coroutine> _stopGazeCoroutine;
    Ref<AnimationCurve> _curCurve;
    bool _invertInterpolation = false;
    /// The index of each eye shape in the face's mesh, in the order left, right, up, down; empty without a mesh.
    std::vector<int> blendShapeNameIndexMap;
    Ref<Animator> _animator;
    Ref<RoleGazeConfigData> _gazeConfig;
    float _yzoffset = 0.0f;
};
