#pragma once

#include "host/world/land/NativeLandDetailInstancer.h"

/// For debugging grass: moves its object along +z, and shows buttons that shift the grass to it and back.
class MoveScript : public Behaviour {
public:
    Ref<NativeLandDetailInstancer> manager;
    /// Metres a second.
    float speed = 10.0f;
    /// Never set, so always 0.
    float offsetX = 0.0f;
    float offsetZ = 0.0f;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void OnGUI();
};
