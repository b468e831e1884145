/*
 * Applies the settings stored on small components to the renderer, particle system or material of
 * the same object. The layer and particle components write once on being enabled, while the two
 * texture components fetch their renderer in Start and then write in every Update. Those per-frame
 * writes go to the shared material, so every object drawn with it shows the same tiling and
 * offset.
 */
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

void ParticlesVertStream::OnEnable() {
    m_parSys = gameObject().GetComponent<ParticleSystem>();
    if (!m_parSys)
        return;
    m_parSys->customDataEnabled = true;
    const auto fill = [&](ParticleSystemCustomData stream, const List<MinMaxCurve>& curves) {
        // A null list counts as empty, so the channel is still switched to vector mode, with 0
        // components.
        const std::vector<MinMaxCurve> values = curves ? curves.items() : std::vector<MinMaxCurve>();
        m_parSys->SetCustomDataMode(stream, ParticleSystemCustomDataMode::Vector);
        // A custom data vector has four components: six curves give a count of 4 and the last two
        // are ignored.
        const int count = static_cast<int>(std::min<size_t>(values.size(), 4));
        m_parSys->SetVectorComponentCount(stream, count);
        for (int i = 0; i < count; ++i)
            m_parSys->SetVector(stream, i, values[static_cast<size_t>(i)]);
    };
    fill(ParticleSystemCustomData::Custom1, CustomData0);
    fill(ParticleSystemCustomData::Custom2, CustomData1);
    if (const Ref<ParticleSystemRenderer> renderer = gameObject().GetComponent<ParticleSystemRenderer>()) {
        renderer->mesh = ParSysMesh;
        renderer->SetActiveVertexStreams(CustomParSysVerStream ? CustomParSysVerStream.items()
                                                               : std::vector<ParticleSystemVertexStream>());
    }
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
        // With a tiling of (1, 1), a speed of 0.5 and a frame of 0.02 s, this adds 0.01 to each
        // coordinate. The sum advances even while there is no material to receive it.
        m_tempTiling = m_tempTiling + m_tiling * m_tileSpeed * dt;
        if (material)
            material->SetTextureScale(m_texID, m_tempTiling);
    }
    if (m_offset != Vector2::zero && m_offsetSpeed != 0.0f) {
        // The jump drops the excess: 0.99 plus a step of 0.02 gives 1.01, which becomes exactly
        // -1.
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
    // The material is read anew each frame, so one swapped in later gets the values too.
    if (!material)
        return;
    if (m_tileFlag)
        material->SetTextureScale(m_texID, m_tiling);
    if (m_offsetFlag)
        material->SetTextureOffset(m_texID, m_offset);
}
