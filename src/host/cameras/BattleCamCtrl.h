#pragma once

#include "core/Delegate.h"
#include "engine/scene/Behaviour.h"

class Animator;
class Camera;

/// The root of the battle's camera rig, "swing/anchor/shake/Camera". It keeps the anchor above the sea or the land;
/// everything else is a step from which scripts build their camera moves. Angles are in degrees, and every
/// interpolation factor is clamped.
class BattleCamCtrl : public Behaviour {
public:
    /// Kept for scripts; the anchor's own clearance is fixed.
    float m_minHeight = 1.0f;
    Ref<Transform> swing;
    Ref<Transform> anchor;
    /// The "shake" part and the camera below it.
    Ref<Transform> cameraParent;
    Ref<Transform> cameraTrans;
    Ref<Camera> mcamera;
    /// That of the authored camera moves, on `cameraTrans`, and that of the shake, on `cameraParent`.
    Ref<Animator> animator;
    Ref<Animator> shakeAnim;

    /// Adds one when the object has none.
    static Ref<BattleCamCtrl> GetCtrl(SceneObject& go);
    /// Looks for the parts that are still absent.
    void CheckTrans();
    /// 1 keeps the anchor above the present ocean and 3 above the present land; other values change nothing.
    /// Throws `StateError` when there is no such surface.
    void SetFun(int battle_type);

    // Directions and distances, in the horizontal plane unless they come from Euler angles

    Quaternion GetXYZRot(float x, float y, float z) const;
    Vector3 GetXYZRotFwd(float x, float y, float z) const;
    Vector3 GetCamForward() const;
    Vector3 GerCamRight() const;
    /// Turned by a random angle.
    Vector3 GetCamFwdRd(float min, float max) const;
    Vector3 GetCamRightRd(float min, float max) const;
    /// `x` goes along the view and `y` to its right.
    Vector3 GetSwingMoveFoward(float x, float y) const;
    Vector3 GetOnPlaneV3(Vector3 v) const;
    /// The side of `dst` toward which `dir` points.
    Vector3 GetDirV3(Vector3 dir, Vector3 dst) const;
    /// The yaw, from 0 to 360.
    float GetForwardY(Vector3 dir) const;
    /// From the swing.
    float GetXZDistance(Transform& t) const;
    bool TarNearThanRole(Transform& roleTrans, Transform& tarTrans) const;

    // Field of view

    /// The only one that does not clamp.
    void SetFov(float fov);
    void ClampFov(float min, float max);
    /// Shifts the range, and the targets of the two interpolations.
    void SetOffSet(float ost);
    /// Lowers the range's lower end, from the next clamp on.
    void SetXSOffSet(float ost);
    void LerpFovOffset(float toFov, float t);
    void LerpFFovOffset(float ffov, float toFov, float t);

    // Poses of the parts. Angles ease the short way to zero.

    void ZeroSelf();
    void ZeroCamera();
    void LerpSelfLocalPos0(float t);
    void LerpLSelfLocalAg(float t);
    void SetSwingLocalAg(float x, float y);
    void LerpSwingLocalPos(float x, float y, float z, float t);
    /// These two set the world rotation.
    void LerpSwingRot(float x, float y, float z, float speed);
    void ImmeSwingRot(float x, float y, float z);
    void SaveSwingLocalAg();
    void LerpSwingAgToSave(float t);
    void SetCamLocalPos(float x, float y, float z);
    void SetCamLocalAg(float x, float y, float z);
    /// Saves the pose from which the next two, which are the same, lead to zero.
    void SetCamStart();
    void LerpCamStartTo0(float t);
    void LerpCamTo0(float t);

    // Shots in world space. `tofov` and `t3` have no effect.

    /// Stops the shake, and saves the camera's pose, where it is to go and what it is to look at.
    void SaveCamPos(const Ref<Transform>& tarTrans, const Ref<Transform>& aimTrans, float tofov = 0.0f);
    /// Moves by `t` and turns by `t2`: from the saved pose, or from the present one.
    void LerpCamSToTar(float t, float t2, float t3 = 0.0f);
    void LerpCamToTar(float t, float t2, float t3 = 0.0f);
    void SetCamToTarImmue();

    // Animation and parenting

    /// Lets the camera's own animation play relative to a new follower of `trans`, under `paTrans`.
    void InitAnimEnter(Transform& trans, Transform& paTrans);
    /// Both put the camera back under the shake; the second keeps its local pose and its own animation.
    void RecAnimExit();
    void RecParent();
    void ShakeUnScaleTime(bool unScale);
    void SetToTrans(const Ref<Transform>& trans);

    /// One character at a time, for all rigs, turns from its present direction to `endFwd`.
    static void SaveRoleLerpParam(Transform& roleTrans, Vector3 endFwd);
    static void LerpRoleFoward(float t);

    /// Adds or takes off one turn, toward [-180, 180].
    static float ClampAngle(float a);
    static float FLerp(float a, float b, float t);

protected:
    void Update() override;

private:
    void SetClampedFov(float fov);
    void MoveAndAim(Vector3 fromPosition, Vector3 fromForward, float t, float t2);

    Delegate<float(float, float)> getYoffset;

    static constexpr Vector3 zero = Vector3(0.0f, 0.0f, 0.0f);
    /// World up: the normal of the plane that the direction queries work in.
    static constexpr Vector3 upn = Vector3(0.0f, 1.0f, 0.0f);

    /// The range without `Fov_Offset`, and with it.
    float m_fovMin = 40.0f;
    float m_fovMax = 70.0f;
    float Fov_Min = 40.0f;
    float Fov_Max = 70.0f;
    float Fov_Offset = 0.0f;
    float XS_offset = 0.0f;

    Vector3 m_camStPos;
    Vector3 m_camStAg;
    Vector3 m_swAg;
    Vector3 m_camPos;
    Vector3 m_camForw = Vector3::forward;
    Ref<Transform> m_tarTrans;
    Ref<Transform> m_aimTrans;

    static inline Weak<Transform> m_roleTrans;
    static inline Vector3 m_roleStFwd;
    static inline Vector3 m_roleEndFwd;
};
