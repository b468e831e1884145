#pragma once

#include "engine/scene/Behaviour.h"

class Camera;

/// Follows a target with damping: its object stands the current distance behind the eased target position, along the
/// eased rotation. Position, rotation and distance ease each at its own rate, and a rate of 0 or less follows at once.
/// Metres and seconds.
class CameraTargetSync : public Behaviour {
public:
    /// The threshold of the three moving flags.
    static inline float kEpsilon = 0.00001f;

    /// Whose position is followed, and whose rotation unless `targetRotTrans` is there.
    Ref<Transform> targetTrans;
    Ref<Transform> targetRotTrans;
    /// The frame phases then step by unscaled time.
    bool ignoreTimeScale = false;
    float dampingPos = 0.0f;
    float dampingRot = 0.0f;
    float dampingDis = 0.0f;
    /// Fits an orthographic camera's size to the height that a perspective view shows at the distance.
    bool autoFixedOrthographicSize = false;

    static Ref<CameraTargetSync> Get(SceneObject& go);

    PROPERTY Transform& cachedTrans() const;
    PROPERTY Ref<Camera> cam() const;
    PROPERTY void set_cam(const Ref<Camera>& value);
    PROPERTY Vector3 targetPosition() const;
    PROPERTY Quaternion targetRotation() const;
    /// The wanted distance; an update uses at most `maxDistance`.
    PROPERTY float targetDistance() const;
    PROPERTY float curDistance() const;
    PROPERTY float maxDistance() const;
    /// Whether each was still moving at the last update.
    PROPERTY bool isUpdateDampingDis() const;
    PROPERTY bool isUpdateDampingPos() const;
    PROPERTY bool isUpdateDampingRot() const;
    PROPERTY bool isUpdateDamping() const;
    /// Spherical rather than normalised linear interpolation of the rotation.
    PROPERTY bool slerpRot() const;
    PROPERTY void set_slerpRot(bool value);
    /// 0 updates each frame, 1 after the frame's updates, 2 each physics step, any other value only by `DOUpdate`.
    PROPERTY int updateMode() const;
    PROPERTY void set_updateMode(int value);

    /// The setters give the component, so that calls chain. Without a target they change nothing else.
    Ref<CameraTargetSync> SetTargetAndRotTrans(Transform& target, Transform& targetRot, float maxDis);
    Ref<CameraTargetSync> SetTargetTrans(Transform& target, float maxDis);
    Ref<CameraTargetSync> SetTargetDistance(float distance, bool immediatelyToTarget);
    Ref<CameraTargetSync> SetMaxDistance(float distance, bool immediatelyToTarget);
    Ref<CameraTargetSync> SetTargetPosition(Vector3 position, bool immediatelyToTarget);
    Ref<CameraTargetSync> SetTargetRotation(Quaternion rotation, bool immediatelyToTarget);
    Ref<CameraTargetSync> SetTargetPosAndRot(Vector3 position, Quaternion rotation, bool immediatelyToTarget);
    /// Puts the object on the target at once.
    void ImmediatelySetToTarget();
    /// One damped step of `deltaTime` seconds.
    void DOUpdate(float deltaTime);
    void GetTargetPosition(Out<float> x, Out<float> y, Out<float> z) const;
    /// Each in [0, 360).
    void GetTargetEuler(Out<float> x, Out<float> y, Out<float> z) const;
    /// tan(half the field of view) times the distance.
    static float GetFixedOrthographicSize(Camera& camera, float distance);

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;

private:
    using RotationBlend = Quaternion (*)(Quaternion, Quaternion, float);

    Ref<Transform> RotationSource() const;
    float FrameStep() const;
    void FitOrthographicSize();

    Ref<Transform> _cachedTrans;
    Ref<Camera> _cam;
    Vector3 _targetPosition;
    Quaternion _targetRotation;
    float _targetDistance = 0.0f;
    float _curDistance = 0.0f;
    float _maxDistance = 100.0f;
    bool _isUpdateDampingDis = false;
    bool _isUpdateDampingPos = false;
    bool _isUpdateDampingRot = false;
    bool _slerpRot = false;
    int _updateMode = 1;
    RotationBlend lerpRotFunc = &Quaternion::Lerp;
};
