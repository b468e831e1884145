/*
 * Keeps the list of enabled renderers and turns each one's mesh, materials and settings into
 * draws. OnEnable and OnDisable maintain the list, and AppendDraws emits one draw for each
 * material present. Reading materials through the non-shared accessors swaps in private copies,
 * which later draws then use.
 */
#include "engine/graphics/Renderer.h"

#include <cmath>

#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/internal/Gpu.h"
#include "engine/scene/Time.h"

namespace {

std::vector<Renderer*>& Listed() {
    static std::vector<Renderer*> renderers;
    return renderers;
}

} // namespace

Renderer::~Renderer() {
    Unlist();
}

std::string Renderer::sortingLayerName() const {
    return SortingLayer::IDToName(sortingLayerID);
}

void Renderer::set_sortingLayerName(const std::string& value) {
    sortingLayerID = SortingLayer::NameToID(value);
}

void Renderer::set_sharedMaterials(const std::vector<Ref<Material>>& value) {
    m_materials = value;
}

Ref<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials[0];
}

void Renderer::set_sharedMaterial(const Ref<Material>& value) {
    if (m_materials.empty())
        m_materials.resize(1);
    m_materials[0] = value;
}

// The index must lie within m_materials. The copy goes into both lists, so a matching pair means
// the slot is already private. If another material is assigned later, the pair differs and the
// next read copies again.
Ref<Material> Renderer::OwnMaterial(size_t index) {
    if (m_ownMaterials.size() < m_materials.size())
        m_ownMaterials.resize(m_materials.size());
    Ref<Material>& shared = m_materials[index];
    if (!shared)
        return shared;
    if (m_ownMaterials[index].counted() != shared.counted()) {
        Ref<Material> copy = New<Material>(*shared);
        copy->set_name(shared->name() + " (Instance)");
        m_ownMaterials[index] = copy;
        shared = copy;
    }
    return shared;
}

std::vector<Ref<Material>> Renderer::materials() {
    for (size_t i = 0; i < m_materials.size(); ++i)
        OwnMaterial(i);
    return m_materials;
}

void Renderer::GetMaterials(std::vector<Ref<Material>>& into) {
    for (size_t i = 0; i < m_materials.size(); ++i)
        OwnMaterial(i);
    into = m_materials;
}

Ref<Material> Renderer::material() {
    return m_materials.empty() ? nullptr : OwnMaterial(0);
}

void Renderer::SetPropertyBlock(const Ref<MaterialPropertyBlock>& block) {
    m_properties = block ? block->values() : nullptr;
    // An empty block counts as none, so HasPropertyBlock is false for it.
    if (m_properties && m_properties->empty())
        m_properties = nullptr;
}

// Marked in frame 9, it is visible in frames 9 and 10 but not in 11. The initial -2 keeps a
// renderer that was never marked invisible even in frame 0.
bool Renderer::isVisible() const {
    return m_visibleFrame >= Time::frameCount() - 1;
}

const std::vector<Renderer*>& Renderer::All() {
    return Listed();
}

void Renderer::AppendDraws(const Camera& camera, const Bounds& worldBounds, std::vector<MeshDraw>& draws) {
    const Ref<Mesh> mesh = MeshToDraw(camera);
    if (!mesh || mesh->subMeshCount() == 0)
        return;
    const Matrix4x4 matrix = localToWorldMatrix();
    for (size_t i = 0; i < m_materials.size(); ++i) {
        if (!m_materials[i])
            continue;
        MeshDraw draw;
        draw.mesh = mesh;
        // With 2 sub-meshes and 4 materials the draws use sub-meshes 0, 1, 1 and 1. An empty slot
        // is skipped without shifting the others. The early return for no sub-meshes keeps this
        // from becoming -1.
        draw.subMesh = std::min(static_cast<int>(i), mesh->subMeshCount() - 1);
        draw.material = m_materials[i];
        draw.properties = m_properties;
        draw.matrix = matrix;
        draw.bounds = worldBounds;
        draw.layer = gameObject().layer();
        draw.renderingLayerMask = renderingLayerMask;
        draw.sortingLayerID = sortingLayerID;
        draw.sortingOrder = sortingOrder;
        draw.castShadows = shadowCastingMode;
        draw.receiveShadows = receiveShadows;
        draws.push_back(std::move(draw));
    }
}

void Renderer::MarkVisible() {
    m_visibleFrame = Time::frameCount();
}

void Renderer::OnEnable() {
    // Enabling twice must not list the renderer twice, as m_listIndex can track only one place.
    if (m_listIndex >= 0)
        return;
    m_listIndex = static_cast<int>(Listed().size());
    Listed().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (m_listIndex < 0)
        return;
    std::vector<Renderer*>& listed = Listed();
    const size_t index = static_cast<size_t>(m_listIndex);
    if (index < listed.size() && listed[index] == this) {
        // The last entry fills the gap, so removal takes constant time but changes the order:
        // removing A from A, B, C leaves C, B. Do not enable or disable renderers while walking
        // All().
        listed[index] = listed.back();
        listed[index]->m_listIndex = m_listIndex;
        listed.pop_back();
    }
    // Must come last: when this renderer is itself the last entry, the swap above writes its old
    // index back.
    m_listIndex = -1;
}

Bounds Renderer::WorldBounds(const Bounds& local, const Matrix4x4& matrix) {
    const Vector3 center = matrix.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // Absolute values keep the extents positive under rotation: a box with extents (2, 1, 1)
    // turned 90 degrees about z gets (1, 2, 1).
    const Vector3 extents(std::abs(matrix.m00) * e.x + std::abs(matrix.m01) * e.y + std::abs(matrix.m02) * e.z,
                          std::abs(matrix.m10) * e.x + std::abs(matrix.m11) * e.y + std::abs(matrix.m12) * e.z,
                          std::abs(matrix.m20) * e.x + std::abs(matrix.m21) * e.y + std::abs(matrix.m22) * e.z);
    return Bounds(center, extents * 2.0f);
}
