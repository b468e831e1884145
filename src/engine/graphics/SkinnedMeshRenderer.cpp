#include "engine/graphics/SkinnedMeshRenderer.h"

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh)
        return Bounds(transform().position(), Vector3::zero);
    return WorldBounds(sharedMesh->bounds(), localToWorldMatrix());
}

Ref<Mesh> SkinnedMeshRenderer::MeshToDraw(const Camera& /*camera*/) {
    return sharedMesh;
}
