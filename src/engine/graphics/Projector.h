#pragma once

#include "engine/graphics/Material.h"
#include "engine/scene/Behaviour.h"

/// A frustum from its object along z, through which `material` is thrown onto what lies inside. It draws nothing by
/// itself: a render pass draws the receivers again with the material.
class Projector final : public Behaviour {
public:
    Ref<Material> material;
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    /// Vertical, in degrees, when not orthographic.
    float fieldOfView = 60.0f;
    /// Width over height.
    float aspectRatio = 1.0f;
    bool orthographic = false;
    /// Half the height of an orthographic frustum.
    float orthographicSize = 10.0f;
    /// The layers that receive nothing.
    int ignoreLayers = 0;
};
