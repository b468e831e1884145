#pragma once

#include "engine/graphics/Camera.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshDraw.h"

class CommandBuffer;

/// Drawing without a renderer. What is submitted is culled, sorted and lit like a renderer's mesh, by `camera` or else
/// by every camera that sees its layer, until this frame's rendering ends. Submit from any update, or from the
/// pipeline's begin events.
class Graphics {
public:
    /// A draw from `Submit`, for the cameras of this frame.
    struct NATIVE_ONLY Submitted {
        MeshDraw draw;
        Ref<Camera> camera;
    };

    NATIVE_ONLY static void Submit(MeshDraw draw, const Ref<Camera>& camera = nullptr);

    static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, Material& material, int layer = 0,
                         const Ref<Camera>& camera = nullptr, int subMesh = 0,
                         const Ref<MaterialPropertyBlock>& properties = nullptr,
                         ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true);
    /// One draw, with a copy of the mesh at each matrix.
    static void DrawMeshInstanced(Mesh& mesh, int subMesh, Material& material, const std::vector<Matrix4x4>& matrices,
                                  const Ref<MaterialPropertyBlock>& properties = nullptr,
                                  ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                  int layer = 0, const Ref<Camera>& camera = nullptr);
    /// The counts come from `arguments` on the device: index count, instance count, first index, base vertex and 0.
    /// `matrices` has one for each instance; without it the shader places them. `bounds` encloses them all.
    static void DrawMeshInstancedIndirect(Mesh& mesh, int subMesh, Material& material, Bounds bounds,
                                          ComputeBuffer& arguments, const Ref<ComputeBuffer>& matrices = nullptr,
                                          const Ref<MaterialPropertyBlock>& properties = nullptr,
                                          ShadowCastingMode castShadows = ShadowCastingMode::On,
                                          bool receiveShadows = true, int layer = 0,
                                          const Ref<Camera>& camera = nullptr);

    /// Draws at once, like `GL`, with the pass that `Material.SetPass` chose.
    static void DrawMeshNow(Mesh& mesh, const Matrix4x4& matrix, int subMesh = 0);
    /// Fills `destination`, or the screen, at once and leaves it active; see `CommandBuffer.Blit`.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& destination,
                     const Ref<Material>& material = nullptr, int pass = -1);
    /// Runs the commands at once, and then goes back to the target that was active.
    static void ExecuteCommandBuffer(const CommandBuffer& commands);

    /// What was submitted since the last frame's rendering ended.
    NATIVE_ONLY static const std::vector<Submitted>& submitted();
    /// Drops what was submitted, at the end of a frame's rendering.
    NATIVE_ONLY static void ClearSubmitted();
};
