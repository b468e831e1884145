#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"
#include "host/world/ocean/NativeOcean.h"

/// Holds its object at sea level and lifts its children to the surface of the current ocean, asked each frame.
class NaiveBuoyancy : public Behaviour {
public:
    /// The last (0, surface height, 0).
    PROPERTY Vector3 Offset() const;

protected:
    void Update() override;

private:
    Vector3 _offset;
};

/// Keeps its first child 0.2 m below the surface of the ocean that was current at its start.
class AnchorToOcean : public Behaviour {
protected:
    void Start() override;
    void Update() override;

private:
    Vector3 m_offset;
    Ref<NativeOcean> m_ocean;
    Vector3 m_pos;
    Ref<Transform> m_child;
};

/// Pitches its object up whenever its child "anchor" would sink lower than `m_minHeight` above the water.
class CameraAnchor : public Behaviour {
public:
    /// Metres above the surface.
    float m_minHeight = 1.0f;

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Transform> m_child;
    Ref<NativeOcean> m_ocean;
    Vector3 m_pos;
    float y = 0.0f;
    Vector3 addV3{1.0f, 0.0f, 0.0f};
};

/// A bridge whose object stands, in local space, on the ocean that was current at its start.
class BridgeOceanAnchor : public BridgeBhvrTemplate<BridgeOceanAnchor> {
protected:
    void Start() override;
    void Update() override;

private:
    Ref<NativeOcean> m_ocean;
    Vector3 m_pos;
};

/// A bridge whose object keeps its world height on the ocean that was current at its start.
class BridgeOceanY : public BridgeBhvrTemplate<BridgeOceanY> {
protected:
    void Start() override;
    void Update() override;

private:
    Ref<NativeOcean> m_ocean;
    Vector3 m_pos;
};
