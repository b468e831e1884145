#pragma once

#include "core/Delegate.h"
#include "core/InplaceFunction.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshDraw.h"
#include "engine/graphics/RenderTargetId.h"
#include "engine/graphics/RenderTexture.h"

class RenderContext;

/// A list of graphics commands. They run when a `RenderContext`, or `Graphics`, executes the buffer, which keeps them.
class CommandBuffer final : public RefCounted {
public:
    explicit CommandBuffer(const std::string& bufferName = "") : name(bufferName) {}

    std::string name;

    /// An empty buffer from the pool.
    static Ref<CommandBuffer> Get(std::string_view name = "");
    static void Release(CommandBuffer& buffer);

    PROPERTY int commandCount() const { return static_cast<int>(m_commands.size()); }
    /// Keeps the storage of the commands, so that a buffer refilled each frame allocates nothing.
    void Clear();

    /// A pooled texture under a property id, which shaders also see as that global. It lasts until it is released or
    /// the camera stack has been drawn. Releasing one that was never requested does nothing.
    void GetTemporaryRT(int nameID, const RenderTextureDescriptor& descriptor, FilterMode filter = FilterMode::Point);
    void ReleaseTemporaryRT(int nameID);

    /// Uses the colour target's own depth buffer, as naming the camera target for `depth` does. The viewport becomes
    /// the whole target, or the camera's rectangle of the camera target.
    void SetRenderTarget(const RenderTargetId& color, const RenderTargetId& depth = {});
    /// Two colour targets of the same size at once, which a shader writes at its outputs 0 and 1.
    void SetRenderTarget(const RenderTargetId& first, const RenderTargetId& second, const RenderTargetId& depth);
    /// In pixels.
    void SetViewport(Rect pixels);
    /// Clears the viewport; clearing depth clears the stencil too. The colour is sRGB.
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color color, float depth = 1.0f);
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);

    /// Draws over all of `destination`, which stays the target, with `source` as "_MainTex". Pass -1 draws every pass,
    /// and no material makes a plain copy. The material's values and keywords are those of this moment.
    void Blit(const RenderTargetId& source, const RenderTargetId& destination, const Ref<Material>& material = nullptr,
              int pass = -1);
    /// Takes the material's values like a blit.
    void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int subMesh = 0, int pass = -1,
                  const Ref<MaterialPropertyBlock>& properties = nullptr);
    /// Resolve the samples into a single-sample texture of the same size and format.
    void ResolveAntiAliasedSurface(RenderTexture& source, RenderTexture& destination);
    void ResolveDepth(RenderTexture& source, RenderTexture& destination);

    void SetGlobalFloat(int nameID, float value);
    void SetGlobalVector(int nameID, Vector4 value);
    void SetGlobalColor(int nameID, Color value);
    void SetGlobalMatrix(int nameID, const Matrix4x4& value);
    void SetGlobalVectorArray(int nameID, const std::vector<Vector4>& values);
    void SetGlobalMatrixArray(int nameID, const std::vector<Matrix4x4>& values);
    void SetGlobalTexture(int nameID, const RenderTargetId& value);
    void SetKeyword(int keywordID, bool enabled);
    void EnableShaderKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), true); }
    void DisableShaderKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), false); }

    /// Calls `callback` at this point, with or without graphics: to fill a texture from the processor, say.
    void Invoke(const Action& callback);

    NATIVE_ONLY void Run(RenderContext& context) const;

private:
    using Command = InplaceFunction<void(RenderContext&), 160>;

    /// A copy of `values` that this buffer owns until it is cleared. The copies are reused, so the same blits each
    /// frame copy into storage they already have.
    std::shared_ptr<const gpu::PropertySheet> Snapshot(const std::shared_ptr<const gpu::PropertySheet>& values);

    std::vector<Command> m_commands;
    std::vector<std::shared_ptr<gpu::PropertySheet>> m_sheets;
    size_t m_sheetsUsed = 0;
    bool m_pooled = false;
};
