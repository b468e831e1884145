/*
 * Runs the life of the grass: it lists the prototypes, has the cells' instances generated over
 * several frames, and draws the batches for each camera. Background threads never touch the device
 * from here; they queue actions that `Update` runs on the main thread. Generation is a routine
 * that `Update` advances by one step a frame. A batch's place in `m_batches` is the prototype
 * index by which its cells are asked. Teardown first stops threads and routines, and only then
 * releases the buffers that they use.
 */
#include "engine/grass/InstancingManager.h"

#include <atomic>
#include <mutex>
#include <thread>

#include "core/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/grass/GrassKernels.h"
#include "engine/pipeline/RenderPipeline.h"
#include "engine/scene/Time.h"

namespace {

/// Rows of density cells that the generation makes in one frame.
constexpr int kGenerateFrameLimit = 1024;

bool SameSource(const GrassPrototype& grass, const DetailPrototype& detail) {
    return grass.prototype == detail.prototype && grass.prototypeTexture == detail.prototypeTexture;
}

} // namespace

/// The background threads of the cells, and what they hand to the main thread.
struct InstancingManager::Threads {
    // The flag is shared because the thread writes to it while its entry may move within the
    // vector, and an atomic cannot be moved.
    struct Running {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    // No lock guards this list, so threads are started, cleared and joined from one thread only.
    // The mutex covers just `actions`.
    std::vector<Running> running;
    std::atomic<int> active = 0;
    std::mutex mutex;
    std::vector<std::function<void()>> actions;

    /// Waits for every thread and forgets what they queued.
    void JoinAll() {
        // The mutex is not held while joining, because a worker may need it to queue its last
        // action. A worker must not wait for its action to be run, as the thread that runs them is
        // blocked here.
        for (Running& each : running)
            each.thread.join();
        running.clear();
        const std::lock_guard lock(mutex);
        actions.clear();
    }
};

InstancingManager::InstancingManager() : m_threads(std::make_unique<Threads>()) {}

InstancingManager::~InstancingManager() {
    // A joinable `std::thread` ends the program when it is destroyed, and the workers use this
    // object until they finish.
    m_threads->JoinAll();
}

void InstancingManager::InitializeRuntimeDataAndBuffers(bool forceNew) {
    if (forceNew || !isInitialized)
        ClearInstancingData();
}

void InstancingManager::InitializeSpatialPartitioning() {
    DropCells();
}

void InstancingManager::ClearInstancingData() {
    // Goes first, so that no routine is left that could generate into the buffers released below.
    DropCells();
    for (const Ref<InstanceBatch>& batch : std::exchange(m_batches, {}))
        batch->ReleaseBuffers();
    grass::Release(m_counter);
    ReleaseGenerationBuffers();
    isInitialized = false;
}

void InstancingManager::ReleaseGenerationBuffers() {
    if (const Ref<GrassCellBuffers> sources = std::exchange(m_sources, nullptr)) {
        for (const Ref<ComputeBuffer>& buffer : {sources->heights, sources->densities}) {
            if (buffer)
                buffer->Release();
        }
    }
}

void InstancingManager::DeletePrototype(GrassPrototype& prototype, bool /*removeStored*/) {
    const int index = prototypeList.IndexOf(&prototype);
    if (index < 0)
        return;
    prototypeList.RemoveAt(index);
    for (size_t batch = 0; batch < m_batches.size(); ++batch) {
        if (m_batches[batch]->prototype.get() == &prototype) {
            m_batches[batch]->ReleaseBuffers();
            m_batches.erase(m_batches.begin() + static_cast<ptrdiff_t>(batch));
            break;
        }
    }
}

void InstancingManager::GetDetailInstancePrototypes(const List<Ref<DetailPrototype>>& details, int quadCount,
                                                    const Ref<TerrainSettings>& settings, bool forceNew) {
    // Checked before the list is cleared, so that a failed call leaves the prototypes as they
    // were.
    if (!settings)
        throw NullError("the grass prototypes need terrain settings");
    if (forceNew)
        prototypeList.Clear();
    if (!details)
        return;
    for (const Ref<DetailPrototype>& detail : details) {
        if (!detail)
            continue;
        const bool known = std::ranges::any_of(prototypeList.items(), [&](const Ref<GrassPrototype>& grass) {
            return grass && SameSource(*grass, *detail);
        });
        // The count before the addition becomes the index. A detail that is already known takes up
        // none: for A, A, B the indices are A 0 and B 1.
        if (!known)
            prototypeList.Add(GrassPrototype::FromDetail(*detail, quadCount, *settings, prototypeList.Count()));
    }
}

void InstancingManager::DropCells() {
    // Workers may still be reading the cells, so they are joined before the partition goes. Their
    // queued actions are forgotten too, as these could refer to cells that are about to be
    // dropped.
    m_threads->JoinAll();
    m_work.clear();
    if (const Ref<SpatialPartition> old = std::exchange(spData, nullptr))
        old->ReleaseBuffers();
}

void InstancingManager::StartBackgroundThread(std::function<void()> work) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Threads& threads = *m_threads;
    // Raised before the thread exists, so that the count cannot miss one that is just starting.
    ++threads.active;
    threads.running.push_back({std::thread([this, work = std::move(work), finished] {
                                   // An exception that left the thread's function would end the
                                   // program, so it is turned into a message for the main thread
                                   // to log.
                                   try {
                                       work();
                                   } catch (const std::exception& error) {
                                       QueueMainThreadAction([message = std::string(error.what())] {
                                           logging::Error("a grass worker failed: " + message);
                                       });
                                   }
                                   // By now the work has queued its actions, so whoever reads a
                                   // count of 0 can rely on finding them all in the queue. The
                                   // flag comes last, so that joining a finished thread hardly
                                   // waits.
                                   --m_threads->active;
                                   *finished = true;
                               }),
                               finished});
}

