/*
 * Holds a pass's target and clear settings and sorts a camera's draws by pass tag. ResetTarget
 * undoes both ConfigureTarget and ConfigureClear, after which the pass draws into the camera's
 * target again. TagIndex must be built after the list of draws is complete, since its entries are
 * places in that list.
 */
#include "engine/pipeline/RenderPass.h"

#include <algorithm>

void RenderPass::ConfigureTarget(const RenderTargetId& color, const RenderTargetId& depth) {
    m_color = color;
    m_depth = depth;
    m_overrideTarget = true;
}

void RenderPass::ConfigureClear(bool clearDepth, bool clearColor, Color color) {
    m_clearDepth = clearDepth;
    m_clearColor = clearColor;
    m_clearColorValue = color;
}

void RenderPass::ResetTarget() {
    m_color = {};
    m_depth = {};
    m_overrideTarget = false;
    m_clearDepth = m_clearColor = false;
}

void RenderPass::Configure(CommandBuffer& /*cmd*/, const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {
    // A pass that draws into the camera's target needs nothing here.
}

void RenderPass::FrameCleanup(CommandBuffer& /*cmd*/) {
    // A pass that took nothing has nothing to give back.
}

void TagIndex::Build(const std::vector<MeshDraw>& draws) {
    for (Bucket& bucket : m_buckets)
        bucket.entries.clear();
    m_indexed = draws.size();
    for (size_t index = 0; index < draws.size(); ++index) {
        const Material* material = draws[index].material.get();
        const Shader* shader = material ? material->liveShader() : nullptr;
        const int passes = shader ? shader->passCount() : 0;
        for (int pass = 0; pass < passes; ++pass) {
            const int tag = material->PassTag(pass);
            // Of several passes with one tag, only the one that PassWithTag picks is entered, so a
            // draw stands at most once under each tag.
            if (material->PassWithTag(tag) != pass)
                continue;
            auto bucket = std::ranges::find(m_buckets, tag, &Bucket::tag);
            if (bucket == m_buckets.end())
                bucket = m_buckets.insert(bucket, Bucket{tag, {}});
            bucket->entries.push_back({static_cast<uint32_t>(index), pass});
        }
    }
}

std::span<const TagIndex::Entry> TagIndex::Find(int tag) const {
    const auto bucket = std::ranges::find(m_buckets, tag, &Bucket::tag);
    // The span points into the bucket's own storage, so it is valid only until the next Build.
    return bucket == m_buckets.end() ? std::span<const Entry>() : std::span<const Entry>(bucket->entries);
}
