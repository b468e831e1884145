#include "engine/grass/InstancingManager.h"

#include "core/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/grass/GrassKernels.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/Time.h"

void InstancingManager::InitializeRuntimeDataAndBuffers(bool forceNew) {
    if (forceNew || !isInitialized)
        ClearInstancingData();
}

void InstancingManager::InitializeSpatialPartitioning() {
    DropCells();
}

void InstancingManager::ClearInstancingData() {
    DropCells();
    for (const Ref<InstanceBatch>& batch : std::exchange(m_batches, {}))
        batch->ReleaseBuffers();
    isInitialized = false;
}

void InstancingManager::DropCells() {
    m_work.clear();
    if (const Ref<SpatialPartition> old = std::exchange(spData, nullptr))
        old->ReleaseBuffers();
}

void InstancingManager::OffsetInstances(Vector3 offset) {
    SetGlobalPositionOffset(offset);
    for (const Ref<InstanceBatch>& batch : m_batches) {
        if (batch->instanceBuffer)
            grass::OffsetTransforms(*batch->instanceBuffer, offset);
    }
}

void InstancingManager::AddDetailRuntimeData(const Ref<TerrainSettings>& settings, int layer) {
    for (const Ref<GrassPrototype>& prototype : prototypeList)
        m_batches.push_back(New<InstanceBatch>(*prototype, settings, layer));
}

void InstancingManager::StartWork(const Routine& routine) {
    if (!routine)
        return;
    m_work.push_back({routine.shared()});
    Step(routine.shared());
}

void InstancingManager::Step(const Ref<Enumerator>& steps) {
    const auto work = std::ranges::find(m_work, steps, &Work::steps);
    if (work == m_work.end())
        return;
    work->lastFrame = Time::frameCount();
    bool goesOn = false;
    logging::Guarded([&] { goesOn = steps->MoveNext(); });
    if (!goesOn)
        std::erase_if(m_work, [&](const Work& other) { return other.steps == steps; });
}

void InstancingManager::OnEnable() {
    RenderPipeline::beginCameraRendering += {this, &InstancingManager::DrawFor};
    InitializeRuntimeDataAndBuffers(false);
}

/// A script that adds the component to an active object has given it its ground by now.
void InstancingManager::Start() {
    if (!isInitialized)
        InitializeRuntimeDataAndBuffers(false);
}

void InstancingManager::Update() {
    for (const Work& work : std::vector(m_work)) {
        if (work.lastFrame != Time::frameCount())
            Step(work.steps);
    }
}

void InstancingManager::LateUpdate() {
    if (const Ref<Camera> camera = isInitialized ? FindCamera() : nullptr)
        UpdateSpatialPartitioningCells(*camera);
}

void InstancingManager::OnDisable() {
    RenderPipeline::beginCameraRendering -= {this, &InstancingManager::DrawFor};
}

void InstancingManager::OnDestroy() {
    ClearInstancingData();
}

Ref<Camera> InstancingManager::FindCamera() const {
    if (const Ref<Camera> camera = mainCamera ? mainCamera : Camera::main())
        return camera;
    return Camera::allCamerasCount() > 0 ? Camera::allCameras().front() : nullptr;
}

void InstancingManager::DrawFor(Ref<RenderContext> /*context*/, Ref<Camera> camera) {
    if (!GraphicsDevice::isAvailable() || !camera)
        return;
    for (const Ref<InstanceBatch>& batch : m_batches) {
        if ((layerMask & camera->cullingMask & MaskOfLayer(batch->layer)) != 0)
            batch->Draw(*camera);
    }
}
