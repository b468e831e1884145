/*
 * Renders the depth of transparent objects into a temporary texture of its own. Setup derives the
 * texture's description and keeps the id as pending, Configure allocates and binds the texture
 * under that id, Execute draws the tagged renderers, and FrameCleanup releases it. Setup has to
 * come before Configure, which AddRenderPasses ensures by calling it ahead of queuing the pass.
 */
#include "host/render/passes/TransparentDepthRendererFeature.h"

#include "core/Error.h"
#include "host/render/features/RenderFeatureSetting.h"
#include "host/render/passes/ParticleEffect.h"
#include "host/render/passes/internal/TaggedDraw.h"

TransparentDepthPass::TransparentDepthPass(RenderPassEvent event, RenderQueueRange queueRange, int layerMask) {
    renderPassEvent = event;
    profilingName = "TransparentDepth Prepass";
    // The mask sits in the object-layer slot and all rendering layers stay on, unlike
    // ParticleEffectPass, which puts its mask in the last slot.
    m_FilteringSettings = {queueRange, layerMask, 0xffffffffu};
    m_ShaderTagId = {Shader::PropertyToID("TransparentDepth")};
}

void TransparentDepthPass::Setup(const RenderTextureDescriptor& baseDescriptor, int targetID,
                                 Downsampling downsampling) {
    descriptor = baseDescriptor;
    descriptor.colorFormat = RenderTextureFormat::Depth;
    descriptor.depthBufferBits = kDepthBufferBits;
    descriptor.msaaSamples = 1;
    descriptor.bindMS = false;
    const int divisor = DownsamplingDivisor(downsampling);
    descriptor.width = std::max(1, descriptor.width / divisor);
    descriptor.height = std::max(1, descriptor.height / divisor);
    m_pendingID = targetID;
}

void TransparentDepthPass::Configure(CommandBuffer& cmd, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {
    // The id counts as held only from the point of allocation, so cleaning up a pass that was set
    // up but never configured releases nothing.
    m_targetID = m_pendingID;
    cmd.GetTemporaryRT(m_targetID, descriptor, FilterMode::Point);
    ConfigureTarget(m_targetID, m_targetID);
    ConfigureClear(true, true, Color::black);
}

void TransparentDepthPass::Execute(RenderContext& context, RenderingData& renderingData) {
    tagged::Draw(context, renderingData, profilingName, m_ShaderTagId, SortingCriteria::CommonTransparent,
                 m_FilteringSettings);
}

void TransparentDepthPass::FrameCleanup(CommandBuffer& cmd) {
    if (m_targetID != -1) {
        cmd.ReleaseTemporaryRT(m_targetID);
        m_targetID = -1;
    }
}

void TransparentDepthRendererFeature::Create() {
    m_DepthTextureID = Shader::PropertyToID("_TransparentDepthTexture");
    // One step after Event, so passes queued at Event itself run first.
    renderObjectsPass = New<TransparentDepthPass>(tagged::At(Event, 1), QueueRange, LayerMask);
}

void TransparentDepthRendererFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    if (!renderObjectsPass || !RenderFeatureSetting::GetTransparentDepthEnabled(*renderingData.cameraData.camera))
        return;
    renderObjectsPass->Setup(renderingData.cameraData.cameraTargetDescriptor, m_DepthTextureID, Downsampling);
    renderer.EnqueuePass(*renderObjectsPass);
}
