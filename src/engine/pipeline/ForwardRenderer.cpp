#include "engine/pipeline/ForwardRenderer.h"

#include "engine/graphics/RenderSettings.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"

void ForwardRendererData::set_opaqueLayerMask(int value) {
    SetDirty();
    m_OpaqueLayerMask = value;
}

void ForwardRendererData::set_transparentLayerMask(int value) {
    SetDirty();
    m_TransparentLayerMask = value;
}

void ForwardRendererData::set_shadowTransparentReceive(bool value) {
    SetDirty();
    m_ShadowTransparentReceive = value;
}

void ForwardRendererData::set_resolveMSAAPass(RenderPassEvent value) {
    SetDirty();
    m_ResolveMSAAPass = value;
}

void ForwardRendererData::set_resolveMSAAPassDelta(int value) {
    SetDirty();
    m_ResolveMSAAPassDelta = value;
}

Ref<CameraRenderer> ForwardRendererData::Create() {
    return New<ForwardRenderer>(*this);
}

namespace {

Ref<Material> MaterialOf(const char* shader) {
    const Ref<Shader> found = Shader::Find(shader);
    return found ? New<Material>(*found) : nullptr;
}

RenderPassEvent At(int event) {
    return static_cast<RenderPassEvent>(event);
}

} // namespace

ForwardRenderer::ForwardRenderer(const ForwardRendererData& data) {
    m_BlitMaterial = MaterialOf("Morvane/Blit");
    m_CopyDepthMaterial = MaterialOf("Morvane/CopyDepth");
    m_SamplingMaterial = MaterialOf("Morvane/Blit");
    m_shadowTransparentReceive = data.shadowTransparentReceive();

    m_MainLightShadowCasterPass = New<MainLightShadowCasterPass>(At(50));
    m_AdditionalLightsShadowCasterPass = New<AdditionalLightsShadowCasterPass>(At(50));
    m_DepthPrepass = New<DepthOnlyPass>(At(150), RenderQueueRange::opaque(), data.opaqueLayerMask());
    m_RenderOpaqueForwardPass =
        New<DrawObjectsPass>("Render Opaques", true, At(250), RenderQueueRange::opaque(), data.opaqueLayerMask());
    m_CopyDepthPass = New<CopyDepthPass>(At(400), m_CopyDepthMaterial);
    m_DrawSkyboxPass = New<DrawSkyboxPass>(At(350));
    m_CopyColorPass = New<CopyColorPass>(At(400), m_SamplingMaterial);
    m_ResolvePass = New<ResolveAAPass>(At(static_cast<int>(data.resolveMSAAPass()) + data.resolveMSAAPassDelta()));
    m_ResolveTargetPass = New<ResolveTargetPass>(resolveTargetPassEvent);
    m_TransparentSettingsPass = New<TransparentSettingsPass>(At(450), data.shadowTransparentReceive());
    m_RenderTransparentForwardPass = New<DrawObjectsPass>("Render Transparents", false, At(450),
                                                          RenderQueueRange::transparent(), data.transparentLayerMask());
    m_OnRenderObjectCallbackPass = New<InvokeOnRenderObjectCallbackPass>(At(550));
    m_PostProcessPass = New<PostProcessPass>(At(550), m_BlitMaterial);
    m_CapturePass = New<CapturePass>(At(1000));
    m_FinalBlitPass = New<FinalBlitPass>(At(1001), m_BlitMaterial);

    m_CameraColorAttachment = New<RenderTargetHandle>("_CameraColorTexture", false);
    m_CameraDepthAttachment = New<RenderTargetHandle>("_CameraDepthAttachment", false);
    m_DepthTexture = New<RenderTargetHandle>("_CameraDepthTexture", true);
    m_OpaqueColor = New<RenderTargetHandle>("_CameraOpaqueTexture", true);
    m_ActiveCameraColorAttachment = RenderTargetHandle::CameraTarget();
    m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
}

void ForwardRenderer::CreateCameraRenderTarget(RenderContext& context, const RenderTextureDescriptor& descriptor) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Create Camera Texture");
    const bool colorIsCamera = m_ActiveCameraColorAttachment->id == -1;
    const bool depthIsCamera = m_ActiveCameraDepthAttachment->id == -1;
    if (!colorIsCamera) {
        RenderTextureDescriptor color = descriptor;
        color.useMipMap = false;
        color.autoGenerateMips = false;
        color.depthBufferBits = depthIsCamera ? 32 : 0;
        m_ActiveCameraColorAttachment->GetTemporary(*cmd, color, FilterMode::Bilinear);
    }
    if (!depthIsCamera) {
        RenderTextureDescriptor depth = descriptor;
        depth.useMipMap = false;
        depth.autoGenerateMips = false;
        depth.colorFormat = RenderTextureFormat::Depth;
        depth.depthBufferBits = 32;
        m_ActiveCameraDepthAttachment->GetTemporary(*cmd, depth, FilterMode::Point);
    }
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

