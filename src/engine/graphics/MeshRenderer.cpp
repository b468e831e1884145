/*
 * Finds the mesh through the filter on the same object and works out its world bounds again only
 * when a version has changed.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/scene/SceneObject.h"

Mesh* MeshRenderer::FindMesh() const {
    // A cached filter counts only while it sits on this very object; otherwise it is looked up
    // again.
    if (!m_filter || &m_filter->gameObject() != &gameObject())
        m_filter = gameObject().GetComponent<MeshFilter>();
    if (!m_filter || !m_filter->sharedMesh)
        return nullptr;
    return m_filter->sharedMesh.get();
}

Bounds MeshRenderer::bounds() const {
    Mesh* mesh = FindMesh();
    if (!mesh)
        return Bounds(transform().position(), Vector3::zero);
    const uint64_t transformVersion = transform().worldVersion();
    if (mesh->version() == m_meshVersion && transformVersion == m_transformVersion)
        return m_bounds;
    m_bounds = WorldBounds(mesh->bounds(), localToWorldMatrix());
    m_meshVersion = mesh->version();
    m_transformVersion = transformVersion;
    return m_bounds;
}

Ref<Mesh> MeshRenderer::MeshToDraw(const Camera& /*camera*/) {
    return FindMesh();
}
