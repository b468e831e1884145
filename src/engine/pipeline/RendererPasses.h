#pragma once

#include <optional>

#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// The shaders of a forward renderer's own materials. Each is a built-in one until set.
struct ShaderResources {
    Ref<Shader> blitPS;
    Ref<Shader> copyDepthPS;
    Ref<Shader> screenSpaceShadowPS;
    Ref<Shader> samplingPS;
    Ref<Shader> fallbackErrorPS;
};

/// The shaders of the pipeline's post-processing: the grading lookup, the depth of field that the volumes' settings
/// drive, the combining pass and the final pass.
struct PostProcessData {
    Ref<Shader> lutBuilderPS;
    Ref<Shader> bokehDepthOfFieldPS;
    Ref<Shader> uberPostPS;
    Ref<Shader> finalPostPassPS;
};

/// States that a drawing pass puts over those of the shaders' passes.
struct NATIVE_ONLY RenderStateOverride {
    std::optional<bool> zWrite;
    std::optional<gpu::CompareFunction> zTest;
    std::optional<gpu::CullMode> cull;
    std::optional<bool> colorMask;
};

/// Draws what the camera sees with shader passes of the given tags: those whose queue lies in the range and whose
/// object's layer is in the mask, sorted by sorting layer, order, queue and then distance (front to back when opaque,
/// back to front when not).
NATIVE_ONLY void DrawVisible(RenderContext& context, const RenderingData& renderingData, const std::vector<int>& tags,
                             RenderQueueRange range, int layerMask, bool opaque,
                             const RenderStateOverride* state = nullptr);

/// Draws the visible objects by pass tag.
class DrawObjectsPass final : public RenderPass {
public:
    NATIVE_ONLY DrawObjectsPass(const std::string& name, bool opaque, RenderPassEvent event, RenderQueueRange range,
                                int layerMask, std::vector<int> tags = {});

    NATIVE_ONLY RenderStateOverride stateOverride;
    /// The stencil test of a renderer asset, over the shaders' own when it overrides them, with its reference.
    NATIVE_ONLY void SetStencilState(const StencilStateData& stencil);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    RenderStateBlock m_stencil;
    bool m_opaque;
    RenderQueueRange m_range;
    int m_layerMask;
    std::vector<int> m_tags;
};

/// The depth prepass: writes the camera depth texture with the "DepthOnly" passes, then with the extra tags.
class DepthOnlyPass final : public RenderPass {
public:
    static constexpr int kDepthBufferBits = 32;

    NATIVE_ONLY DepthOnlyPass(RenderPassEvent event, RenderQueueRange renderQueueRange, int layerMask);

    /// More tags that every depth prepass draws after "DepthOnly". A name that is there already is not added again.
    static void AppendShaderTagExt(const std::string& extName);
    static void RemoveShaderTagExt(const std::string& extName);
    PROPERTY static std::vector<std::string> shaderExtTags();
    PROPERTY static RenderQueueRange shaderExtQueueRange();
    PROPERTY static void set_shaderExtQueueRange(RenderQueueRange value);
    PROPERTY static int shaderExtLayerMask();
    PROPERTY static void set_shaderExtLayerMask(int value);

    NATIVE_ONLY void Setup(const RenderTextureDescriptor& baseDescriptor, const Ref<RenderTargetHandle>& source,
                           const Ref<RenderTargetHandle>& depthAttachmentHandle);
    NATIVE_ONLY RenderTextureDescriptor descriptor;
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    Ref<RenderTargetHandle> m_source;
    Ref<RenderTargetHandle> m_depthAttachment;
    RenderQueueRange m_range;
    int m_layerMask;
};

/// Copies the camera depth into the camera depth texture.
class CopyDepthPass final : public RenderPass {
public:
    NATIVE_ONLY CopyDepthPass(RenderPassEvent event, const Ref<Material>& copyDepthMaterial);
    NATIVE_ONLY void Setup(const Ref<RenderTargetHandle>& source, const Ref<RenderTargetHandle>& destination);
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    Ref<Material> m_material;
    Ref<RenderTargetHandle> m_source;
    Ref<RenderTargetHandle> m_destination;
};

/// Copies the opaque image into "_CameraOpaqueTexture", resolving the camera colour first.
class CopyColorPass final : public RenderPass {
public:
    NATIVE_ONLY CopyColorPass(RenderPassEvent event, const Ref<Material>& samplingMaterial);
    NATIVE_ONLY void Setup(const Ref<RenderTargetHandle>& source, const Ref<RenderTargetHandle>& destination,
                           Downsampling downsampling);
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    Ref<Material> m_material;
    Ref<RenderTargetHandle> m_source;
    Ref<RenderTargetHandle> m_destination;
    Downsampling m_downsampling = Downsampling::None;
};

