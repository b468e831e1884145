#pragma once

#include <optional>

#include "engine/graphics/Material.h"
#include "engine/graphics/Mesh.h"
#include "engine/math/Rect.h"

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };

/// Many copies of a mesh in one draw. The shader is compiled with `INSTANCING_ON`.
struct NATIVE_ONLY Instancing {
    /// An object-to-world matrix for each instance: one of these two, or neither for a shader that places the
    /// instances itself.
    std::vector<Matrix4x4> matrices;
    Ref<ComputeBuffer> matrixBuffer;
    /// How many, unless `arguments` is set.
    int count = 0;
    /// Five 32-bit numbers from byte `argumentsOffset`: index count, instance count, first index, base vertex, 0.
    Ref<ComputeBuffer> arguments;
    int argumentsOffset = 0;
};

/// One sub-mesh to draw, with all that culling, filtering and sorting ask about it.
struct NATIVE_ONLY MeshDraw {
    Ref<Mesh> mesh;
    int subMesh = 0;
    Ref<Material> material;
    /// `MaterialPropertyBlock::values()`, or null.
    std::shared_ptr<const gpu::PropertySheet> properties;
    Matrix4x4 matrix = Matrix4x4::identity;
    /// In the world. Left empty, it is worked out from the mesh and the matrix.
    std::optional<Bounds> bounds;
    int layer = 0;
    uint32_t renderingLayerMask = 1;
    int sortingLayerID = 0;
    /// Decides before the queue and the distance do: give each batch of a user interface the next number.
    int sortingOrder = 0;
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    /// The part of the camera's viewport that may change, from (0, 0) at the bottom left to (1, 1).
    std::optional<Rect> scissor;
    std::shared_ptr<const Instancing> instancing;
};
