#include "engine/pipeline/RenderPass.h"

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
