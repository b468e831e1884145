#pragma once

#include <map>

#include "engine/graphics/CommandBuffer.h"

/// Carries out command buffers for a frame: it holds their temporaries, the target and the matrices. Temporaries
/// last until they are released or `ReleaseTemporaries` ends the camera stack.
class RenderContext final : public RefCounted {
public:
    RenderContext() = default;
    ~RenderContext() override;

    /// Runs the commands now.
    void ExecuteCommandBuffer(const CommandBuffer& commands);

    /// The temporary under a property id; absent when it was not requested.
    Ref<RenderTexture> GetTemporary(int nameID) const;
    NATIVE_ONLY void RequestTemporary(int nameID, const RenderTextureDescriptor& descriptor, FilterMode filter);
    NATIVE_ONLY void ReleaseTemporary(int nameID);
    NATIVE_ONLY void ReleaseTemporaries();

    /// What `RenderTargetId` names in this context: absent for the camera's target and an unknown temporary.
    NATIVE_ONLY Ref<Texture> Resolve(const RenderTargetId& target) const;

    /// The camera target: absent for the screen.
    NATIVE_ONLY Ref<RenderTexture> cameraTarget;
    /// The camera's rectangle on its target, in pixels.
    NATIVE_ONLY Rect cameraPixels;

    NATIVE_ONLY RenderTargetId colorTarget;
    NATIVE_ONLY RenderTargetId depthTarget;
    NATIVE_ONLY Rect viewport;
    NATIVE_ONLY Matrix4x4 view = Matrix4x4::identity;
    NATIVE_ONLY Matrix4x4 projection = Matrix4x4::identity;

    NATIVE_ONLY void SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth);

private:
    std::map<int, Ref<RenderTexture>> m_temporaries;
};
