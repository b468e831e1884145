#include "engine/pipeline/RenderObjectsFeature.h"

void RenderObjectsFeature::AddRenderPasses(CameraRenderer& renderer, RenderingData& /*renderingData*/) {
    // The pass is made again only when a setting changed, so that a steady frame looks nothing up.
    if (!m_pass || m_event != renderPassEvent || m_layerMask != layerMask || m_tag != lightModeTag ||
        m_opaque != opaque) {
        m_event = renderPassEvent;
        m_layerMask = layerMask;
        m_tag = lightModeTag;
        m_opaque = opaque;
        std::vector<int> tags;
        if (!m_tag.empty())
            tags.push_back(Shader::PropertyToID(m_tag));
        m_pass = New<DrawObjectsPass>("Render Objects", m_opaque, m_event,
                                      m_opaque ? RenderQueueRange::opaque() : RenderQueueRange::transparent(),
                                      m_layerMask, std::move(tags));
    }
    renderer.EnqueuePass(*m_pass);
}
