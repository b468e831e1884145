/*
 * Builds the forward renderers' fixed set of passes from an asset's settings, then picks among
 * them for each camera. The constructor makes every pass, material and image handle once; `Setup`
 * decides whether a camera draws straight into its target or into images of its own, clears them
 * and queues the passes that the choice needs. `Execute` in the base class asks for the colour and
 * depth targets before each pass, so a resolve can redirect the passes after it. The cameras of a
 * stack share the images, which live until `FinishRendering`.
 */
#include "engine/pipeline/ForwardRenderer.h"

#include "engine/graphics/RenderSettings.h"
#include "engine/pipeline/PipelineAsset.h"
#include "engine/pipeline/RenderPipeline.h"

ForwardRendererSettings::ForwardRendererSettings() {
    m_shaders.blitPS = Shader::Find("Morvane/Blit");
    m_shaders.copyDepthPS = Shader::Find("Morvane/CopyDepth");
    m_shaders.samplingPS = Shader::Find("Morvane/Sampling");
    m_shaders.fallbackErrorPS = Shader::Find("Morvane/FallbackError");
    m_postProcessData.lutBuilderPS = Shader::Find("Morvane/LutBuilder");
    m_postProcessData.bokehDepthOfFieldPS = Shader::Find("Morvane/BokehDepthOfField");
    m_postProcessData.uberPostPS = Shader::Find("Morvane/UberPost");
    m_postProcessData.finalPostPassPS = Shader::Find("Morvane/FinalPost");
}

// The renderer copies the settings when it is constructed, so each setter here drops the existing
// one; the next request for a renderer builds it from the new values.
void ForwardRendererSettings::set_postProcessData(const PostProcessData& value) {
    SetDirty();
    m_postProcessData = value;
}

void ForwardRendererSettings::set_shaders(const ShaderResources& value) {
    SetDirty();
    m_shaders = value;
}

void ForwardRendererSettings::set_opaqueLayerMask(int value) {
    SetDirty();
    m_OpaqueLayerMask = value;
}

void ForwardRendererSettings::set_transparentLayerMask(int value) {
    SetDirty();
    m_TransparentLayerMask = value;
}

void ForwardRendererSettings::set_defaultStencilState(const StencilStateData& value) {
    SetDirty();
    m_DefaultStencilState = value;
}

void ForwardRendererSettings::set_shadowTransparentReceive(bool value) {
    SetDirty();
    m_ShadowTransparentReceive = value;
}

void ForwardRendererSettings::set_resolveMSAAPass(RenderPassEvent value) {
    SetDirty();
    m_ResolveMSAAPass = value;
}

void ForwardRendererSettings::set_resolveMSAAPassDelta(int value) {
    SetDirty();
    m_ResolveMSAAPassDelta = value;
}

Ref<CameraRenderer> ForwardRendererData::Create() {
    return New<ForwardRenderer>(*this);
}

Ref<CameraRenderer> StandardRendererData::Create() {
    return New<StandardRenderer>(*this);
}

namespace {

// A missing shader gives a null material, so the renderer can still be built.
Ref<Material> MaterialOf(const Ref<Shader>& shader) {
    return shader ? New<Material>(*shader) : nullptr;
}

RenderPassEvent At(int event) {
    return static_cast<RenderPassEvent>(event);
}

} // namespace

ForwardRenderer::ForwardRenderer(const ForwardRendererData& data) : ForwardRendererBase(data, true) {}

// With false, multisampled depth is never copied but drawn by a prepass, neither resolve pass is
// queued, and a camera with a target texture does not take the asset's sample count.
StandardRenderer::StandardRenderer(const StandardRendererData& data) : ForwardRendererBase(data, false) {}

