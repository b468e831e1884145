#pragma once

#include "host/world/followers/internal/SurfaceTilt.h"
#include "host/world/ocean/NativeOcean.h"

/// Keeps its object on the ocean that was current when it was made: at the surface height, raised by `m_h`, or, in
/// tilt mode, eased to that height and leaning with the waves.
class ObjOnOcean : public Behaviour {
public:
    /// Metres of height gap that are closed at once, and over which the tilt is fully taken.
    static constexpr float threshold = 1.0f;
    static constexpr float thresholdE = 5.0f;

    /// Sets the whole local position, to the surface plus `upForwd` times `m_h`; otherwise only the local height.
    bool m_localZero = true;
    /// Tilt mode.
    bool onqx = false;
    Vector3 upForwd{0.0f, 1.0f, 0.0f};
    /// Metres from the object to each slope probe.
    float m_r = 0.8f;
    /// Metres above the surface.
    float m_h = 0.0f;

    /// Each gets the object's component or adds one, and enables it.
    static void SetRoleFH(SceneObject& go, float h);
    static void SetRoleRadius(SceneObject& go, float r, bool oqx);
    static void AddOnOcean(SceneObject& go, bool localUnZero);
    /// Disables the object's component, if it has one.
    static void CloseOnOcean(SceneObject& go);
    /// Enables the object's component, if it has one, and with `updt` steps it at once.
    static void OpenOnOcean(SceneObject& go, bool updt);

    /// One step; nothing without a live ocean.
    void UpdateOnOcean();

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<NativeOcean> m_ocean;
    Ref<Transform> m_cachedTrans;
    Vector3 temp;
    Vector3 m_pos;
    followers::TiltProbe m_probe;
};