RenderTargetId ForwardRenderer::cameraColorTarget() const {
    return m_ResolvePass->retargeted() ? m_ActiveCameraColorAttachment->GetShaderResource() : m_colorTarget;
}

RenderTargetId ForwardRenderer::cameraDepthTarget() const {
    if (!m_ResolvePass->retargeted())
        return m_depthTarget;
    // A colour texture without a depth attachment keeps its depth in itself, resolved with it.
    return m_ActiveCameraDepthAttachment->id == -1 ? m_depthTarget : m_ActiveCameraDepthAttachment->GetShaderResource();
}

void ForwardRenderer::Setup(RenderContext& context, RenderingData& renderingData) {
    m_ResolvePass->ResetRetarget();
    CameraRenderData& cameraData = renderingData.cameraData;
    Camera& camera = *cameraData.camera;
    const Ref<PipelineAsset> asset = RenderPipeline::asset();
    // A camera that renders into a texture takes the pipeline's sample count.
    if (testTargetTextureNormal && camera.targetTexture && asset && camera.allowMSAA)
        cameraData.cameraTargetDescriptor.msaaSamples = std::max(1, asset->msaaSampleCount);

    const bool overlay = cameraData.renderType == CameraRenderType::Overlay;
    if (camera.targetTexture && camera.targetTexture->descriptor().isDepthOnly()) {
        m_colorTarget = {};
        m_depthTarget = {};
        AddFeaturePasses(renderingData);
        EnqueuePass(*m_RenderOpaqueForwardPass);
        EnqueuePass(*m_DrawSkyboxPass);
        EnqueuePass(*m_RenderTransparentForwardPass);
        return;
    }

    const RenderTextureDescriptor& descriptor = cameraData.cameraTargetDescriptor;
    const bool msaa = descriptor.msaaSamples > 1;
    const bool requiresDepthTexture = cameraData.requiresDepthTexture;
    // Without a depth resolve, a multisampled camera draws its depth texture in a prepass.
    const bool depthPrepass = requiresDepthTexture && msaa;
    const bool isPreview = camera.cameraType == CameraType::Preview;
    // Capture actions read the camera's colour, so it is a texture of its own.
    const Ref<CameraPipelineData> settings = camera.gameObject().GetComponent<CameraPipelineData>();
    const bool captures = settings && settings->captureActions;
    bool intermediateColor = !isPreview && (msaa || captures || cameraData.requiresOpaqueTexture ||
                                            requiresDepthTexture || cameraData.postProcessing || cameraData.isHdr ||
                                            !cameraData.resolveFinalTarget || camera.rect != Rect(0, 0, 1, 1) ||
                                            HasActiveFeature());
    // A multisampled colour with a depth prepass needs a depth attachment of its own to write the depth texture into.
    bool intermediateDepth = (requiresDepthTexture && !depthPrepass) || (depthPrepass && intermediateColor);
    if (intermediateDepth)
        intermediateColor = true;

    if (overlay) {
        m_ActiveCameraColorAttachment = m_CameraColorAttachment;
        m_ActiveCameraDepthAttachment = m_CameraDepthAttachment;
        m_colorTarget =
            m_ActiveCameraColorAttachment->id == -1 ? RenderTargetId() : m_CameraColorAttachment->GetShaderResource();
        // Without a depth attachment of its own, the base camera kept its depth in its colour texture.
        const bool depthAllocated =
            m_CameraDepthAttachment->hasMsaa() || context.GetTemporary(m_CameraDepthAttachment->id);
        if (!depthAllocated)
            m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
        m_depthTarget = depthAllocated ? m_CameraDepthAttachment->GetShaderResource() : RenderTargetId();
    } else {
        m_ActiveCameraColorAttachment =
            intermediateColor ? m_CameraColorAttachment : RenderTargetHandle::CameraTarget();
        m_ActiveCameraDepthAttachment =
            intermediateDepth ? m_CameraDepthAttachment : RenderTargetHandle::CameraTarget();
        if (intermediateColor || intermediateDepth)
            CreateCameraRenderTarget(context, descriptor);
        m_colorTarget = m_ActiveCameraColorAttachment->Identifier();
        m_depthTarget = m_ActiveCameraDepthAttachment->Identifier();
    }
    if (overlay && m_ActiveCameraColorAttachment->id != -1 && !context.GetTemporary(m_CameraColorAttachment->id) &&
        !m_CameraColorAttachment->hasMsaa()) {
        // The base camera drew straight into its target: so does the overlay.
        m_ActiveCameraColorAttachment = RenderTargetHandle::CameraTarget();
        m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
        m_colorTarget = {};
        m_depthTarget = {};
    }

    // Clear the camera's images as its flags ask.
    context.SetRenderTarget(m_colorTarget, m_depthTarget);
    if (!overlay) {
        const bool color =
            camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
        context.Clear(camera.clearFlags != CameraClearFlags::Nothing, color, camera.backgroundColor, 1.0f);
    } else if (cameraData.clearDepth) {
        context.Clear(true, false, Color::clear, 1.0f);
    }

    const bool colorIsCamera = m_ActiveCameraColorAttachment->id == -1;
    const Ref<RenderTargetHandle> depthTarget = colorIsCamera || !m_ActiveCameraColorAttachment->hasMsaa()
                                                    ? m_DepthTexture
                                                    : RenderTargetHandle::CameraTarget();

    AddFeaturePasses(renderingData);

    if (!overlay && m_MainLightShadowCasterPass->Setup(renderingData))
        EnqueuePass(*m_MainLightShadowCasterPass);
    if (!overlay && m_AdditionalLightsShadowCasterPass->Setup(renderingData))
        EnqueuePass(*m_AdditionalLightsShadowCasterPass);
    if (depthPrepass && !overlay) {
        m_DepthPrepass->Setup(descriptor, m_ActiveCameraDepthAttachment, depthTarget);
        EnqueuePass(*m_DepthPrepass);
    }
    EnqueuePass(*m_RenderOpaqueForwardPass);
    const bool skybox = camera.clearFlags == CameraClearFlags::Skybox && (camera.skybox || RenderSettings::skybox);
    if (skybox && !overlay)
        EnqueuePass(*m_DrawSkyboxPass);
    if (requiresDepthTexture && !depthPrepass && m_ActiveCameraDepthAttachment->id != -1) {
        m_CopyDepthPass->Setup(m_ActiveCameraDepthAttachment, depthTarget);
        EnqueuePass(*m_CopyDepthPass);
    }
    if (!overlay && msaa && !colorIsCamera) {
        m_ResolvePass->Setup(m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment);
        EnqueuePass(*m_ResolvePass);
    }
    if (overlay && testForceResolveTargetOnOverlay && msaa && !colorIsCamera) {
        m_ResolveTargetPass->Setup(m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment);
        EnqueuePass(*m_ResolveTargetPass);
    }
    if (cameraData.requiresOpaqueTexture && !colorIsCamera) {
        m_CopyColorPass->Setup(m_ActiveCameraColorAttachment, m_OpaqueColor, Downsampling::None);
        EnqueuePass(*m_CopyColorPass);
    }
    if (!m_shadowTransparentReceive)
        EnqueuePass(*m_TransparentSettingsPass);
    EnqueuePass(*m_RenderTransparentForwardPass);
    EnqueuePass(*m_OnRenderObjectCallbackPass);
    if (m_CapturePass->Setup(renderingData, m_ActiveCameraColorAttachment))
        EnqueuePass(*m_CapturePass);

    if (cameraData.resolveFinalTarget && !colorIsCamera) {
        if (cameraData.postProcessing) {
            m_PostProcessPass->Setup(m_ActiveCameraColorAttachment, RenderTargetHandle::CameraTarget());
            m_PostProcessPass->renderPassEvent = At(1001);
            EnqueuePass(*m_PostProcessPass);
        } else {
            m_FinalBlitPass->Setup(descriptor, m_ActiveCameraColorAttachment);
            EnqueuePass(*m_FinalBlitPass);
        }
    }
}

void ForwardRenderer::FinishRendering(CommandBuffer& cmd) {
    if (m_CameraColorAttachment->hasMsaa() || m_ActiveCameraColorAttachment->id != -1)
        m_CameraColorAttachment->ReleaseTemporary(cmd);
    if (m_CameraDepthAttachment->hasMsaa() || m_ActiveCameraDepthAttachment->id != -1)
        m_CameraDepthAttachment->ReleaseTemporary(cmd);
    m_ActiveCameraColorAttachment = RenderTargetHandle::CameraTarget();
    m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
}
