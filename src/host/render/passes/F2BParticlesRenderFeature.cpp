/*
 * Queues a pass, once Create has made it, that draws the transparent-queue renderers carrying its
 * shader tag in coarse near-to-far order through the shared tagged::Draw.
 */
#include "host/render/passes/F2BParticlesRenderFeature.h"

#include "host/render/passes/internal/TaggedDraw.h"

F2BParticlesPass::F2BParticlesPass() {
    renderPassEvent = RenderPassEvent::AfterRenderingTransparents;
    profilingName = "F2BParticlesPass";
    // -1 and 0xffffffff let in every object layer and every rendering layer, so only the queue
    // range and the tag select.
    transparentFilterSettings = {RenderQueueRange::transparent(), -1, 0xffffffffu};
    shaderTagId = {Shader::PropertyToID("F2BParticlesPass")};
}

void F2BParticlesPass::Execute(RenderContext& context, RenderingData& renderingData) {
    tagged::Draw(context, renderingData, profilingName, shaderTagId, SortingCriteria::QuantizedFrontToBack,
                 transparentFilterSettings);
}

void F2BParticlesRenderFeature::Create() {
    pass = New<F2BParticlesPass>();
}

void F2BParticlesRenderFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) {
    if (pass)
        renderer.EnqueuePass(*pass);
}
