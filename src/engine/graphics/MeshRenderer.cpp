#include "engine/graphics/MeshRenderer.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

Mesh* MeshRenderer::FindMesh() const {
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
    const Bounds local = mesh->bounds();
    const Matrix4x4 matrix = localToWorldMatrix();
    const Vector3 center = matrix.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    const Vector3 extents(std::abs(matrix.m00) * e.x + std::abs(matrix.m01) * e.y + std::abs(matrix.m02) * e.z,
                          std::abs(matrix.m10) * e.x + std::abs(matrix.m11) * e.y + std::abs(matrix.m12) * e.z,
                          std::abs(matrix.m20) * e.x + std::abs(matrix.m21) * e.y + std::abs(matrix.m22) * e.z);
    m_bounds = Bounds(center, extents * 2.0f);
    m_meshVersion = mesh->version();
    m_transformVersion = transformVersion;
    return m_bounds;
}

Ref<Mesh> MeshRenderer::MeshToDraw(const Camera& /*camera*/) {
    return FindMesh();
}
