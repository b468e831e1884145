/*
 * Two features that each build one tagged pass in Create and queue it per camera in
 * AddRenderPasses; the drawing goes through tagged::Draw in the common opaque order. The event,
 * queue range and layer mask are fixed into the pass when Create runs, so a changed field takes
 * effect only at the next Create. The outlines also ask a per-camera switch, while the eyebrows
 * need nothing but their pass.
 */
#include "host/render/passes/OutlineRenderFeature.h"

#include "host/render/features/RenderFeatureSetting.h"
#include "host/render/passes/internal/TaggedDraw.h"

OutlineRenderPass::OutlineRenderPass(RenderPassEvent event, RenderQueueRange range, int layerMask) {
    renderPassEvent = event;
    profilingName = "OutlinePass";
    filterSettings = {range, -1, static_cast<uint32_t>(layerMask)};
    shaderTagId = {Shader::PropertyToID("OutlinePass")};
}

void OutlineRenderPass::Execute(RenderContext& context, RenderingData& renderingData) {
    tagged::Draw(context, renderingData, profilingName, shaderTagId, SortingCriteria::CommonOpaque, filterSettings);
}

void OutlineRenderFeature::Create() {
    RenderQueueRange range = RenderQueueRange::all();
    // The event picks the range: the default AfterRenderingOpaques comes before
    // BeforeRenderingTransparents and gets the opaque queues, while BeforeRenderingTransparents
    // itself already gets the transparent ones.
    if (!RendererAll)
        range = Event < RenderPassEvent::BeforeRenderingTransparents ? RenderQueueRange::opaque()
                                                                     : RenderQueueRange::transparent();
    pass = New<OutlineRenderPass>(Event, range, layerMask);
}

void OutlineRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) {
    if (pass && RenderFeatureSetting::GetOutlineEnabled(*renderingData.cameraData.camera))
        renderer.EnqueuePass(*pass);
}

FlutterEyebrowRenderPass::FlutterEyebrowRenderPass(RenderPassEvent event, int layerMask) {
    renderPassEvent = event;
    profilingName = "FlutterEyebrowPass";
    filterSettings = {RenderQueueRange::all(), -1, static_cast<uint32_t>(layerMask)};
    shaderTagId = {Shader::PropertyToID("FlutterEyebrowPass")};
}

void FlutterEyebrowRenderPass::Execute(RenderContext& context, RenderingData& renderingData) {
    tagged::Draw(context, renderingData, profilingName, shaderTagId, SortingCriteria::CommonOpaque, filterSettings);
}

void FlutterEyebrowRenderFeature::Create() {
    // The step of -1 puts the eyebrows ahead of passes queued at Event itself.
    pass = New<FlutterEyebrowRenderPass>(tagged::At(Event, -1), layerMask);
}

void FlutterEyebrowRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) {
    if (pass)
        renderer.EnqueuePass(*pass);
}
