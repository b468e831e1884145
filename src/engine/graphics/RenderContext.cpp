#include "engine/graphics/RenderContext.h"

#include "engine/scene/Screen.h"

RenderContext::~RenderContext() {
    ReleaseTemporaries();
}

void RenderContext::ExecuteCommandBuffer(const CommandBuffer& commands) {
    commands.Run(*this);
}

Ref<RenderTexture> RenderContext::GetTemporary(int nameID) const {
    const auto found = m_temporaries.find(nameID);
    return found == m_temporaries.end() ? nullptr : found->second;
}

void RenderContext::RequestTemporary(int nameID, const RenderTextureDescriptor& descriptor, FilterMode filter) {
    ReleaseTemporary(nameID);
    Ref<RenderTexture> texture = RenderTexture::GetTemporary(descriptor);
    texture->filterMode = filter;
    m_temporaries[nameID] = texture;
    Shader::SetGlobalTexture(nameID, texture);
}

void RenderContext::ReleaseTemporary(int nameID) {
    const auto found = m_temporaries.find(nameID);
    if (found == m_temporaries.end())
        return;
    RenderTexture::ReleaseTemporary(found->second);
    m_temporaries.erase(found);
}

void RenderContext::ReleaseTemporaries() {
    for (const auto& [id, texture] : m_temporaries)
        RenderTexture::ReleaseTemporary(texture);
    m_temporaries.clear();
}

Ref<Texture> RenderContext::Resolve(const RenderTargetId& target) const {
    if (target.texture.counted())
        return target.texture;
    if (target.nameID == RenderTargetId::CameraTargetId)
        return cameraTarget;
    return GetTemporary(target.nameID);
}

void RenderContext::SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth) {
    colorTarget = color;
    depthTarget = depth.isCameraTarget() ? color : depth;
    if (color.isCameraTarget()) {
        viewport = cameraPixels;
        return;
    }
    const Ref<Texture> texture = Resolve(color);
    viewport = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                       : Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
