#pragma once

#include "host/world/land/NativeLand.h"
#include "host/world/ocean/NativeOcean.h"

/// What the two simple followers share: after the frame's updates they put their object on the surface under itself
/// or its parent, plus an offset, and may hold some of its angles.
class SimpleFollower : public Behaviour {
public:
    /// Holds world angles, not local ones.
    bool lockEulerWorld = false;
    bool lockEulerX = false;
    float lockEulerXValue = 0.0f;
    bool lockEulerY = false;
    float lockEulerYValue = 0.0f;
    bool lockEulerZ = false;
    float lockEulerZValue = 0.0f;
    /// Follows the parent that the object had when it was last enabled; its own position when it had none.
    bool userParent = false;
    /// World metres.
    Vector3 offsetPosition;

protected:
    SimpleFollower() = default;

    /// The point whose x and z are followed.
    Vector3 Source() const;
    void Place(Vector3 surfacePoint);
    void OnEnable() override;

    Ref<Transform> _cachedTrans;
    Ref<Transform> _cachedParent;
};

/// Keeps its object on the ocean that was current when it was last enabled.
class ObjOnOceanSimple : public SimpleFollower {
protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Ref<NativeOcean> _nativeOcean;
};

/// Keeps its object on the land that was current when it was last enabled.
class ObjOnLandSimple : public SimpleFollower {
protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    Ref<NativeLand> _nativeLand;
};
