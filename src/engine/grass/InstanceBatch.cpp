/*
 * Gathers the instances of one prototype from the active cells into a single buffer, and draws
 * that buffer with one indirect call for each camera. `Merge` copies the cells' buffers together
 * on the device. `Draw` then resets the draw arguments, lets the culling kernel fill the visible
 * list and its count, and submits the mesh with both. The visible list has the size of the merged
 * buffer, so the two are always dropped together.
 */
#include "engine/grass/InstanceBatch.h"

#include "engine/graphics/Frustum.h"
#include "engine/graphics/Graphics.h"
#include "engine/grass/GrassKernels.h"

namespace {

constexpr int kArgumentCount = 5;
constexpr int kInstanceCountArgument = 1;

const int kMainTex = Shader::PropertyToID("_MainTex");
const int kHealthyColor = Shader::PropertyToID("_HealthyColor");
const int kDryColor = Shader::PropertyToID("_DryColor");
const int kWindWaveTintColor = Shader::PropertyToID("_WindWaveTintColor");
const int kHealthyDryNoise = Shader::PropertyToID("_HealthyDryNoise");
const int kWindWaveNoise = Shader::PropertyToID("_WindWaveNoise");
const int kGrassParams = Shader::PropertyToID("_GrassParams");
/// The storage block from which the grass shader takes the matrix of each instance that it draws.
const int kVisible = Shader::PropertyToID("Visible");

Ref<Texture2D> OrElse(const Ref<Texture2D>& texture, const Ref<Texture2D>& fallback) {
    return texture ? texture : fallback;
}

} // namespace

InstanceBatch::InstanceBatch(GrassPrototype& kind, const Ref<TerrainSettings>& shared, int drawLayer)
    : prototype(&kind), settings(shared), layer(drawLayer & 31) {}

int InstanceBatch::visibleCount() const {
    return m_arguments ? m_arguments->GetInts()[kInstanceCountArgument] : 0;
}

void InstanceBatch::Merge(const SpatialPartition& partition, int prototypeIndex) {
    if (partition.activeCells().empty())
        return;
    int64_t total = 0;
    for (const Ref<DetailCell>& cell : partition.activeCells())
        total += cell->GetInstanceCount(prototypeIndex);
    // The total is summed in 64 bits and checked before anything is released, so a total above the
    // limit leaves the old instances in place. Null stands for no instances, and `Draw` then does
    // nothing.
    const Ref<ComputeBuffer> merged = total > 0 ? grass::NewInstanceBuffer(total) : nullptr;
    int filled = 0;
    for (const Ref<DetailCell>& cell : partition.activeCells()) {
        if (const Ref<ComputeBuffer> instances = cell->GetInstanceBuffer(prototypeIndex)) {
            // `filled` is where the next cell's matrices go. Cells of 100 and 50 instances land at
            // 0 and 100.
            merged->CopyFrom(*instances, 0, filled, instances->count());
            filled += instances->count();
        }
    }
    // This has to come before the assignment, as it releases whatever `instanceBuffer` holds. It
    // also drops the visible list, which `PrepareDraw` makes again in the new size.
    ReleaseBuffers();
    instanceBuffer = merged;
}

void InstanceBatch::ReleaseBuffers() {
    grass::Release(instanceBuffer);
    // A draw that was submitted in this frame may still hold these two.
    m_visible = nullptr;
    // Clearing the references lets a pending draw finish with its buffers, where `grass::Release`
    // would free them at once.
    m_arguments = nullptr;
}

void InstanceBatch::Draw(Camera& camera) {
    if (!instanceBuffer || !prototype || !settings)
        return;
    PrepareDraw();
    const Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const Bounds tuft = m_mesh->bounds();
    // The radius is that of a sphere around the foot which holds the whole box of the mesh,
    // however the tuft is turned. For an upright quad of size 1 the centre lies 0.5 up and the
    // half diagonal is 0.71, so it is 1.21.
    const grass::View view = {
        .position = camera.transform().position(),
        // Grass beside the view can throw its shadow into it.
        .frustum = prototype->isShadowCasting ? nullptr : &frustum,
        .maxDistance = Mathf::Min(prototype->maxDistance, settings->maxDetailDistance),
        .radius = tuft.center.magnitude() + tuft.extents.magnitude(),
        .density = settings->detailDensity,
    };
    grass::Cull(*instanceBuffer, view, *m_visible, *m_arguments);
    UpdateProperties(view.maxDistance);
    // The box given here spans twice the distance, so that it reaches `maxDistance` to each side
    // of the camera: 250 metres for a distance of 125.
    Graphics::DrawMeshInstancedIndirect(
        *m_mesh, 0, *prototype->runtimeMaterial(), {view.position, Vector3::one * (2.0f * view.maxDistance)},
        *m_arguments, m_visible, m_properties,
        prototype->isShadowCasting ? ShadowCastingMode::TwoSided : ShadowCastingMode::Off, true, layer, &camera);
}

void InstanceBatch::PrepareDraw() {
    if (!m_mesh)
        m_mesh = prototype->MakeMesh();
    if (!m_visible) {
        // Large enough for the case that every instance is in view.
        m_visible = grass::NewInstanceBuffer(instanceBuffer->count());
        m_arguments = New<ComputeBuffer>(kArgumentCount, static_cast<int>(sizeof(int)));
    }
    // Index count, instance count, first index, base vertex and first instance, as indirect draws
    // expect them. The instance count goes back to 0 for each camera, since culling counts up from
    // there. A single quad gives 6, 0, 0, 0, 0.
    const int arguments[kArgumentCount] = {m_mesh->GetIndexCount(0), 0, m_mesh->GetIndexStart(0), 0, 0};
    m_arguments->Write<int>(arguments);
}

void InstanceBatch::UpdateProperties(float maxDistance) {
    // 0 stands for grass that does not turn, 1 for facing the image plane and 2 for facing the
    // camera's position.
    const float facing = prototype->isBillboard() ? (prototype->billboardFaceCamPos ? 2.0f : 1.0f) : 0.0f;
    m_properties->SetTexture(kMainTex, OrElse(prototype->prototypeTexture, Texture2D::whiteTexture()));
    m_properties->SetColor(kHealthyColor, prototype->detailHealthyColor);
    m_properties->SetColor(kDryColor, prototype->detailDryColor);
    m_properties->SetColor(kWindWaveTintColor, prototype->windWaveTintColor);
    m_properties->SetTexture(kHealthyDryNoise,
                             OrElse(settings->GetHealthyDryNoiseTexture(*prototype), Texture2D::whiteTexture()));
    m_properties->SetTexture(kWindWaveNoise, OrElse(settings->windWaveNoiseTexture, Texture2D::blackTexture()));
    m_properties->SetVector(kGrassParams, {prototype->noiseSpread, facing, maxDistance, 0.0f});
    m_properties->SetBuffer(kVisible, m_visible);
}
