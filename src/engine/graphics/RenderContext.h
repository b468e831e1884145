#pragma once

#include <map>

#include "engine/graphics/CommandBuffer.h"

namespace gpu {
struct RenderState;
}

/// Carries out command buffers for a frame: it holds their temporaries, the target and the matrices. Temporaries
/// last until they are released or `ReleaseTemporaries` ends the camera stack. Without graphics it keeps the same
/// state and draws nothing.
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
    /// Where the camera target keeps its depth, when not in `cameraTarget` itself.
    NATIVE_ONLY Ref<RenderTexture> cameraDepth;
    /// The camera's rectangle on its target, in pixels.
    NATIVE_ONLY Rect cameraPixels;

    NATIVE_ONLY RenderTargetId colorTarget;
    NATIVE_ONLY RenderTargetId depthTarget;
    NATIVE_ONLY Rect viewport;
    NATIVE_ONLY Matrix4x4 view = Matrix4x4::identity;
    NATIVE_ONLY Matrix4x4 projection = Matrix4x4::identity;
    /// Swaps front and back faces, with `GL.invertCulling`.
    NATIVE_ONLY bool invertCulling = false;

    /// Makes the targets current; the viewport becomes the whole target, or the camera's rectangle of its target.
    NATIVE_ONLY void SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth);
    /// Two colour targets of the same size, which a shader writes at locations 0 and 1.
    NATIVE_ONLY void SetRenderTargets(const RenderTargetId& first, const RenderTargetId& second,
                                      const RenderTargetId& depth);
    /// The second colour target while two are set; the camera target otherwise.
    NATIVE_ONLY RenderTargetId secondColorTarget;
    NATIVE_ONLY void SetViewport(Rect pixels);
    /// The colour is sRGB.
    NATIVE_ONLY void Clear(bool clearDepth, bool clearColor, Color color, float depth);
    /// Draws one pass of the draw's material; `values` replaces the material's values when set.
    NATIVE_ONLY void Draw(const MeshDraw& draw, int pass, const gpu::RenderState* state = nullptr,
                          const std::shared_ptr<const gpu::PropertySheet>& values = nullptr);
    /// Fills the whole of `destination`, which stays the target, with `source` as "_MainTex".
    /// With `wholeTarget` false, into the current viewport of the target that is already set.
    NATIVE_ONLY void Blit(const RenderTargetId& source, const RenderTargetId& destination, const Material* material,
                          const std::shared_ptr<const gpu::PropertySheet>& values, int pass, bool wholeTarget = true);
    NATIVE_ONLY void ResolveSamples(RenderTexture& source, RenderTexture& destination);

private:
    void Bind();

    /// A few at a time, by property id; the list keeps its storage from frame to frame.
    std::vector<std::pair<int, Ref<RenderTexture>>> m_temporaries;
};