void InstancingManager::QueueMainThreadAction(std::function<void()> action) {
    const std::lock_guard lock(m_threads->mutex);
    m_threads->actions.push_back(std::move(action));
}

int InstancingManager::ActiveThreadCount() const {
    return m_threads->active;
}

void InstancingManager::ClearFinishedThreads() {
    std::erase_if(m_threads->running, [](Threads::Running& each) {
        if (!*each.finished)
            return false;
        each.thread.join();
        return true;
    });
}

void InstancingManager::RunMainThreadActions() {
    std::vector<std::function<void()>> actions;
    {
        // The lock is held only for the swap. An action may therefore queue another without a
        // deadlock, and that one runs with the next call.
        const std::lock_guard lock(m_threads->mutex);
        actions.swap(m_threads->actions);
    }
    for (const std::function<void()>& action : actions)
        logging::Guarded(action);
}

ComputeBuffer& InstancingManager::Counter() {
    if (!m_counter)
        m_counter = New<ComputeBuffer>(1, static_cast<int>(sizeof(int)));
    return *m_counter;
}

// The parameters are taken by value because the routine goes on after its caller has returned. It
// works on copies of the batch list and of the partition reference, so changes between two steps
// do not disturb its loops.
Routine InstancingManager::GenerateCellsInstances(
    std::vector<Ref<DetailCell>> cells,
    std::function<grass::Placement(const DetailCell&, const GrassPrototype&)> placement, bool merge,
    std::function<void()> done) {
    const Ref<SpatialPartition> partition = spData;
    const std::vector<Ref<InstanceBatch>> batches = m_batches;
    if (!m_sources)
        m_sources = New<GrassCellBuffers>();
    const Ref<GrassCellBuffers> sources = m_sources;
    const std::vector<int> zero = {0};
    int generated = 0;
    for (const Ref<DetailCell>& cell : cells) {
        for (int index = 0; index < std::ssize(batches); ++index) {
            const int count = cell->GetInstanceCount(index);
            // A cell that already has its buffer is skipped, which makes it cheap to pass cells
            // again. `Fill` drops the buffers and so makes a cell eligible once more.
            if (count == 0 || cell->GetInstanceBuffer(index))
                continue;
            sources->Load(*cell, index);
            Ref<ComputeBuffer> instances = grass::NewInstanceBuffer(count);
            // The kernel appends through the counter, so it starts at 0 for each buffer. There is
            // no yield between `Load` and `Instantiate`, so routines that share the sources and
            // the counter cannot mix their data.
            Counter().SetInts(zero);
            GrassPrototype& prototype = *batches[index]->prototype;
            grass::Instantiate(prototype, placement(*cell, prototype), *sources, Counter(), *instances);
            cell->SetInstanceBuffer(index, instances);
            generated += cell->detailMapSize();
            // Each buffer costs the rows of its density map. With 256 rows a cell, four buffers
            // reach 1024 and end the frame's share. The last buffer is stored in its cell before
            // the routine pauses.
            if (generated >= kGenerateFrameLimit) {
                generated = 0;
                co_yield nullptr;
            }
        }
    }
    // Merging waits until all cells are done, so the batches keep drawing their previous instances
    // in the meantime.
    if (merge && partition) {
        for (int index = 0; index < std::ssize(batches); ++index)
            batches[index]->Merge(*partition, index);
    }
    if (done)
        done();
}

