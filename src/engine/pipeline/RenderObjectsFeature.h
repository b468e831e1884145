#pragma once

#include "engine/pipeline/RendererPasses.h"

/// Draws the visible objects of some layers once more, with the passes of one "LightMode" tag, at a chosen event and
/// into whatever the camera draws into at that point.
class RenderObjectsFeature final : public RendererFeature {
public:
    RenderObjectsFeature() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;
    int layerMask = -1;
    /// Empty for the "Forward" and untagged passes.
    std::string lightModeTag;
    /// Front to back in the opaque queues; back to front in the transparent ones otherwise.
    bool opaque = true;

    NATIVE_ONLY void AddRenderPasses(CameraRenderer& renderer, RenderingData& renderingData) override;

private:
    Ref<DrawObjectsPass> m_pass;
    RenderPassEvent m_event = RenderPassEvent::AfterRenderingOpaques;
    int m_layerMask = -1;
    std::string m_tag;
    bool m_opaque = true;
};