ForwardRendererBase::ForwardRendererBase(const ForwardRendererSettings& data, bool resolvesSamples)
    : m_resolvesSamples(resolvesSamples) {
    const ShaderResources shaders = data.shaders();
    m_BlitMaterial = MaterialOf(shaders.blitPS);
    m_CopyDepthMaterial = MaterialOf(shaders.copyDepthPS);
    m_SamplingMaterial = MaterialOf(shaders.samplingPS);
    m_ScreenspaceShadowsMaterial = MaterialOf(shaders.screenSpaceShadowPS);
    m_shadowTransparentReceive = data.shadowTransparentReceive();
    m_DefaultStencilState = data.defaultStencilState();
    const PostProcessData post = data.postProcessData();

    // The numbers are the events that passes sort by, so they fix the frame: shadows at 50, depth
    // prepass and grading table at 150, opaques at 250, sky at 350, copies at 400, transparents at
    // 450, post-processing at 550 and the final output from 1000. Where two passes share a number,
    // the order in which `Setup` queues them decides.
    m_MainLightShadowCasterPass = New<MainLightShadowCasterPass>(At(50));
    m_AdditionalLightsShadowCasterPass = New<AdditionalLightsShadowCasterPass>(At(50));
    m_DepthPrepass = New<DepthOnlyPass>(At(150), RenderQueueRange::opaque(), data.opaqueLayerMask());
    m_ColorGradingLutPass = New<ColorGradingLutPass>(At(150), post);
    m_RenderOpaqueForwardPass =
        New<DrawObjectsPass>("Render Opaques", true, At(250), RenderQueueRange::opaque(), data.opaqueLayerMask());
    m_RenderOpaqueForwardPass->SetStencilState(m_DefaultStencilState);
    m_CopyDepthPass = New<CopyDepthPass>(At(400), m_CopyDepthMaterial);
    m_DrawSkyboxPass = New<DrawSkyboxPass>(At(350));
    m_CopyColorPass = New<CopyColorPass>(At(400), m_SamplingMaterial);
    // The delta shifts the pass off the chosen event: an event of 300 with a delta of 1 gives 301,
    // after everything at 300.
    m_ResolvePass = New<ResolveAAPass>(At(static_cast<int>(data.resolveMSAAPass()) + data.resolveMSAAPassDelta()));
    m_ResolveTargetPass = New<ResolveTargetPass>(ForwardRenderer::resolveTargetPassEvent);
    m_TransparentSettingsPass = New<TransparentSettingsPass>(At(450), data.shadowTransparentReceive());
    m_RenderTransparentForwardPass = New<DrawObjectsPass>("Render Transparents", false, At(450),
                                                          RenderQueueRange::transparent(), data.transparentLayerMask());
    m_RenderTransparentForwardPass->SetStencilState(m_DefaultStencilState);
    m_OnRenderObjectCallbackPass = New<InvokeOnRenderObjectCallbackPass>(At(550));
    m_PostProcessPass = New<PostProcessPass>(At(550), post, m_BlitMaterial);
    m_FinalPostProcessPass = New<PostProcessPass>(At(1001), post, m_BlitMaterial);
    m_CapturePass = New<CapturePass>(At(1000));
    m_FinalBlitPass = New<FinalBlitPass>(At(1001), m_BlitMaterial);

    // The stock renderer's camera images are plain temporaries, known by their ids.
    m_CameraColorAttachment = New<RenderTargetHandle>("_CameraColorTexture", !resolvesSamples);
    m_CameraDepthAttachment = New<RenderTargetHandle>("_CameraDepthAttachment", !resolvesSamples);
    m_DepthTexture = New<RenderTargetHandle>("_CameraDepthTexture", true);
    m_OpaqueColor = New<RenderTargetHandle>("_CameraOpaqueTexture", true);
    m_AfterPostProcessColor = New<RenderTargetHandle>("_AfterPostProcessTexture", true);
    m_ColorGradingLut = New<RenderTargetHandle>("_InternalGradingLut", true);
    // An id of -1, that of the camera target, is how the code below recognises an attachment that
    // needs no image of its own.
    m_ActiveCameraColorAttachment = RenderTargetHandle::CameraTarget();
    m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
}

void ForwardRendererBase::SetupLights(RenderingData& renderingData) {
    renderingData.mainLight = m_ForwardLights.Setup();
}

