/*
 * Shared helpers for the tagged passes: one draw routine, event arithmetic, and a holder that
 * finds the camera's targets under either kind of renderer. Draw passes on a pointer to the
 * caller's tags, so that vector has to outlive the call. CameraSource must be filled by Take
 * before Color or Depth is asked; both resolve the handle at each call.
 */
#include "host/render/passes/internal/TaggedDraw.h"

#include <algorithm>
#include <cstdint>

#include "engine/pipeline/ForwardRenderer.h"

namespace tagged {

void Draw(RenderContext& context, RenderingData& renderingData, std::string_view bufferName,
          const std::vector<int>& tags, SortingCriteria sorting, const FilteringSettings& filter) {
    const Ref<CommandBuffer> cmd = CommandBuffer::Get(bufferName);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    DrawingSettings drawing;
    drawing.tags = &tags;
    drawing.sorting = sorting;
    DrawRenderers(context, renderingData, drawing, filter);
    context.ExecuteCommandBuffer(*cmd);
    CommandBuffer::Release(*cmd);
}

RenderPassEvent At(RenderPassEvent event, int delta) {
    // Summed in 64 bits so that INT32_MAX + 1 is held at INT32_MAX instead of overflowing.
    const int64_t sum = static_cast<int64_t>(event) + delta;
    return static_cast<RenderPassEvent>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

bool IsForwardRenderer(const CameraRenderer& renderer) {
    return dynamic_cast<const ForwardRenderer*>(&renderer) != nullptr;
}

void CameraSource::Take(CameraRenderer& renderer) {
    const auto* forward = dynamic_cast<const ForwardRenderer*>(&renderer);
    useHandle = forward != nullptr;
    // Another renderer clears both handles, so none stays from an earlier Take; the identifiers
    // below also serve when a handle is null.
    handle = forward ? forward->activeCameraColorAttachment() : nullptr;
    depthHandle = forward ? forward->activeCameraDepthAttachment() : nullptr;
    identifier = renderer.cameraColorTarget();
    depthIdentifier = renderer.cameraDepthTarget();
}

RenderTargetId CameraSource::Color() const {
    return useHandle && handle ? handle->GetShaderResource() : identifier;
}

RenderTargetId CameraSource::Depth() const {
    return useHandle && depthHandle ? depthHandle->GetShaderResource() : depthIdentifier;
}

} // namespace tagged