/// Resolves the multisampled camera colour; every later pass draws into the resolve texture.
class ResolveAAPass final : public RenderPass {
public:
    static inline bool setRenderTarget = true;

    NATIVE_ONLY explicit ResolveAAPass(RenderPassEvent event);
    NATIVE_ONLY void Setup(const Ref<RenderTargetHandle>& sourceHandle, const Ref<RenderTargetHandle>& depthHandle);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    /// Whether it has made the resolve textures the camera's target for the passes after it.
    NATIVE_ONLY bool retargeted() const { return m_retargeted; }
    NATIVE_ONLY void ResetRetarget() { m_retargeted = false; }

private:
    bool m_retargeted = false;
    Ref<RenderTargetHandle> m_source;
    Ref<RenderTargetHandle> m_depth;
};

/// Points an overlay camera at the base camera's resolved images.
class ResolveTargetPass final : public RenderPass {
public:
    NATIVE_ONLY explicit ResolveTargetPass(RenderPassEvent event);
    NATIVE_ONLY void Setup(const Ref<RenderTargetHandle>& color, const Ref<RenderTargetHandle>& depth);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    Ref<RenderTargetHandle> m_color;
    Ref<RenderTargetHandle> m_depth;
};

/// Draws the skybox material behind what was drawn.
class DrawSkyboxPass final : public RenderPass {
public:
    NATIVE_ONLY explicit DrawSkyboxPass(RenderPassEvent event);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
};

/// Keeps transparent objects from receiving shadows when the renderer says so.
class TransparentSettingsPass final : public RenderPass {
public:
    NATIVE_ONLY TransparentSettingsPass(RenderPassEvent event, bool shadowReceiveSupported);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    bool m_shadowReceiveSupported;
};

/// Raises `RenderPipeline.renderObjects` with the camera's target and matrices set.
class InvokeOnRenderObjectCallbackPass final : public RenderPass {
public:
    NATIVE_ONLY explicit InvokeOnRenderObjectCallbackPass(RenderPassEvent event);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
};

/// Renders the colour grading lookup, "_InternalGradingLut": a strip of 32 slices of 32 x 32 texels, from the
/// volumes' settings. Without settings of their own it is the identity.
class ColorGradingLutPass final : public RenderPass {
public:
    static constexpr int LutSize = 32;

    NATIVE_ONLY ColorGradingLutPass(RenderPassEvent event, const PostProcessData& data);
    NATIVE_ONLY void Setup(const Ref<RenderTargetHandle>& internalLut);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    Ref<Material> m_material;
    Ref<RenderTargetHandle> m_lut;
};

/// The pipeline's post-processing: the depth of field of the volumes' settings, then the grading lookup, from the
/// source's resolved image into the destination. The final pass filters the edges of the last camera's image into
/// the camera's target.
class PostProcessPass final : public RenderPass {
public:
    NATIVE_ONLY PostProcessPass(RenderPassEvent event, const PostProcessData& data, const Ref<Material>& blitMaterial);
    /// With `inPlace`, the result goes back into the source, for the cameras stacked on this one.
    NATIVE_ONLY void Setup(const RenderTextureDescriptor& baseDescriptor, const Ref<RenderTargetHandle>& source,
                           const Ref<RenderTargetHandle>& destination, const Ref<RenderTargetHandle>& depth,
                           const Ref<RenderTargetHandle>& internalLut, bool inPlace);
    NATIVE_ONLY void SetupFinalPass(const RenderTextureDescriptor& baseDescriptor,
                                    const Ref<RenderTargetHandle>& source);
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    void RenderPost(RenderContext& context, CommandBuffer& cmd, const RenderingData& renderingData);
    void RenderFinal(RenderContext& context, CommandBuffer& cmd, const RenderingData& renderingData);

    Ref<Material> m_blit;
    Ref<Material> m_bokeh;
    Ref<Material> m_uber;
    Ref<Material> m_final;
    RenderTextureDescriptor m_descriptor;
    Ref<RenderTargetHandle> m_Source;
    Ref<RenderTargetHandle> m_Destination;
    Ref<RenderTargetHandle> m_Depth;
    Ref<RenderTargetHandle> m_InternalLut;
    bool m_inPlace = false;
    bool m_isFinalPass = false;
};

