/*
 * Keeps the textures behind one camera image and decides which of them a pass draws into or reads.
 * GetTemporary allocates them, ResolveAA marks the image as resolved, and from then on
 * GetShaderResource answers with the single-sample texture, while Identifier goes on naming the
 * multisampled one. ReleaseTemporary drops both and resets the flags, so the next GetTemporary
 * starts afresh.
 */
#include "engine/pipeline/RenderTargetHandle.h"

#include "engine/graphics/GraphicsDevice.h"

RenderTargetHandle::RenderTargetHandle(const std::string& name, bool asRendertarget) {
    id = name.empty() ? -1 : Shader::PropertyToID(name);
    if (!asRendertarget)
        m_renderTextureName = name;
}

Ref<RenderTargetHandle> RenderTargetHandle::CameraTarget() {
    // One shared handle with the id -1, which passes compare against to tell the camera's own
    // target from a temporary.
    static const Ref<RenderTargetHandle> camera = New<RenderTargetHandle>();
    return camera;
}

bool RenderTargetHandle::supportsMultisampledTextures() {
    return GraphicsDevice::supportsMultisampledTextures;
}

bool RenderTargetHandle::supportsMultisampleAutoResolve() {
    return GraphicsDevice::supportsMultisampleAutoResolve;
}

RenderTargetId RenderTargetHandle::Identifier() const {
    if (id == -1)
        return {};
    if (IsRenderTexuture() && m_hasMsaa && m_colorHandle)
        return RenderTargetId(*m_colorHandle);
    return RenderTargetId(id);
}

RenderTargetId RenderTargetHandle::GetShaderResource() const {
    if (id == -1)
        return {};
    if (IsRenderTexuture() && m_hasMsaa) {
        if (m_resolved && m_resolveHandle)
            return RenderTargetId(*m_resolveHandle);
        if (m_colorHandle)
            return RenderTargetId(*m_colorHandle);
    }
    return RenderTargetId(id);
}

void RenderTargetHandle::GetTemporary(CommandBuffer& cmd, const RenderTextureDescriptor& desc, FilterMode mode) {
    if (!IsRenderTexuture()) {
        cmd.GetTemporaryRT(id, desc, mode);
        return;
    }
    // With 4 samples asked for on a device that has multisampled textures the handle makes its own
    // pair; with 1 sample, or without that support, it falls back to a plain temporary under its
    // id.
    m_hasMsaa = desc.msaaSamples >= 2 && supportsMultisampledTextures();
    if (!m_hasMsaa) {
        cmd.GetTemporaryRT(id, desc, mode);
        return;
    }
    // A texture the handle already holds is kept, so a second call before ReleaseTemporary
    // allocates nothing and ignores the new descriptor.
    if (!m_colorHandle) {
        RenderTextureDescriptor samples = desc;
        samples.bindMS = !supportsMultisampleAutoResolve();
        m_colorHandle = RenderTexture::GetTemporary(samples);
        m_colorHandle->filterMode = mode;
        m_colorHandle->set_name(m_renderTextureName);
        m_colorHandle->Create();
    }
    if (!m_resolveHandle) {
        RenderTextureDescriptor single = desc;
        single.msaaSamples = 1;
        single.bindMS = false;
        m_resolveHandle = RenderTexture::GetTemporary(single);
        m_resolveHandle->filterMode = mode;
        m_resolveHandle->set_name(m_renderTextureName + "_resolved");
        m_resolveHandle->Create();
        // The new texture has no image yet, so reads must go to the samples until a resolve.
        m_resolved = false;
    }
}

void RenderTargetHandle::ReleaseTemporary(CommandBuffer& cmd) {
    if (!IsRenderTexuture()) {
        cmd.ReleaseTemporaryRT(id);
        return;
    }
    if (m_colorHandle)
        RenderTexture::ReleaseTemporary(m_colorHandle);
    else
        cmd.ReleaseTemporaryRT(id);
    if (m_resolveHandle)
        RenderTexture::ReleaseTemporary(m_resolveHandle);
    m_colorHandle = nullptr;
    m_resolveHandle = nullptr;
    m_hasMsaa = false;
    m_resolved = false;
}

bool RenderTargetHandle::ResolveAA(CommandBuffer& cmd) {
    if (!m_hasMsaa || !m_colorHandle || !m_resolveHandle)
        return false;
    if (!supportsMultisampleAutoResolve()) {
        if (m_colorHandle->descriptor().isDepthOnly())
            cmd.ResolveDepth(*m_colorHandle, *m_resolveHandle);
        else
            cmd.ResolveAntiAliasedSurface(*m_colorHandle, *m_resolveHandle);
    }
    // Set even where nothing was recorded: on a device that resolves by itself, the caller decides
    // how the resolve texture is filled.
    m_resolved = true;
    return true;
}

bool RenderTargetHandle::Equals(const Ref<RenderTargetHandle>& a, const Ref<RenderTargetHandle>& b) {
    if (!a || !b)
        return !a && !b;
    return *a == *b;
}
