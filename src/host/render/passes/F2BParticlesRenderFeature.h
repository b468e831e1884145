#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// Draws the "F2BParticlesPass" passes of the transparent queues nearest first.
class F2BParticlesPass final : public RenderPass {
public:
    F2BParticlesPass();
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    FilteringSettings transparentFilterSettings;
    std::vector<int> shaderTagId;
};

/// Adds the front-to-back particles to every camera, after the transparent objects.
class F2BParticlesRenderFeature final : public RendererFeature {
public:
    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<F2BParticlesPass> pass;
};
