#pragma once

#include "engine/pipeline/CameraRenderer.h"

/// Draws the transparent objects of the layer "WaterFX" (wakes, splashes, foam trails) with their "MainForward" passes
/// into a half-size target that the water shaders read as "_WaterFXMap". The target lives from `Configure` to
/// `FrameCleanup` of one camera.
class WaterFXPass : public RenderPass {
public:
    WaterFXPass();

    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& cmd) override;

private:
    /// What is drawn: the transparent queues of the layer "WaterFX", which draws nothing while no layer has the name.
    RenderQueueRange transparentQueues = RenderQueueRange::transparent();
    int transparentLayerMask = 0;
    int shaderTagId = 0;
    Color mClearColor{0.0f, 0.0f, 0.0f, 0.0f};
    int waterFXID = 0;
    std::string sampler = "WaterFXPass";
};

/// Offers the water-FX pass to the cameras whose `RenderFeatureSetting` has `waterFXMapEnabled`.
class WaterFXRendererFeature : public RendererFeature {
public:
    WaterFXRendererFeature() = default;

    Ref<WaterFXPass> pass;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;
};