/// Copies the camera colour into the camera's target, in its rectangle.
class FinalBlitPass final : public RenderPass {
public:
    NATIVE_ONLY FinalBlitPass(RenderPassEvent event, const Ref<Material>& blitMaterial);
    NATIVE_ONLY void Setup(const RenderTextureDescriptor& baseDescriptor, const Ref<RenderTargetHandle>& colorHandle);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    Ref<Material> m_material;
    Ref<RenderTargetHandle> m_source;
};

/// Hands the camera's colour image to the capture actions of its `CameraPipelineData`.
class CapturePass final : public RenderPass {
public:
    NATIVE_ONLY explicit CapturePass(RenderPassEvent event);
    /// False when the camera has no capture action.
    NATIVE_ONLY bool Setup(const RenderingData& renderingData, const Ref<RenderTargetHandle>& colorHandle);
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    Ref<RenderTargetHandle> m_source;
    Delegate<void(RenderTargetId, Ref<CommandBuffer>)> m_actions;
};

/// Renders the main light's shadow map, "_MainLightShadowmapTexture", from the "ShadowCaster" passes, and gives
/// shaders "_MainLightWorldToShadow", "_MainLightShadowParams" and the keyword "_MAIN_LIGHT_SHADOWS". The light's
/// `shadowBias` moves what receives toward the light and its `shadowNormalBias` along the surface's normal, each in
/// texels of the map; soft shadows are filtered over a few texels, hard ones are not.
class MainLightShadowCasterPass final : public RenderPass {
public:
    static constexpr int Resolution = 2048;

    NATIVE_ONLY explicit MainLightShadowCasterPass(RenderPassEvent event);
    /// False when there is nothing to cast or no light that casts.
    NATIVE_ONLY bool Setup(const RenderingData& renderingData);
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    Matrix4x4 m_view = Matrix4x4::identity;
    Matrix4x4 m_projection = Matrix4x4::identity;
    Ref<RenderTexture> m_map;
};

/// Renders the shadows of the additional spot and point lights that cast them into the square tiles of one map,
/// "_AdditionalLightsShadowmapTexture", from the "ShadowCaster" passes: a spot light takes one tile, a point light
/// six, one a side of a cube around it (+x, -x, +y, -y, +z, -z). Of the additional lights that the shaders get and
/// whose range reaches into the camera's view, the `MaxShadowedLights` nearest to the camera cast shadows (the one
/// enabled first when two are as near). The tiles share the map evenly, as many to a row as to a column.
///
/// Shaders get, by additional light, "morvane_AdditionalLightsShadowParams" (strength, depth bias and normal bias
/// per unit of distance from the light, first tile or -1) and "morvane_AdditionalLightsShadowKind" (1 for a point
/// light, 1 for soft shadows), the tiles' "morvane_AdditionalLightsWorldToShadow",
/// "morvane_AdditionalLightsShadowAtlas" (tiles to a row, a tile's size in texels) and the keyword
/// "_ADDITIONAL_LIGHT_SHADOWS".
class AdditionalLightsShadowCasterPass final : public RenderPass {
public:
    static constexpr int Resolution = 2048;
    static constexpr int MaxShadowedLights = 4;
    /// Six tiles for each shadowed light at most.
    static constexpr int MaxTiles = MaxShadowedLights * 6;
    /// As many as the lit shaders take.
    static constexpr int MaxAdditionalLights = 8;

    NATIVE_ONLY explicit AdditionalLightsShadowCasterPass(RenderPassEvent event);
    /// False when there is nothing to cast or no additional light that casts.
    NATIVE_ONLY bool Setup(const RenderingData& renderingData);
    NATIVE_ONLY void Configure(CommandBuffer& cmd, const RenderTextureDescriptor& cameraTextureDescriptor) override;
    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;
    NATIVE_ONLY void FrameCleanup(CommandBuffer& cmd) override;

private:
    struct Slice {
        Matrix4x4 view;
        Matrix4x4 projection;
    };
    struct Candidate {
        Light* light;
        /// Its place among the additional lights that the shaders get.
        int index;
        float distance;
    };
    std::vector<Candidate> m_candidates;
    std::vector<Slice> m_slices;
    std::vector<Matrix4x4> m_worldToShadow;
    std::vector<Vector4> m_params;
    std::vector<Vector4> m_kinds;
    int m_tilesPerRow = 1;
    int m_tileSize = Resolution;
    Ref<RenderTexture> m_map;
};

/// Reports a missing material of a pass, once a pass.
NATIVE_ONLY bool HasMaterial(const Ref<Material>& material, const char* what, const char* pass);
