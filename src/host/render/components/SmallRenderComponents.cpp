#include "host/render/components/SmallRenderComponents.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

Ref<Renderer> CustomRenderLayer::Renderer() {
    if (!m_renderer)
        m_renderer = gameObject().GetComponent<::Renderer>();
    return m_renderer;
}

void CustomRenderLayer::UpdateLayer() {
    if (const Ref<::Renderer> renderer = Renderer()) {
        renderer->set_sortingLayerName(_customSortingLayerName);
        renderer->sortingOrder = _customSortingOrder;
    }
}

void CustomRenderLayer::OnEnable() {
    UpdateLayer();
}

void UV_Animation::Start() {
    m_render = gameObject().GetComponent<Renderer>();
}

void UV_Animation::Update() {
    if (!m_render)
        return;
    const Ref<Material> material = m_render->sharedMaterial();
    const float dt = Time::deltaTime();
    if (m_tiling != Vector2::zero && m_tileSpeed != 0.0f) {
        m_tempTiling = m_tempTiling + m_tiling * m_tileSpeed * dt;
        if (material)
            material->SetTextureScale(m_texID, m_tempTiling);
    }
    if (m_offset != Vector2::zero && m_offsetSpeed != 0.0f) {
        m_tempOffset = m_tempOffset + m_offset * m_offsetSpeed * dt;
        // Only upward: a coordinate moving down is not wrapped.
        if (m_tempOffset.x >= 1.0f)
            m_tempOffset.x = -1.0f;
        if (m_tempOffset.y >= 1.0f)
            m_tempOffset.y = -1.0f;
        if (material)
            material->SetTextureOffset(m_texID, m_tempOffset);
    }
}

void UV_Set::Start() {
    m_render = gameObject().GetComponent<Renderer>();
}

void UV_Set::Update() {
    if (!m_render)
        return;
    const Ref<Material> material = m_render->sharedMaterial();
    if (!material)
        return;
    if (m_tileFlag)
        material->SetTextureScale(m_texID, m_tiling);
    if (m_offsetFlag)
        material->SetTextureOffset(m_texID, m_offset);
}
