/*
 * Finds paths over a grid of area bits and barrier counts, either at once with FindPath or on a
 * worker with StartFindPath. Both share the search settings, pathNodeList and the _busying flag,
 * which admits one search at a time. A worker's result is polled in the Update phase by
 * DeliverResults, for finders in g_awaiting only, and a finder gets there only between Init and
 * Reset. Either way the path's length goes to onPathFindComplete.
 */
#include "host/navigation/worldmap/MapPathFinder.h"

#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "host/grids/Grids.h"
#include "host/navigation/astar/SearchWorker.h"

namespace EditableMap {
namespace {

/// The finders with a result to deliver, which keeps them even when no script does.
std::vector<Ref<MapPathFinder>> g_awaiting;

void SetAwaiting(MapPathFinder* finder, bool awaiting) {
    const auto found = std::find(g_awaiting.begin(), g_awaiting.end(), finder);
    if (awaiting && found == g_awaiting.end())
        g_awaiting.emplace_back(finder);
    else if (!awaiting && found != g_awaiting.end())
        g_awaiting.erase(found);
}

void DeliverResults() {
    // Walks a copy, because DeliverResult removes its finder from g_awaiting and the callback may
    // add one. The copy's references also keep each finder alive through its own callback.
    for (const Ref<MapPathFinder>& finder : std::vector(g_awaiting))
        logging::Guarded([&] { finder->DeliverResult(); });
}

const frame::System kDeliver(frame::Phase::Update, "path finders", &DeliverResults);
const frame::System kRelease(frame::Phase::Shutdown, "path finders", [] { g_awaiting.clear(); });

/// The finder's reach test for the cell at an index.
auto PassableCells(const MapPathFinder& finder) {
    // Holds bare pointers into the grids, so the test must not outlive them or a change of their
    // storage. Area cells have 8 bits, so narrowing the mask loses nothing that could match: 0x102
    // becomes 2, and a cell with area 6 still passes when its barrier count is 0.
    return [area = finder.area.items().data(), barriers = finder.activeBarrierCount.items().data(),
            mask = static_cast<uint8_t>(finder.curFinderAreaMask)](size_t index) {
        return (area[index] & mask) != 0 && barriers[index] == 0;
    };
}

} // namespace

MapPathFinder::MapPathFinder(const Array2D<uint8_t>& area) {
    width = area.GetLength(0);
    height = area.GetLength(1);
    this->area = area;
    activeBarrierCount = Array2D<uint8_t>(width, height);

    const auto reachable = static_cast<bool (MapPathFinder::*)(int, int) const>(&MapPathFinder::Reachable);
    astarPointMap = New<AStarPointMap>(Delegate<bool(int, int)>(this, reachable), CoordUtil::normalHash);
    astarPointMap->onStop = {this, &MapPathFinder::StopWorker};
    // The finder holds the map, so a strong reference here would form a cycle that keeps both
    // alive. The flat run bypasses Reachable and RawReachable; nullopt declines it when a subclass
    // or a patch may have changed them, or when the grids no longer fit width and height.
    astarPointMap->SetDirectSearch([weak = Weak(this)](auto& search, const auto& query) -> std::optional<bool> {
        const Ref<MapPathFinder> finder = weak.Lock();
        const MapPathFinder* self = finder.get();
        if (!self || typeid(*self) != typeid(MapPathFinder) || !self->HasGridsOfItsSize() ||
            navigation::AnyPatched<MapPathFinder, "Reachable", "RawReachable">())
            return std::nullopt;
        return search.Run(query, self->width, self->height, PassableCells(*self));
    });
}

MapPathFinder::~MapPathFinder() = default;

bool MapPathFinder::HasGridsOfItsSize() const {
    return grids::HasSize(area, width, height) && grids::HasSize(activeBarrierCount, width, height);
}

bool MapPathFinder::busying() const {
    return _busying;
}

void MapPathFinder::Init() {
    _inited = true;
    SetAwaiting(this, m_awaitsWorker);
}

// Does not stop a worker's search: _busying and m_awaitsWorker stay as they are, and a later Init
// registers the finder again for the result.
void MapPathFinder::Reset() {
    onPathFindComplete = nullptr;
    _inited = false;
    SetAwaiting(this, false);
}

bool MapPathFinder::Reachable(int x, int y) const {
    return grids::Contains(width, height, x, y) && RawReachable(x, y, curFinderAreaMask, 0);
}

bool MapPathFinder::Reachable(int x, int y, int64_t areaIDMask, int64_t activeBarrierIDMask) const {
    return grids::Contains(width, height, x, y) && RawReachable(x, y, areaIDMask, activeBarrierIDMask);
}

bool MapPathFinder::RawReachable(int x, int y, int64_t areaIDMask, int64_t /*activeBarrierIDMask*/) const {
    return (area(x, y) & areaIDMask) != 0 && activeBarrierCount(x, y) == 0;
}

int MapPathFinder::GetActiveBarrier(int x, int y) const {
    return activeBarrierCount(x, y);
}

void MapPathFinder::SetActiveBarrier(int x, int y, int value) {
    activeBarrierCount(x, y) = static_cast<uint8_t>(value);
}

int MapPathFinder::ChangeActiveBarrier(int x, int y, int delta) {
    // A negative delta works by wrapping at 256: -1 is added as 255, so a count of 3 becomes 258,
    // stored as 2.
    return activeBarrierCount(x, y) += static_cast<uint8_t>(delta);
}

bool MapPathFinder::FindPath(Node2 start, Node2 end) {
    if (_busying)
        return false;
    _busying = true;
    startNode = start;
    endNode = end;
    try {
        astarPointMap->FindPathNodeList(start, end, pathNodeList, ignoreCornerBlock, bothFind, maxSearchCount,
                                        foundContainsStartNode, foundContainsEndNode);
    } catch (...) {
        // Stays busy if a step of the failed search had meanwhile started one on the worker.
        _busying = m_awaitsWorker;
        throw;
    }
    // A patched step of the search may have stopped it, and even started another.
    if (_busying && !m_awaitsWorker) {
        // Cleared before the callback, so that the callback can start the next search.
        _busying = false;
        onPathFindComplete(pathNodeList.Count());
    }
    return true;
}

bool MapPathFinder::StartFindPath(Node2 start, Node2 end) {
    if (_busying)
        return false;
    if (!HasGridsOfItsSize())
        throw StateError("area and activeBarrierCount must keep the size of the finder");
    if (!m_worker)
        m_worker = std::make_unique<navigation::SearchWorker>();

    navigation::SearchWorker::Job& job = m_worker->Prepare();
    astarPointMap->Configure(job.query);
    job.query.start = startNode = start;
    job.query.goal = endNode = end;
    job.query.ignoreCorner = ignoreCornerBlock;
    job.query.bothFind = bothFind;
    job.query.maxSearchCount = maxSearchCount;
    job.query.containsStart = foundContainsStartNode;
    job.query.containsEnd = foundContainsEndNode;
    job.width = width;
    job.height = height;
    job.passable.resize(area.items().size());
    // The worker gets a copy of each cell's passability, so later changes to the grids or the mask
    // do not reach a search under way.
    std::ranges::generate(job.passable,
                          [passable = PassableCells(*this), index = size_t{0}]() mutable { return passable(index++); });

    _busying = m_awaitsWorker = true;
    // Without Init the search still runs, but its result waits until Init registers the finder.
    SetAwaiting(this, _inited);
    m_worker->Start();
    astarPointMap->set_stopFind(false);
    return true;
}

void MapPathFinder::StopFindPath() {
    if (!_busying)
        return;
    // Dropping _busying first also makes a FindPath that is still running skip its callback.
    // StopFind then reaches StopWorker through onStop; a stopped search reports nothing.
    _busying = m_awaitsWorker = false;
    astarPointMap->StopFind();
    SetAwaiting(this, false);
}

void MapPathFinder::StopWorker() {
    if (m_worker)
        m_worker->Stop();
}

void MapPathFinder::DeliverResult() {
    // m_awaitsWorker is set only once m_worker exists, so it guards the pointer. A null result
    // leaves everything as it is for the next frame's poll.
    const navigation::FlatSearch* search = _inited && m_awaitsWorker ? m_worker->Result() : nullptr;
    if (!search)
        return;
    _busying = m_awaitsWorker = false;
    SetAwaiting(this, false);
    search->CopyPath(pathNodeList.items());
    onPathFindComplete(pathNodeList.Count());
}

bool MapPathFinder::GetPathPos(int index, Out<int> x, Out<int> y) const {
    const bool exists = index >= 0 && index < pathNodeList.Count();
    // A missing index yields the zero cell, which can also be a real step of the path, so callers
    // must check the return value.
    const Node2 cell = exists ? pathNodeList[index] : Node2::zero;
    x = cell.x;
    y = cell.y;
    return exists;
}

} // namespace EditableMap
