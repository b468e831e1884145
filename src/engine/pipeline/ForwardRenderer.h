#pragma once

#include "engine/pipeline/DrawingSettings.h"
#include "engine/pipeline/ForwardLights.h"
#include "engine/pipeline/RendererPasses.h"

/// The settings that the forward renderers share. Changing one makes the renderer anew.
class ForwardRendererSettings : public CameraRendererData {
public:
    PROPERTY PostProcessData postProcessData() const { return m_postProcessData; }
    PROPERTY void set_postProcessData(const PostProcessData& value);
    PROPERTY ShaderResources shaders() const { return m_shaders; }
    PROPERTY void set_shaders(const ShaderResources& value);
    SERIALIZED PROPERTY int opaqueLayerMask() const { return m_OpaqueLayerMask; }
    PROPERTY void set_opaqueLayerMask(int value);
    SERIALIZED PROPERTY int transparentLayerMask() const { return m_TransparentLayerMask; }
    PROPERTY void set_transparentLayerMask(int value);
    /// The stencil test of the opaque and transparent objects, when it overrides theirs.
    SERIALIZED PROPERTY StencilStateData defaultStencilState() const { return m_DefaultStencilState; }
    PROPERTY void set_defaultStencilState(const StencilStateData& value);
    SERIALIZED PROPERTY bool shadowTransparentReceive() const { return m_ShadowTransparentReceive; }
    PROPERTY void set_shadowTransparentReceive(bool value);
    /// The MSAA resolve runs at this event plus `resolveMSAAPassDelta`.
    SERIALIZED PROPERTY RenderPassEvent resolveMSAAPass() const { return m_ResolveMSAAPass; }
    PROPERTY void set_resolveMSAAPass(RenderPassEvent value);
    SERIALIZED PROPERTY int resolveMSAAPassDelta() const { return m_ResolveMSAAPassDelta; }
    PROPERTY void set_resolveMSAAPassDelta(int value);

protected:
    ForwardRendererSettings();

private:
    PostProcessData m_postProcessData;
    ShaderResources m_shaders;
    int m_OpaqueLayerMask = -1;
    int m_TransparentLayerMask = -1;
    StencilStateData m_DefaultStencilState;
    bool m_ShadowTransparentReceive = true;
    RenderPassEvent m_ResolveMSAAPass = RenderPassEvent::AfterRenderingTransparents;
    int m_ResolveMSAAPassDelta = 5;
};

/// The renderer asset of the project's `ForwardRenderer`.
class ForwardRendererData final : public ForwardRendererSettings {
public:
    ForwardRendererData() = default;

protected:
    Ref<CameraRenderer> Create() override;
};

/// The renderer asset of the pipeline's stock `StandardRenderer`.
class StandardRendererData final : public ForwardRendererSettings {
public:
    StandardRendererData() = default;

protected:
    Ref<CameraRenderer> Create() override;
};

/// Forward rendering: shadows, a depth prepass, opaque objects, the skybox, the depth and colour copies, transparent
/// objects, post-processing and the final blit. The two forward renderers share it.
class ForwardRendererBase : public CameraRenderer {
public:
    static inline RenderPassEvent resolveTargetPassEvent = RenderPassEvent::BeforeRenderingOpaques;
    static inline bool testTargetTextureNormal = true;
    static inline bool testForceResolveTargetOnOverlay = false;

    /// The image that the current camera draws its colour into.
    PROPERTY Ref<RenderTargetHandle> activeCameraColorAttachment() const { return m_ActiveCameraColorAttachment; }
    PROPERTY Ref<RenderTargetHandle> activeCameraDepthAttachment() const { return m_ActiveCameraDepthAttachment; }
    PROPERTY Ref<RenderTargetHandle> cameraColorAttachment() const { return m_CameraColorAttachment; }
    PROPERTY Ref<RenderTargetHandle> cameraDepthAttachment() const { return m_CameraDepthAttachment; }

