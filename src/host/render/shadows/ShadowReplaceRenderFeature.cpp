/*
 * Draws a filtered set of objects with an override material and tells that material whether the
 * projector is in simple mode. Create turns the settings into a pass: queue, layers and shader
 * tags go in through the constructor, then the material and any depth or stencil override through
 * setters. AddRenderPasses enqueues the result, and Execute draws with that stored state, reading
 * just the simple mode afresh from ShadowProjector::Ins.
 */
#include "host/render/shadows/ShadowReplaceRenderFeature.h"

#include "host/render/shadows/ShadowProjector.h"

// A queueType of 1 picks the opaque queues, 2 the transparent ones, and any other value both. A
// null or empty tag list falls back to the three built-in tags, so the pass has tags to match
// either way.
ShadowReplacePass::ShadowReplacePass(const std::string& profilerTag, RenderPassEvent renderPassEvent,
                                     const List<std::string>& shaderTags, int queueType, int layerMask) {
    m_ProfilerTag = profilerTag;
    profilingName = profilerTag;
    this->renderPassEvent = renderPassEvent;
    renderQueueType = queueType;
    const RenderQueueRange range = queueType == 1   ? RenderQueueRange::opaque()
                                   : queueType == 2 ? RenderQueueRange::transparent()
                                                    : RenderQueueRange::all();
    m_FilteringSettings = {range, layerMask, 0xffffffffu};
    if (shaderTags && shaderTags.Count() > 0) {
        for (const std::string& tag : shaderTags.items())
            m_ShaderTagIdList.push_back(Shader::PropertyToID(tag));
    } else {
        for (const char* tag : {"MainForward", "LegacyForward", "DefaultUnlit"})
            m_ShaderTagIdList.push_back(Shader::PropertyToID(tag));
    }
}

Ref<Material> ShadowReplacePass::overrideMaterial() const {
    return m_overrideMaterial;
}

void ShadowReplacePass::set_overrideMaterial(const Ref<Material>& value) {
    m_overrideMaterial = value;
}

int ShadowReplacePass::overrideMaterialPassIndex() const {
    return m_overrideMaterialPassIndex;
}

void ShadowReplacePass::set_overrideMaterialPassIndex(int value) {
    m_overrideMaterialPassIndex = value;
}

// The mask bit is what marks the depth state as overridden. It is added with an or, so a stencil
// override set earlier survives, and the two setters may be called in either order.
void ShadowReplacePass::SetDetphState(bool writeEnabled, CompareFunction function) {
    m_RenderStateBlock.mask |= static_cast<int>(RenderStateMask::Depth);
    m_RenderStateBlock.depthState = {writeEnabled, function};
}

void ShadowReplacePass::SetStencilState(int reference, CompareFunction compareFunction, StencilOp passOp,
                                        StencilOp failOp, StencilOp zFailOp) {
    StencilState stencil;
    stencil.enabled = true;
    stencil.compareFunction = compareFunction;
    stencil.passOperation = passOp;
    stencil.failOperation = failOp;
    stencil.zFailOperation = zFailOp;
    m_RenderStateBlock.mask |= static_cast<int>(RenderStateMask::Stencil);
    m_RenderStateBlock.stencilReference = reference;
    m_RenderStateBlock.stencilState = stencil;
}

void ShadowReplacePass::Execute(RenderContext& context, RenderingData& renderingData) {
    static const int enableSimple = Shader::PropertyToID("_EnableSimple");
    DrawingSettings drawing;
    drawing.tags = &m_ShaderTagIdList;
    // Follows the same queueType as the filter: 2 sorts as transparent, while 1 and the mixed case
    // sort as opaque.
    drawing.sorting = renderQueueType == 2 ? SortingCriteria::CommonTransparent : SortingCriteria::CommonOpaque;
    const Ref<ShadowProjector> projector = ShadowProjector::Ins;
    // Written to the material before the draw that uses it. Without a projector the material keeps
    // the value it had last.
    if (projector && m_overrideMaterial)
        m_overrideMaterial->SetFloat(enableSimple, projector->SimpleShadow() ? 1.0f : 0.0f);
    drawing.overrideMaterial = m_overrideMaterial.get();
    drawing.overrideMaterialPassIndex = m_overrideMaterialPassIndex;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(m_ProfilerTag);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    DrawRenderers(context, renderingData, drawing, m_FilteringSettings, &m_RenderStateBlock);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void ShadowReplaceRenderFeature::Create() {
    // Without settings no pass is made here, and AddRenderPasses copes with a null pass by
    // enqueuing nothing.
    if (!settings)
        return;
    const RenderObjectsSettings& s = *settings;
    // Missing filter settings are replaced by a default object, so the reads below need no null
    // test.
    const Ref<FilterSettings> filter = s.filterSettings ? s.filterSettings : New<FilterSettings>();
    renderObjectsPass = New<ShadowReplacePass>(s.passTag, s.Event, filter->PassNames,
                                               static_cast<int>(filter->RenderQueueType), filter->LayerMask);
    renderObjectsPass->set_overrideMaterial(s.overrideMaterial);
    renderObjectsPass->set_overrideMaterialPassIndex(s.overrideMaterialPassIndex);
    // Left uncalled, the setter's mask bit stays clear and the block does not claim the depth
    // state; the stencil override below works the same way.
    if (s.overrideDepthState)
        renderObjectsPass->SetDetphState(s.enableWrite, s.depthCompareFunction);
    const StencilStateData& stencil = s.stencilSettings;
    if (stencil.overrideStencilState)
        renderObjectsPass->SetStencilState(stencil.stencilReference, stencil.stencilCompareFunction,
                                           stencil.passOperation, stencil.failOperation, stencil.zFailOperation);
}

void ShadowReplaceRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) {
    if (renderObjectsPass)
        renderer.EnqueuePass(*renderObjectsPass);
}
