#pragma once

#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/Renderer.h"

/// Draws the mesh of the `MeshFilter` on its object.
class MeshRenderer final : public Renderer {
public:
    PROPERTY Bounds bounds() const override;

protected:
    Ref<Mesh> MeshToDraw(const Camera& camera) override;

private:
    Mesh* FindMesh() const;

    mutable Ref<MeshFilter> m_filter;
    /// `m_bounds` holds for these versions of the mesh and the transform.
    mutable uint64_t m_meshVersion = 0;
    mutable uint64_t m_transformVersion = 0;
    mutable Bounds m_bounds;
};