    /// After the resolve, the resolve textures: every later pass draws into them.
    NATIVE_ONLY RenderTargetId cameraColorTarget() const override;
    NATIVE_ONLY RenderTargetId cameraDepthTarget() const override;
    NATIVE_ONLY void Setup(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void SetupLights(RenderingData& renderingData) override;
    NATIVE_ONLY void FinishRendering(CommandBuffer& cmd) override;

protected:
    /// With `resolvesSamples`, named camera images hold their samples and a resolve texture apart; without, they
    /// are the pipeline's temporaries, which resolve themselves when they are read.
    ForwardRendererBase(const ForwardRendererSettings& data, bool resolvesSamples);

private:
    void CreateCameraRenderTarget(RenderContext& context, const RenderTextureDescriptor& descriptor);

    Ref<ColorGradingLutPass> m_ColorGradingLutPass;
    Ref<MainLightShadowCasterPass> m_MainLightShadowCasterPass;
    Ref<AdditionalLightsShadowCasterPass> m_AdditionalLightsShadowCasterPass;
    Ref<DepthOnlyPass> m_DepthPrepass;
    Ref<DrawObjectsPass> m_RenderOpaqueForwardPass;
    Ref<DrawSkyboxPass> m_DrawSkyboxPass;
    Ref<CopyDepthPass> m_CopyDepthPass;
    Ref<ResolveAAPass> m_ResolvePass;
    Ref<ResolveTargetPass> m_ResolveTargetPass;
    Ref<CopyColorPass> m_CopyColorPass;
    Ref<TransparentSettingsPass> m_TransparentSettingsPass;
    Ref<DrawObjectsPass> m_RenderTransparentForwardPass;
    Ref<InvokeOnRenderObjectCallbackPass> m_OnRenderObjectCallbackPass;
    Ref<PostProcessPass> m_PostProcessPass;
    Ref<PostProcessPass> m_FinalPostProcessPass;
    Ref<CapturePass> m_CapturePass;
    Ref<FinalBlitPass> m_FinalBlitPass;

    Ref<RenderTargetHandle> m_ActiveCameraColorAttachment;
    Ref<RenderTargetHandle> m_ActiveCameraDepthAttachment;
    Ref<RenderTargetHandle> m_CameraColorAttachment;
    Ref<RenderTargetHandle> m_CameraDepthAttachment;
    Ref<RenderTargetHandle> m_DepthTexture;
    Ref<RenderTargetHandle> m_OpaqueColor;
    Ref<RenderTargetHandle> m_AfterPostProcessColor;
    Ref<RenderTargetHandle> m_ColorGradingLut;
    ForwardLights m_ForwardLights;
    StencilStateData m_DefaultStencilState;

    Ref<Material> m_BlitMaterial;
    Ref<Material> m_CopyDepthMaterial;
    Ref<Material> m_SamplingMaterial;
    Ref<Material> m_ScreenspaceShadowsMaterial;

    RenderTargetId m_colorTarget;
    RenderTargetId m_depthTarget;
    bool m_shadowTransparentReceive = true;
    bool m_resolvesSamples;
};

/// The project's forward renderer: the camera's colour and depth, when they are textures of their own, may be
/// multisampled; the scene is drawn into the samples, resolved after the transparent objects, and every later pass
/// draws into and reads the resolve texture.
class ForwardRenderer final : public ForwardRendererBase {
public:
    static inline RenderPassEvent resolveTargetPassEvent = RenderPassEvent::BeforeRenderingOpaques;
    static inline bool testTargetTextureNormal = true;
    static inline bool testForceResolveTargetOnOverlay = false;

    NATIVE_ONLY explicit ForwardRenderer(const ForwardRendererData& data);
};

/// The pipeline's stock forward renderer, whose camera images resolve their samples when they are read.
class StandardRenderer final : public ForwardRendererBase {
public:
    NATIVE_ONLY explicit StandardRenderer(const StandardRendererData& data);
};
