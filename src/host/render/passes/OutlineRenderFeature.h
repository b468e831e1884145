#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// Draws the "OutlinePass" passes of the cartoon shading.
class OutlineRenderPass final : public RenderPass {
public:
    OutlineRenderPass(RenderPassEvent event, RenderQueueRange range, int layerMask);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    FilteringSettings filterSettings;
    std::vector<int> shaderTagId;
};

/// Adds the cartoon outlines to the cameras whose switch allows them.
class OutlineRenderFeature final : public RendererFeature {
public:
    RenderPassEvent Event = RenderPassEvent::AfterRenderingOpaques;
    /// Every queue; otherwise the opaque ones before the transparent objects and the transparent ones from there on.
    bool RendererAll = false;
    /// Of rendering layers.
    int layerMask = -1;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<OutlineRenderPass> pass;
};

/// Draws the "FlutterEyebrowPass" passes of the cartoon shading.
class FlutterEyebrowRenderPass final : public RenderPass {
public:
    FlutterEyebrowRenderPass(RenderPassEvent event, int layerMask);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    FilteringSettings filterSettings;
    std::vector<int> shaderTagId;
};

/// Adds the eyebrows to every camera, one event before `Event`.
class FlutterEyebrowRenderFeature final : public RendererFeature {
public:
    RenderPassEvent Event = RenderPassEvent::AfterRenderingTransparents;
    /// Of rendering layers.
    int layerMask = -1;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<FlutterEyebrowRenderPass> pass;
};
