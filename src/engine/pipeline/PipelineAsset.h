#pragma once

#include "engine/scene/Object.h"

/// The pipeline's settings. Cameras take its choices unless their `CameraPipelineData` overrides them.
class PipelineAsset final : public Object {
public:
    /// Whether cameras give shaders "_CameraDepthTexture" and "_CameraOpaqueTexture".
    bool requiresDepthTexture = false;
    bool requiresColorTexture = false;
};
