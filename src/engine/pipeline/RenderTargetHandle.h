#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/RenderTargetId.h"
#include "engine/graphics/RenderTexture.h"

/// A camera image that passes draw into and read from. A named one can hold a multisampled texture, which the scene
/// is drawn into, and a single-sample resolve texture of the same size and format, which later passes read and draw
/// into once it holds the image. One without a name is a plain temporary known by its property id.
class RenderTargetHandle final : public RefCounted {
public:
    /// `asRendertarget` false makes a named texture that may hold samples.
    explicit RenderTargetHandle(const std::string& name = "", bool asRendertarget = true);

    /// The camera's own target: the screen or the camera's target texture.
    PROPERTY static Ref<RenderTargetHandle> CameraTarget();
    /// Read from the device, which a test may pretend to be another.
    PROPERTY static bool supportsMultisampledTextures();
    PROPERTY static bool supportsMultisampleAutoResolve();
    PROPERTY static bool canBindMSAA() { return supportsMultisampledTextures() && !supportsMultisampleAutoResolve(); }

    /// The property id of the name; -1 for the camera target.
    READONLY int id = -1;

    bool IsRenderTexuture() const { return !m_renderTextureName.empty(); }
    /// What to draw into: the multisampled texture while the handle holds samples.
    RenderTargetId Identifier() const;
    /// What to read, and after a resolve to draw into.
    RenderTargetId GetShaderResource() const;

    /// Allocates the handle's texture for this camera.
    void GetTemporary(CommandBuffer& cmd, const RenderTextureDescriptor& desc, FilterMode mode);
    void ReleaseTemporary(CommandBuffer& cmd);
    /// False when the handle holds no samples. Otherwise records the resolve, unless the device resolves by itself.
    bool ResolveAA(CommandBuffer& cmd);

    PROPERTY Ref<RenderTexture> colorHandle() const { return m_colorHandle; }
    PROPERTY Ref<RenderTexture> resolveHandle() const { return m_resolveHandle; }
    PROPERTY bool hasMsaa() const { return m_hasMsaa; }
    PROPERTY bool resolved() const { return m_resolved; }
    PROPERTY void set_resolved(bool value) { m_resolved = value; }

    /// Both the same id and the same multisampled texture.
    bool operator==(const RenderTargetHandle& other) const {
        return id == other.id && m_colorHandle.counted() == other.m_colorHandle.counted();
    }
    /// Equal to another handle only; a missing one is unequal to any that exists.
    static bool Equals(const Ref<RenderTargetHandle>& a, const Ref<RenderTargetHandle>& b);
    int GetHashCode() const { return id; }

private:
    std::string m_renderTextureName;
    Ref<RenderTexture> m_colorHandle;
    Ref<RenderTexture> m_resolveHandle;
    bool m_hasMsaa = false;
    bool m_resolved = false;
};