void InstancingManager::SetGlobalPositionOffset(Vector3 offsetPosition) {
    if (!spData)
        return;
    for (const Ref<DetailCell>& cell : spData->cells())
        cell->Offset(offsetPosition);
}

void InstancingManager::OffsetInstances(Vector3 offset) {
    SetGlobalPositionOffset(offset);
    // The batches hold copies of the cells' matrices, so both have to move. If only the cells did,
    // the shift would not show until the next merge.
    for (const Ref<InstanceBatch>& batch : m_batches) {
        if (batch->instanceBuffer)
            grass::OffsetTransforms(*batch->instanceBuffer, offset);
    }
}

void InstancingManager::AddDetailRuntimeData(const Ref<TerrainSettings>& settings, int layer) {
    // Follows the order of `prototypeList`, which gives each batch the index of its prototype.
    // Batches are appended to those already present, so clear the old ones before starting over.
    for (const Ref<GrassPrototype>& prototype : prototypeList)
        m_batches.push_back(New<InstanceBatch>(*prototype, settings, layer));
}

void InstancingManager::StartWork(const Routine& routine) {
    if (!routine)
        return;
    m_work.push_back({routine.shared()});
    // The first step runs at once, and a routine that never yields is finished when this returns.
    Step(routine.shared());
}

void InstancingManager::Step(const Ref<Enumerator>& steps) {
    const auto work = std::ranges::find(m_work, steps, &Work::steps);
    if (work == m_work.end())
        return;
    // Marked before the step, so that `Update` does not advance the same routine twice in one
    // frame. `work` must not be used after `MoveNext`, since the routine may change `m_work`.
    work->lastFrame = Time::frameCount();
    // Stays false when `MoveNext` throws, so a routine that failed is removed like one that has
    // ended.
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
    RunMainThreadActions();
    // Iterates over a copy, because a step can add or remove work. A routine that was removed
    // meanwhile is still in the copy, but `Step` no longer finds it and returns.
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
    // Has to name the same object and method as in `OnEnable`, or the pipeline would go on calling
    // a disabled component.
    RenderPipeline::beginCameraRendering -= {this, &InstancingManager::DrawFor};
}

void InstancingManager::OnDestroy() {
    ClearInstancingData();
}

Ref<Camera> InstancingManager::FindCamera() const {
    // The assigned camera comes first, then the main one, then the first of all cameras; null if
    // there is none.
    if (const Ref<Camera> camera = mainCamera ? mainCamera : Camera::main())
        return camera;
    return Camera::allCamerasCount() > 0 ? Camera::allCameras().front() : nullptr;
}

void InstancingManager::DrawFor(Ref<RenderContext> /*context*/, Ref<Camera> camera) {
    if (!GraphicsDevice::isAvailable() || !camera)
        return;
    for (const Ref<InstanceBatch>& batch : m_batches) {
        // The batch's layer has to be in both the manager's mask and the camera's.
        if ((layerMask & camera->cullingMask & MaskOfLayer(batch->layer)) != 0)
            batch->Draw(*camera);
    }
}
