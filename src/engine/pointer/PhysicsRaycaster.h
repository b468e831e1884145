#pragma once

#include "engine/pointer/EventData.h"
#include "engine/scene/Behaviour.h"

/// Lets pointers hit the colliders that the camera on its object sees.
class PhysicsRaycaster : public Behaviour {
public:
    /// The layers that can be hit, of those in the camera's culling mask.
    int eventMask = -1;

    /// The nearest collider between the clip planes.
    RaycastResult Raycast(Vector2 screenPoint) const;
    /// Asks every enabled raycaster; the camera that draws last wins.
    static RaycastResult RaycastScene(Vector2 screenPoint);

protected:
    void OnEnable() override;
    void OnDisable() override;
};
