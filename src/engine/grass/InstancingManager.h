#pragma once

#include <functional>
#include <memory>

#include "engine/grass/GrassKernels.h"
#include "engine/grass/InstanceBatch.h"
#include "engine/scene/Behaviour.h"

class RenderContext;

/// Base of the components that draw grass. A derived class lays out the cells, fills them and merges the active ones
/// into the batches; this class sets it up when it is enabled, tells it where the camera is, and draws the batches for
/// every camera. It runs after the camera rigs.
class CALL_ORDER(10000) InstancingManager : public Behaviour {
public:
    /// Raised when the grass of any manager is first ready after a set-up.
    static inline Action detailInitializationFinished;

    List<Ref<GrassPrototype>> prototypeList;
    /// The camera that decides which cells are active; without one, the main camera or else the first.
    Ref<Camera> mainCamera;
    /// Only batches on these layers are drawn.
    int layerMask = -1;
    /// Carried for scenes and scripts: grass is culled by distance and view, never by what hides it.
    bool isOcclusionCulling = true;
    READONLY Ref<SpatialPartition> spData;
    READONLY bool isInitialized = false;

    /// A batch for each prototype that there was at the set-up.
    PROPERTY const std::vector<Ref<InstanceBatch>>& runtimeDataList() const { return m_batches; }

    /// The mask of the layer modulo 32.
    static int MaskOfLayer(int layer) { return static_cast<int>(1u << (layer & 31)); }

    /// Clears the data when `forceNew` is set or there has been no set-up; a derived class then builds it.
    virtual void InitializeRuntimeDataAndBuffers(bool forceNew = true);
    /// Drops the cells and the work on them; a derived class then lays out new ones.
    virtual void InitializeSpatialPartitioning();
    /// Once a frame, for the derived class to bring the active cells up to date.
    virtual void UpdateSpatialPartitioningCells(Camera& /*camera*/) {}
    /// Moves the cells and their instances; see `OffsetInstances`.
    virtual void SetGlobalPositionOffset(Vector3 offsetPosition);
    /// Frees the cells, the batches and their buffers.
    virtual void ClearInstancingData();
    /// For a derived class to make its prototypes from its ground; this one keeps the list.
    virtual void GeneratePrototypes(bool /*forceNew*/ = false) {}
    /// Takes the prototype off the list. Nothing is stored at run time, so `removeStored` changes nothing here.
    virtual void DeletePrototype(GrassPrototype& prototype, bool removeStored = true);
    /// Appends a prototype for each detail that has none on the list yet (by its template and texture), after
    /// emptying the list when `forceNew` is set.
    void GetDetailInstancePrototypes(const List<Ref<DetailPrototype>>& details, int quadCount,
                                     const Ref<TerrainSettings>& settings, bool forceNew);

    /// Moves the cells and the batches.
    void OffsetInstances(Vector3 offset);

protected:
    InstancingManager();
    ~InstancingManager() override;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    void AddDetailRuntimeData(const Ref<TerrainSettings>& settings, int layer);
    /// Runs the routine's first step now and one in each later frame. Unlike a coroutine it only pauses while the
    /// object is inactive, and it ends with the cells that it works on.
    void StartWork(const Routine& routine);

    /// Runs `work` on a thread of its own, which ends with the cells too. What it throws is logged on the main thread.
    /// It must touch nothing that the main thread changes meanwhile.
    void StartBackgroundThread(std::function<void()> work);
    /// From any thread: `action` runs on the main thread at this manager's next update, unless the cells go first.
    void QueueMainThreadAction(std::function<void()> action);
    /// Threads started and not yet finished.
    int ActiveThreadCount() const;
    /// Waits for the threads that have finished, which are then forgotten.
    void ClearFinishedThreads();

    /// Generates the instances of each cell that has none, a share a frame, placing each cell's by `placement`; then
    /// merges the active cells into the batches and runs `done`.
    Routine GenerateCellsInstances(std::vector<Ref<DetailCell>> cells,
                                   std::function<grass::Placement(const DetailCell&, const GrassPrototype&)> placement,
                                   bool merge, std::function<void()> done);
    /// The instance counter of the generation, made when missing.
    ComputeBuffer& Counter();
    /// Frees the device's copies of the cell that was generated last; the next generation makes them again.
    void ReleaseGenerationBuffers();

private:
    struct Work {
        Ref<Enumerator> steps;
        int lastFrame = 0;
    };

    struct Threads;

    void Step(const Ref<Enumerator>& steps);
    void DropCells();
    void RunMainThreadActions();
    Ref<Camera> FindCamera() const;
    void DrawFor(Ref<RenderContext> context, Ref<Camera> camera);

    std::vector<Ref<InstanceBatch>> m_batches;
    std::vector<Work> m_work;
    std::unique_ptr<Threads> m_threads;
    Ref<ComputeBuffer> m_counter;
    /// The sources of the cell that is generated; reused.
    Ref<GrassCellBuffers> m_sources;
};
