#pragma once

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/RendererPasses.h"

/// Draws the depth of transparent objects, by their "TransparentDepth" passes, into a texture of its own.
class TransparentDepthPass final : public RenderPass {
public:
    static constexpr int kDepthBufferBits = 16;

    TransparentDepthPass(RenderPassEvent event, RenderQueueRange queueRange, int layerMask);

    NATIVE_ONLY RenderTextureDescriptor descriptor;

    /// The camera's description made a 16-bit depth texture, divided as the downsampling says.
    void Setup(const RenderTextureDescriptor& baseDescriptor, int targetID, Downsampling downsampling);
    void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    void FrameCleanup(CommandBuffer& cmd) override;

private:
    /// -1 while no texture is held.
    int m_targetID = -1;
    int m_pendingID = -1;
    FilteringSettings m_FilteringSettings;
    std::vector<int> m_ShaderTagId;
};

/// Renders "_TransparentDepthTexture" before the prepasses, on the cameras whose switch allows it.
class TransparentDepthRendererFeature final : public RendererFeature {
public:
    RenderPassEvent Event = RenderPassEvent::BeforeRenderingPrePasses;
    RenderQueueRange QueueRange = RenderQueueRange::transparent();
    /// Of the objects' layers.
    int LayerMask = -1;
    ::Downsampling Downsampling = ::Downsampling::None;
    READONLY int m_DepthTextureID = -1;

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<TransparentDepthPass> renderObjectsPass;
};
