#pragma once

#include "engine/graphics/Renderer.h"

/// Draws `sharedMesh` where its object is. The engine poses no bones: the mesh is drawn as it was modelled.
class SkinnedMeshRenderer final : public Renderer {
public:
    Ref<Mesh> sharedMesh;

    PROPERTY Bounds bounds() const override;

protected:
    Ref<Mesh> MeshToDraw(const Camera& camera) override;
};
