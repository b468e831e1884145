/*
 * Collects the passes of one camera in a queue, sorts them and runs them, and keeps the features'
 * part in that queue. For each camera the queue fills first, from `AddFeaturePasses` and the
 * renderer's own `Setup`, and `Execute` then sorts it by index, runs it and empties it. While
 * features add passes, a flag marks what they enqueue, which decides ties at the same event. A
 * renderer asset makes its renderer on demand and hands it the current feature list at each
 * request.
 */
#include "engine/pipeline/CameraRenderer.h"

#include <algorithm>

#include "core/Log.h"

void CameraRenderer::EnqueuePass(RenderPass& pass) {
    m_queue.push_back({&pass, m_addingFeatures ? 0 : 1, m_queue.size()});
}

std::vector<Ref<RenderPass>> CameraRenderer::SortedPasses() const {
    std::vector<Ref<RenderPass>> passes;
    SortPasses(passes);
    return passes;
}

void CameraRenderer::SortPasses(std::vector<Ref<RenderPass>>& passes) const {
    // Equal passes compare as not before each other, so they stay in the order they were queued.
    // Take a renderer's pass at 450, then a feature's at 450, then a renderer's at 250: the
    // indices go from [0] to [1, 0] to [2, 1, 0], so 250 runs first and the feature's pass
    // precedes the renderer's.
    const auto before = [](const Queued& a, const Queued& b) {
        const int ea = static_cast<int>(a.pass->renderPassEvent);
        const int eb = static_cast<int>(b.pass->renderPassEvent);
        if (ea != eb)
            return ea < eb;
        return a.owner < b.owner;
    };
    // An insertion sort over the indices is stable and needs no buffer; a camera has a few passes.
    std::vector<size_t>& order = m_order;
    order.clear();
    for (size_t i = 0; i < m_queue.size(); ++i) {
        order.push_back(i);
        for (size_t j = order.size() - 1; j > 0 && before(m_queue[order[j]], m_queue[order[j - 1]]); --j)
            std::swap(order[j], order[j - 1]);
    }
    passes.clear();
    for (const size_t index : order)
        passes.push_back(m_queue[index].pass);
}

bool CameraRenderer::HasPassAfter(RenderPassEvent event) const {
    return std::any_of(m_queue.begin(), m_queue.end(), [&](const Queued& queued) {
        // A pass at `event` itself does not count.
        return queued.pass && static_cast<int>(queued.pass->renderPassEvent) > static_cast<int>(event);
    });
}

bool CameraRenderer::HasActiveFeature() const {
    return std::any_of(features.begin(), features.end(),
                       [](const Ref<RendererFeature>& feature) { return feature && feature->isActive(); });
}

void CameraRenderer::AddFeaturePasses(RenderingData& renderingData) {
    m_addingFeatures = true;
    // A feature may change the list while it adds its passes; the copy's storage is kept for the next camera.
    std::vector<Ref<RendererFeature>> snapshot;
    snapshot.swap(m_features);
    snapshot.assign(features.begin(), features.end());
    struct Keep {
        std::vector<Ref<RendererFeature>>& snapshot;
        std::vector<Ref<RendererFeature>>& kept;
        ~Keep() {
            // Clearing drops the references, so no feature is kept alive from here between
            // cameras. Of the two buffers the larger one stays.
            snapshot.clear();
            if (snapshot.capacity() > kept.capacity())
                snapshot.swap(kept);
        }
    } keep{snapshot, m_features};
    for (const Ref<RendererFeature>& feature : snapshot) {
        if (!feature || !feature->isActive())
            continue;
        const auto created = std::find_if(m_created.begin(), m_created.end(), [&](const Weak<RendererFeature>& each) {
            // An expired entry locks to null and so cannot match a live feature.
            return each.Lock().get() == feature.get();
        });
        if (created == m_created.end()) {
            std::erase_if(m_created, [](const Weak<RendererFeature>& each) { return !each; });
            // Recorded before `Create` is called, so a feature is not created a second time by
            // this renderer.
            m_created.emplace_back(feature.get());
            logging::Guarded([&] { feature->Create(); });
        }
        logging::Guarded([&] { feature->AddRenderPasses(*this, renderingData); });
    }
    m_addingFeatures = false;
    // Sorting reads the event through each queued pass, so entries without one must go first.
    std::erase_if(m_queue, [](const Queued& queued) { return !queued.pass; });
}

void CameraRenderer::Execute(RenderContext& context, RenderingData& renderingData) {
    // The sorted list's storage is kept for the next camera; a camera rendered from inside a pass gets its own.
    std::vector<Ref<RenderPass>> passes;
    passes.swap(m_passes);
    SortPasses(passes);
    struct Keep {
        std::vector<Ref<RenderPass>>& passes;
        std::vector<Ref<RenderPass>>& kept;
        ~Keep() {
            passes.clear();
            if (passes.capacity() > kept.capacity())
                passes.swap(kept);
        }
    } keep{passes, m_passes};
    const Ref<CommandBuffer> cmd = CommandBuffer::Get("Configure");
    for (const Ref<RenderPass>& pass : passes) {
        if (!pass)
            continue;
        pass->ResetTarget();
        cmd->Clear();
        // `Configure` and its commands come before the target is bound, because the pass's
        // attachments and clear choices are read only afterwards.
        pass->Configure(*cmd, renderingData.cameraData.cameraTargetDescriptor);
        context.ExecuteCommandBuffer(*cmd);
        if (pass->overridesCameraTarget())
            context.SetRenderTarget(pass->colorAttachment(), pass->depthAttachment());
        else
            context.SetRenderTarget(cameraColorTarget(), cameraDepthTarget());
        if (pass->clearsColor() || pass->clearsDepth())
            context.Clear(pass->clearsDepth(), pass->clearsColor(), pass->clearColor(), 1.0f);
        // Set again for each pass, so that matrices changed by one pass do not reach the next.
        context.view = renderingData.cameraData.view;
        context.projection = renderingData.cameraData.projection;
        logging::Guarded([&] { pass->Execute(context, renderingData); });
    }
    // Cleanup waits until the last pass has executed, so what a pass releases here was still there
    // for those after it.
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
    // After `SetDirty` the new renderer has an empty record of created features, so `Create` is
    // called on them again.
    if (!m_renderer) {
        m_renderer = Create();
    }
    m_renderer->features = rendererFeatures.items();
    return m_renderer;
}
