#include "engine/pipeline/CameraRenderer.h"

#include <algorithm>

#include "core/Log.h"

void CameraRenderer::EnqueuePass(RenderPass& pass) {
    m_queue.push_back({&pass, m_addingFeatures ? 0 : 1, m_queue.size()});
}

std::vector<Ref<RenderPass>> CameraRenderer::SortedPasses() const {
    std::vector<Queued> queue = m_queue;
    std::stable_sort(queue.begin(), queue.end(), [](const Queued& a, const Queued& b) {
        const int ea = static_cast<int>(a.pass->renderPassEvent);
        const int eb = static_cast<int>(b.pass->renderPassEvent);
        if (ea != eb)
            return ea < eb;
        return a.owner < b.owner;
    });
    std::vector<Ref<RenderPass>> passes;
    for (const Queued& queued : queue)
        passes.push_back(queued.pass);
    return passes;
}

void CameraRenderer::AddFeaturePasses(RenderingData& renderingData) {
    m_addingFeatures = true;
    const std::vector<Ref<RendererFeature>> snapshot = features;
    for (const Ref<RendererFeature>& feature : snapshot) {
        if (!feature || !feature->isActive())
            continue;
        if (std::find(m_created.begin(), m_created.end(), feature.get()) == m_created.end()) {
            m_created.push_back(feature.get());
            logging::Guarded([&] { feature->Create(); });
        }
        logging::Guarded([&] { feature->AddRenderPasses(*this, renderingData); });
    }
    m_addingFeatures = false;
    std::erase_if(m_queue, [](const Queued& queued) { return !queued.pass; });
}

void CameraRenderer::Execute(RenderContext& context, RenderingData& renderingData) {
    const std::vector<Ref<RenderPass>> passes = SortedPasses();
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Configure");
    for (const Ref<RenderPass>& pass : passes) {
        if (!pass)
            continue;
        pass->ResetTarget();
        cmd->Clear();
        pass->Configure(*cmd, renderingData.cameraData.cameraTargetDescriptor);
        context.ExecuteCommandBuffer(*cmd);
        if (pass->overridesCameraTarget())
            context.SetRenderTarget(pass->colorAttachment(), pass->depthAttachment());
        else
            context.SetRenderTarget(cameraColorTarget(), cameraDepthTarget());
        if (pass->clearsColor() || pass->clearsDepth())
            context.Clear(pass->clearsDepth(), pass->clearsColor(), pass->clearColor(), 1.0f);
        context.view = renderingData.cameraData.view;
        context.projection = renderingData.cameraData.projection;
        logging::Guarded([&] { pass->Execute(context, renderingData); });
    }
    for (const Ref<RenderPass>& pass : passes) {
        cmd->Clear();
        pass->FrameCleanup(*cmd);
        context.ExecuteCommandBuffer(*cmd);
    }
    CommandBuffer::Release(*cmd);
    m_queue.clear();
}

void CameraRenderer::FinishRendering(CommandBuffer& /*cmd*/) {
    // A renderer without camera images has nothing to give back.
}

Ref<CameraRenderer> CameraRendererData::renderer() {
    if (!m_renderer) {
        m_renderer = Create();
    }
    m_renderer->features = rendererFeatures.items();
    return m_renderer;
}
