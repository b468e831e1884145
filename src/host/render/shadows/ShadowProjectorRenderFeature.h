#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// Draws the opaque receivers again with the projector's material, after the transparent objects, while the projector
/// is active. What casts or hides is no receiver.
class ShadowProjectorPass final : public RenderPass {
public:
    ShadowProjectorPass();

    /// Nothing overridden.
    NATIVE_ONLY RenderStateBlock renderStateBlock;
    READONLY int renderQueueLowerBound = RenderQueueRange::opaque().lowerBound;
    READONLY int renderQueueUpperBound = RenderQueueRange::opaque().upperBound;
    /// The index of the layer "ShadowReciver" where the project has one, used as a mask of rendering layers; every
    /// rendering layer otherwise.
    READONLY uint32_t renderingLayerMask = 0xffffffffu;

    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    std::vector<int> shaderTagId;
};

/// Adds the receivers of the projector shadows to every camera.
class ShadowProjectorRenderFeature final : public RendererFeature {
public:
    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<ShadowProjectorPass> pass;
};