// Allocates an image for each active attachment that is not the camera target. The commands are
// executed at once, because `Setup` binds and clears these images right after.
void ForwardRendererBase::CreateCameraRenderTarget(RenderContext& context, const RenderTextureDescriptor& descriptor) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Create Camera Texture");
    const bool colorIsCamera = m_ActiveCameraColorAttachment->id == -1;
    const bool depthIsCamera = m_ActiveCameraDepthAttachment->id == -1;
    if (!colorIsCamera) {
        RenderTextureDescriptor color = descriptor;
        color.useMipMap = false;
        color.autoGenerateMips = false;
        // Without a separate depth attachment the colour image carries the depth itself; otherwise
        // its depth would go unused.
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

RenderTargetId ForwardRendererBase::cameraColorTarget() const {
    // `Execute` calls this before each pass, so the answer changes in mid-frame: passes ahead of
    // the resolve draw into the target that `Setup` chose, those after it into the resolved image.
    return m_ResolvePass->retargeted() ? m_ActiveCameraColorAttachment->GetShaderResource() : m_colorTarget;
}

RenderTargetId ForwardRendererBase::cameraDepthTarget() const {
    if (!m_ResolvePass->retargeted())
        return m_depthTarget;
    // A colour texture without a depth attachment keeps its depth in itself, resolved with it.
    return m_ActiveCameraDepthAttachment->id == -1 ? m_depthTarget : m_ActiveCameraDepthAttachment->GetShaderResource();
}

void ForwardRendererBase::Setup(RenderContext& context, RenderingData& renderingData) {
    // Must come first: a retarget left by an earlier camera would send this camera's first passes
    // to the resolved image.
    m_ResolvePass->ResetRetarget();
    CameraRenderData& cameraData = renderingData.cameraData;
    Camera& camera = *cameraData.camera;
    const Ref<PipelineAsset> asset = RenderPipeline::asset();
    // A camera that renders into a texture takes the pipeline's sample count.
    if (m_resolvesSamples && ForwardRenderer::testTargetTextureNormal && camera.targetTexture && asset &&
        camera.allowMSAA)
        cameraData.cameraTargetDescriptor.msaaSamples = std::max(1, asset->msaaSampleCount);

    const bool overlay = cameraData.renderType == CameraRenderType::Overlay;
    // A depth-only target has no colour to copy, resolve or post-process. The camera draws
    // straight into it, with the features' passes and these three alone, and empty ids stand for
    // the camera's own target.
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
    // The depth is copied unless it is multisampled on a device that cannot read samples from a texture; the copy
    // of a multisampled depth resolves it.
    const bool canCopyDepth = !msaa || (m_resolvesSamples && RenderTargetHandle::supportsMultisampledTextures());
    // Either the prepass or the copy provides the depth texture, not both. With 4 samples on the
    // standard renderer the depth cannot be copied, so the prepass runs; with 1 sample the copy
    // does.
    const bool depthPrepass = requiresDepthTexture && !canCopyDepth;
    const bool isPreview = camera.cameraType == CameraType::Preview;
    // Capture actions read the camera's colour, so it is a texture of its own.
    const Ref<CameraPipelineData> settings = camera.gameObject().GetComponent<CameraPipelineData>();
    const bool captures = settings && settings->captureActions;
    // Each of these needs to read the picture back, or to finish it later, which drawing straight
    // into the target does not allow. A rectangle smaller than the full view counts as well.
    bool intermediateColor =
        !isPreview &&
        (msaa || captures || cameraData.requiresOpaqueTexture || requiresDepthTexture || cameraData.postProcessing ||
         cameraData.isHdr || !cameraData.resolveFinalTarget || camera.rect != Rect(0, 0, 1, 1) || HasActiveFeature());
    // A multisampled colour with a depth prepass needs a depth attachment of its own to write the depth texture into.
    bool intermediateDepth = (requiresDepthTexture && !depthPrepass) || (depthPrepass && intermediateColor);
    // This also overrides the exception for previews: a preview that wants a depth texture,
    // without multisampling, still gets both images.
    if (intermediateDepth)
        intermediateColor = true;

    // An overlay creates nothing. It carries on with the images that the base camera of its stack
    // left, which is why those are not released between the cameras.
    if (overlay) {
        m_ActiveCameraColorAttachment = m_CameraColorAttachment;
        m_ActiveCameraDepthAttachment = m_CameraDepthAttachment;
        m_colorTarget =
            m_ActiveCameraColorAttachment->id == -1 ? RenderTargetId() : m_CameraColorAttachment->GetShaderResource();
        // Without a depth attachment of its own, the base camera kept its depth in its colour texture.
        const bool depthAllocated =
            m_CameraDepthAttachment->hasMsaa() || context.GetTemporary(m_CameraDepthAttachment->id);
        // A multisampled handle counts as allocated without asking the context.
        if (!depthAllocated)
            m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
        m_depthTarget = depthAllocated ? m_CameraDepthAttachment->GetShaderResource() : RenderTargetId();
    } else {
        // Chosen anew for each base camera, since one camera may need images and the next none.
        m_ActiveCameraColorAttachment =
            intermediateColor ? m_CameraColorAttachment : RenderTargetHandle::CameraTarget();
        m_ActiveCameraDepthAttachment =
            intermediateDepth ? m_CameraDepthAttachment : RenderTargetHandle::CameraTarget();
        if (intermediateColor || intermediateDepth)
            CreateCameraRenderTarget(context, descriptor);
        // A base camera draws into the attachments themselves, whereas an overlay uses what
        // `GetShaderResource` gives, the same image that the base camera's passes are sent to
        // after its resolve.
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
    // Depth is cleared for every flag but `Nothing`, colour only for the sky and solid colour. The
    // sky case fills with the background colour too, which remains visible if no skybox is found.
    // This runs during `Setup`, so it is done before the first queued pass.
    if (!overlay) {
        const bool color =
            camera.clearFlags == CameraClearFlags::Skybox || camera.clearFlags == CameraClearFlags::SolidColor;
        context.Clear(camera.clearFlags != CameraClearFlags::Nothing, color, camera.backgroundColor, 1.0f);
    } else if (cameraData.clearDepth) {
        // The colour is left alone, because it holds the picture of the cameras below.
        context.Clear(true, false, Color::clear, 1.0f);
    }

    // Read only now, because the overlay branch above may still have switched the attachments back
    // to the camera target.
    const bool colorIsCamera = m_ActiveCameraColorAttachment->id == -1;
    const Ref<RenderTargetHandle> depthTarget = colorIsCamera || !m_ActiveCameraColorAttachment->hasMsaa()
                                                    ? m_DepthTexture
                                                    : RenderTargetHandle::CameraTarget();

    // The features go first so that `HasPassAfter`, which sees only what is queued so far, takes
    // their passes into account below.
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
    // The camera's own skybox or the scene's will do. An overlay does not draw it, as it would
    // cover the picture beneath.
    const bool skybox = camera.clearFlags == CameraClearFlags::Skybox && (camera.skybox || RenderSettings::skybox);
    if (skybox && !overlay)
        EnqueuePass(*m_DrawSkyboxPass);
    // The copy needs a depth attachment of its own to read from. Queued ahead of the colour copy,
    // it runs first of the two at 400.
    if (requiresDepthTexture && !depthPrepass && m_ActiveCameraDepthAttachment->id != -1) {
        m_CopyDepthPass->Setup(m_ActiveCameraDepthAttachment, depthTarget);
        EnqueuePass(*m_CopyDepthPass);
    }
    // Only the base camera resolves here. Once this pass has retargeted, the rest of its passes
    // draw into the resolved image.
    if (m_resolvesSamples && !overlay && msaa && !colorIsCamera) {
        m_ResolvePass->Setup(m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment);
        EnqueuePass(*m_ResolvePass);
    }
    if (m_resolvesSamples && overlay && ForwardRenderer::testForceResolveTargetOnOverlay && msaa && !colorIsCamera) {
        m_ResolveTargetPass->Setup(m_ActiveCameraColorAttachment, m_ActiveCameraDepthAttachment);
        EnqueuePass(*m_ResolveTargetPass);
    }
    // A camera that draws straight into its target has no colour image to copy from.
    if (cameraData.requiresOpaqueTexture && !colorIsCamera) {
        m_CopyColorPass->Setup(m_ActiveCameraColorAttachment, m_OpaqueColor,
                               asset ? asset->opaqueDownsampling : Downsampling::None);
        EnqueuePass(*m_CopyColorPass);
    }
    // Shares event 450 with the transparents, so it must be queued before them to take effect in
    // time.
    if (!m_shadowTransparentReceive)
        EnqueuePass(*m_TransparentSettingsPass);
    EnqueuePass(*m_RenderTransparentForwardPass);
    // Shares event 550 with post-processing but is queued earlier, so what the callbacks draw is
    // post-processed too.
    EnqueuePass(*m_OnRenderObjectCallbackPass);
    // Has to be queued before `HasPassAfter` is asked, or the capture would not be counted.
    if (m_CapturePass->Setup(renderingData, m_ActiveCameraColorAttachment))
        EnqueuePass(*m_CapturePass);

    // The pipeline's post-processing: at 550 into the camera's target, or into "_AfterPostProcessTexture" when
    // passes come after it; the final pass and the final blit finish the last camera of a stack.
    const bool post = cameraData.postProcessing && !colorIsCamera;
    const bool last = cameraData.resolveFinalTarget;
    const bool finalPost =
        post && last && settings && settings->antialiasing == AntialiasingMode::FastApproximateAntialiasing;
    if (post && !overlay) {
        m_ColorGradingLutPass->Setup(m_ColorGradingLut);
        EnqueuePass(*m_ColorGradingLutPass);
    }
    // When the colour is the camera target, the picture is already in place and nothing remains to
    // be copied.
    if (last && !colorIsCamera) {
        const bool passesAfterPost = HasPassAfter(RenderPassEvent::BeforeRenderingPostProcessing);
        Ref<RenderTargetHandle> finalSource = m_ActiveCameraColorAttachment;
        if (post) {
            // Four outcomes follow. Post-processing alone writes straight to the target, leaving a
            // source id of -1 and no blit. With later passes it writes to the in-between texture,
            // and the blit at 1001 finishes. With edge filtering the final pass takes the blit's
            // place. Without post-processing, the blit copies the camera's colour.
            const bool toCamera = !passesAfterPost && !finalPost;
            const Ref<RenderTargetHandle> destination =
                toCamera ? RenderTargetHandle::CameraTarget() : m_AfterPostProcessColor;
            m_PostProcessPass->Setup(descriptor, m_ActiveCameraColorAttachment, destination,
                                     m_ActiveCameraDepthAttachment, m_ColorGradingLut, false);
            EnqueuePass(*m_PostProcessPass);
            finalSource = destination;
        }
        if (finalPost) {
            m_FinalPostProcessPass->SetupFinalPass(descriptor, finalSource);
            EnqueuePass(*m_FinalPostProcessPass);
        } else if (finalSource->id != -1) {
            m_FinalBlitPass->Setup(descriptor, finalSource);
            EnqueuePass(*m_FinalBlitPass);
        }
    } else if (post) {
        // A camera that is not last post-processes in place, for the cameras stacked on it.
        m_PostProcessPass->Setup(descriptor, m_ActiveCameraColorAttachment, m_AfterPostProcessColor,
                                 m_ActiveCameraDepthAttachment, m_ColorGradingLut, true);
        EnqueuePass(*m_PostProcessPass);
    }
}

void ForwardRendererBase::FinishRendering(CommandBuffer& cmd) {
    m_AfterPostProcessColor->ReleaseTemporary(cmd);
    // The images are released only if they were in use: a stack that drew straight into its target
    // took none, unless the handle is multisampled.
    if (m_CameraColorAttachment->hasMsaa() || m_ActiveCameraColorAttachment->id != -1)
        m_CameraColorAttachment->ReleaseTemporary(cmd);
    if (m_CameraDepthAttachment->hasMsaa() || m_ActiveCameraDepthAttachment->id != -1)
        m_CameraDepthAttachment->ReleaseTemporary(cmd);
    // Back to the initial state, so that the next stack does not start with attachments whose
    // images are gone.
    m_ActiveCameraColorAttachment = RenderTargetHandle::CameraTarget();
    m_ActiveCameraDepthAttachment = RenderTargetHandle::CameraTarget();
}
