/*
 * Redraws opaque receivers with the projector's material, which lays the shadow over them. The
 * feature creates the pass once per Create call and enqueues it for the renderer it is given. The
 * pass looks up ShadowProjector::Ins as it executes, so a replaced projector is picked up without
 * rebuilding, and it draws nothing without an active projector object, its component and a
 * material.
 */
#include "host/render/shadows/ShadowProjectorRenderFeature.h"

#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "host/render/shadows/ShadowProjector.h"

ShadowProjectorPass::ShadowProjectorPass() {
    renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    profilingName = "ShadowProjectorPass";
    shaderTagId = {Shader::PropertyToID("MainForward")};
    // Kept as the receivers' filter has always read it: a layer's index where a mask of rendering layers is meant.
    renderingLayerMask = static_cast<uint32_t>(LayerMask::NameToLayer("ShadowReciver"));
}

void ShadowProjectorPass::Execute(RenderContext& context, RenderingData& renderingData) {
    const Ref<ShadowProjector> projector = ShadowProjector::Ins;
    if (!projector || !projector->gameObject().activeSelf())
        return;
    const Ref<::Projector> component = projector->Projector();
    if (!component || !component->material)
        return;
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(profilingName);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    DrawingSettings drawing;
    drawing.tags = &shaderTagId;
    drawing.sorting = SortingCriteria::CommonOpaque;
    drawing.overrideMaterial = component->material.get();
    drawing.overrideMaterialPassIndex = 0;
    // With casters on layer 3 and blobs on layer 5, ignoreLayers is 40; its complement admits the
    // other layers, so casters are not drawn again as receivers.
    const FilteringSettings filter = {
        {renderQueueLowerBound, renderQueueUpperBound}, ~component->ignoreLayers, renderingLayerMask};
    DrawRenderers(context, renderingData, drawing, filter, &renderStateBlock);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

void ShadowProjectorRenderFeature::Create() {
    pass = New<ShadowProjectorPass>();
}

void ShadowProjectorRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) {
    if (pass)
        renderer.EnqueuePass(*pass);
}
