#pragma once

#include "engine/pipeline/RendererPasses.h"

/// The renderer asset of `ForwardRenderer`. Changing a setting makes the renderer anew.
class ForwardRendererData final : public CameraRendererData {
public:
    ForwardRendererData() = default;

    SERIALIZED PROPERTY int opaqueLayerMask() const { return m_OpaqueLayerMask; }
    PROPERTY void set_opaqueLayerMask(int value);
    SERIALIZED PROPERTY int transparentLayerMask() const { return m_TransparentLayerMask; }
    PROPERTY void set_transparentLayerMask(int value);
    SERIALIZED PROPERTY bool shadowTransparentReceive() const { return m_ShadowTransparentReceive; }
    PROPERTY void set_shadowTransparentReceive(bool value);
    /// The MSAA resolve runs at this event plus `resolveMSAAPassDelta`.
    SERIALIZED PROPERTY RenderPassEvent resolveMSAAPass() const { return m_ResolveMSAAPass; }
    PROPERTY void set_resolveMSAAPass(RenderPassEvent value);
    SERIALIZED PROPERTY int resolveMSAAPassDelta() const { return m_ResolveMSAAPassDelta; }
    PROPERTY void set_resolveMSAAPassDelta(int value);

protected:
    Ref<CameraRenderer> Create() override;

private:
    int m_OpaqueLayerMask = -1;
    int m_TransparentLayerMask = -1;
    bool m_ShadowTransparentReceive = true;
    RenderPassEvent m_ResolveMSAAPass = RenderPassEvent::AfterRenderingTransparents;
    int m_ResolveMSAAPassDelta = 5;
};

/// Forward rendering in which the camera's colour and depth, when they are textures of their own, may be
/// multisampled: the scene is drawn into the samples, resolved after the transparent objects, and every later pass
/// draws into and reads the resolve texture.
class ForwardRenderer final : public CameraRenderer {
public:
    static inline RenderPassEvent resolveTargetPassEvent = RenderPassEvent::BeforeRenderingOpaques;
    static inline bool testTargetTextureNormal = true;
    static inline bool testForceResolveTargetOnOverlay = false;

    NATIVE_ONLY explicit ForwardRenderer(const ForwardRendererData& data);

    /// The image that the current camera draws its colour into.
    PROPERTY Ref<RenderTargetHandle> activeCameraColorAttachment() const { return m_ActiveCameraColorAttachment; }
    PROPERTY Ref<RenderTargetHandle> activeCameraDepthAttachment() const { return m_ActiveCameraDepthAttachment; }
    PROPERTY Ref<RenderTargetHandle> cameraColorAttachment() const { return m_CameraColorAttachment; }
    PROPERTY Ref<RenderTargetHandle> cameraDepthAttachment() const { return m_CameraDepthAttachment; }

    /// After the resolve, the resolve textures: every later pass draws into them.
    NATIVE_ONLY RenderTargetId cameraColorTarget() const override;
    NATIVE_ONLY RenderTargetId cameraDepthTarget() const override;
    NATIVE_ONLY void Setup(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FinishRendering(CommandBuffer& cmd) override;

private:
    void CreateCameraRenderTarget(RenderContext& context, const RenderTextureDescriptor& descriptor);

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
    Ref<CapturePass> m_CapturePass;
    Ref<FinalBlitPass> m_FinalBlitPass;

    Ref<RenderTargetHandle> m_ActiveCameraColorAttachment;
    Ref<RenderTargetHandle> m_ActiveCameraDepthAttachment;
    Ref<RenderTargetHandle> m_CameraColorAttachment;
    Ref<RenderTargetHandle> m_CameraDepthAttachment;
    Ref<RenderTargetHandle> m_DepthTexture;
    Ref<RenderTargetHandle> m_OpaqueColor;

    Ref<Material> m_BlitMaterial;
    Ref<Material> m_CopyDepthMaterial;
    Ref<Material> m_SamplingMaterial;

    RenderTargetId m_colorTarget;
    RenderTargetId m_depthTarget;
    bool m_shadowTransparentReceive = true;
};
