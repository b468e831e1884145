#pragma once

#include "engine/math/Easing.h"
#include "engine/tween/Tween.h"
#include "host/render/toon/CartoonLight.h"

namespace Morvane {

/// A toon light whose five rotations switch between authored groups by the camera's yaw relative to the location's
/// yaw, turning to a new group with a short tween.
class CartoonGroupLight : public CartoonLight {
public:
    CartoonGroupLight();

    /// Element g of `rotations1` is slot 0's rotation in group g, and so on to `rotations5` for slot 4.
    Array<Vector3> rotations1;
    Array<Vector3> rotations2;
    Array<Vector3> rotations3;
    Array<Vector3> rotations4;
    Array<Vector3> rotations5;
    /// Degrees: `angles[g]` is where group g's sector of the delta angle begins.
    Array<float> angles;
    Ease easeRotation = Ease::InOutSine;
    /// Seconds.
    float easeDuration = 0.2f;
    /// Kept for scripts: the switch tween does not read it.
    bool ignoreTimeScale = true;
    Array<Ref<Tween>> rotationTweeners;

    /// The current light when it is a group light, else none.
    PROPERTY static Ref<CartoonGroupLight> ins();
    static void UpdateCurGroupLight(bool tween);

    PROPERTY int curIndex() const;
    PROPERTY void set_curIndex(int value);
    PROPERTY Ref<Transform> locationTrans() const;
    PROPERTY void set_locationTrans(const Ref<Transform>& value);
    PROPERTY Ref<Transform> cameraTrans() const;
    PROPERTY void set_cameraTrans(const Ref<Transform>& value);

    void UpdateGroupLight(bool tween, bool force);
    int CalculateCurIndex();
    float GetDeltaAngle();
    float GetLocationAngle();
    float GetCameraAngle();
    /// Into [0, 360); 0 for an angle that is not finite.
    float WrapAngle(float angle);
    /// Each angle into [0, 360] (a positive multiple of 360 stays 360), then sorted.
    void ReValidAngles();
    void SetAngle(int groupIndex, float angle);
    float GetAngle(int groupIndex);
    using CartoonLight::GetRotation;
    using CartoonLight::SetRotation;
    void SetRotation(int groupIndex, int index, Vector3 euler);
    Vector3 GetRotation(int groupIndex, int index);
    Vector3 GetDefaultRotation(int index) override;
    Color GetDefaultColor(int index) override;
    void ChangeCameraTrans(const Ref<Transform>& trans, bool followCamera);
    void FollowCamera();
    void StopRotationTweener(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    Array<Vector3> RotationsOf(int index) const;

    int _curIndex = -1;
    Ref<Transform> _cameraTrans;
};

} // namespace Morvane
