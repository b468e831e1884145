#pragma once

#include "host/world/followers/internal/SurfaceTilt.h"
#include "host/world/land/NativeLand.h"

/// Keeps its object on the land, `m_h` above it, eased to its height and leaning with its slope. It waits for a land
/// to exist, and stands still while the engine's time scale is 0.
class ObjOnLand : public Behaviour {
public:
    static constexpr float threshold = 1.0f;
    static constexpr float thresholdE = 5.0f;

    /// Carried for the scripts; the land step does not read it.
    bool m_localZero = true;
    /// Metres from the object to each slope probe.
    float m_r = 0.8f;
    /// Metres above the terrain.
    float m_h = 0.0f;

    /// Each gets the object's component or adds one, and enables it.
    static void SetRoleFH(SceneObject& go, float h);
    static void SetRoleRadius(SceneObject& go, float r);
    static void AddOnOcean(SceneObject& go, bool localUnZero);
    static void CloseOnOcean(SceneObject& go);
    /// With `updt`, steps at once.
    static void OpenOnOcean(SceneObject& go, bool updt);
    /// Shows or hides the land's decorations, when there is a land.
    static void SetItemActive(bool atv);

    void UpdateOnLand();

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<NativeLand> m_land;
    Ref<Transform> m_cachedTrans;
    Vector3 m_pos;
    followers::TiltProbe m_probe;
};

/// The place of a cloud follower, which does nothing.
class ObjOnCloud : public Behaviour {
public:
    bool m_localZero = true;

    static void AddOnOcean(SceneObject& go, bool localUnZero);
    static void CloseOnOcean(SceneObject& go);
    static void OpenOnOcean(SceneObject& go, bool updt);
};

/// Eases its first child to the land's height and leans that child's first child with the slope, on the land that was
/// current at its start.
class AnchorToLand : public Behaviour {
public:
    /// Metres of height gap that are closed at once; the tilt blends by the same share.
    float threshold = 1.0f;
    float m_r = 0.8f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Ref<NativeLand> m_land;
    Vector3 m_pos;
    Ref<Transform> m_child;
    Ref<Transform> m_childChild;
    followers::TiltProbe m_probe;
};
