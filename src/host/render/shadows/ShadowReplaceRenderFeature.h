#pragma once

#include "core/Collections.h"
#include "engine/pipeline/CameraRenderer.h"
#include "engine/pipeline/DrawingSettings.h"

/// Draws the objects of a filter again with one material and, if asked, a depth and stencil state of its own. Before
/// each draw it tells the material through "_EnableSimple" whether the projector shadows are in simple mode.
class ShadowReplacePass final : public RenderPass {
public:
    /// The three tags "MainForward", "LegacyForward" and "DefaultUnlit" when none are given.
    ShadowReplacePass(const std::string& profilerTag, RenderPassEvent renderPassEvent,
                      const List<std::string>& shaderTags, int renderQueueType, int layerMask);

    PROPERTY Ref<Material> overrideMaterial() const;
    PROPERTY void set_overrideMaterial(const Ref<Material>& value);
    PROPERTY int overrideMaterialPassIndex() const;
    PROPERTY void set_overrideMaterialPassIndex(int value);

    void SetDetphState(bool writeEnabled, CompareFunction function);
    void SetStencilState(int reference, CompareFunction compareFunction, StencilOp passOp, StencilOp failOp,
                         StencilOp zFailOp);

    NATIVE_ONLY void Execute(RenderContext& context, RenderingData& renderingData) override;

private:
    int renderQueueType = 1;
    FilteringSettings m_FilteringSettings;
    std::string m_ProfilerTag;
    Ref<Material> m_overrideMaterial;
    int m_overrideMaterialPassIndex = 0;
    std::vector<int> m_ShaderTagIdList;
    RenderStateBlock m_RenderStateBlock;
};

/// Redraws a filtered set of objects with an override material, tied to the projector shadows' simple mode.
class ShadowReplaceRenderFeature final : public RendererFeature {
public:
    enum class RenderQueueType { All, Opaque, Transparent };

    class FilterSettings final : public RefCounted {
    public:
        ShadowReplaceRenderFeature::RenderQueueType RenderQueueType =
            ShadowReplaceRenderFeature::RenderQueueType::Opaque;
        /// No layer until the renderer asset names some.
        int LayerMask = 0;
        /// Null or empty for the default tags.
        List<std::string> PassNames = nullptr;
    };

    class RenderObjectsSettings final : public RefCounted {
    public:
        std::string passTag = "ShadowReplaceRenderFeature";
        RenderPassEvent Event = RenderPassEvent::AfterRenderingOpaques;
        Ref<FilterSettings> filterSettings = New<FilterSettings>();
        Ref<Material> overrideMaterial;
        int overrideMaterialPassIndex = 0;
        bool overrideDepthState = false;
        CompareFunction depthCompareFunction = CompareFunction::LessEqual;
        bool enableWrite = true;
        StencilStateData stencilSettings;
    };

    Ref<RenderObjectsSettings> settings = New<RenderObjectsSettings>();

    void Create() override;
    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<ShadowReplacePass> renderObjectsPass;
};
