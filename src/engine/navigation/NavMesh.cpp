/*
 * Answers navigation queries over Detour mesh data held in one shared World. Bytes enter through a
 * NavMeshData, which checks them on construction; adding it to the World yields a handle whose id
 * is later used to test or remove it. A query turns its area mask into a filter, finds the polygon
 * nearest the given position and works from there. Finding none makes a query return false, except
 * for `Raycast`, which reports it as a hit at the start.
 */
#include "engine/navigation/NavMesh.h"

#include <cstring>

#include "core/Error.h"
#include "engine/assets/Importer.h"
#include "engine/navigation/internal/World.h"

using navigation::World;

namespace {

// Height has its own reach, separate from the two horizontal axes.
const Vector3 kSnap{NavMesh::SnapDistance, NavMesh::SnapHeight, NavMesh::SnapDistance};

// The infinite distance makes a miss lose any comparison for the closest hit.
NavMeshHit Missed(Vector3 position) {
    return {.position = position, .normal = Vector3::zero, .distance = Mathf::Infinity, .mask = 0, .hit = false};
}

Ref<Object> ImportNavMeshData(assets::Import& import) {
    Ref<NavMeshData> data = New<NavMeshData>(import.bytes);
    data->set_name(import.name());
    return data;
}

const assets::Importer kNavMeshData({".navmesh"}, typeInfoOf<NavMeshData>, &ImportNavMeshData, 0);

} // namespace

// Fills the caller's array without resizing it. Five corners into three slots writes and returns
// 3; with spare slots, the entries past the returned count keep their old values.
int NavMeshPath::GetCornersNonAlloc(const Array<Vector3>& results) const {
    if (!results)
        throw NullError("results");
    std::vector<Vector3>& items = results.items();
    const size_t count = std::min(items.size(), m_corners.size());
    std::copy_n(m_corners.begin(), count, items.begin());
    return static_cast<int>(count);
}

void NavMeshPath::ClearCorners() {
    m_corners.clear();
    m_status = NavMeshPathStatus::PathInvalid;
}

NavMeshData::NavMeshData(ByteView bytes) : m_bytes(bytes.begin(), bytes.end()) {
    // Must come before the header is copied, since the copy reads a full header's worth of bytes.
    if (!navigation::IsWholeTile(m_bytes))
        throw FormatError("not whole navigation data");
    dtMeshHeader header;
    // Copied, not cast, because a byte buffer doesn't promise the header's alignment.
    std::memcpy(&header, m_bytes.data(), sizeof header);
    m_boundsMin = {header.bmin[0], header.bmin[1], header.bmin[2]};
    m_boundsMax = {header.bmax[0], header.bmax[1], header.bmax[2]};
    m_polygonCount = header.polyCount;
}

void NavMeshData::OnDestroying() {
    // Leaves the bytes empty, a state that `AddNavMeshData` refuses.
    m_bytes = Bytes();
}

Ref<Object> NavMeshData::CloneAsset() const {
    return New<NavMeshData>(m_bytes);
}

// Asks the World each time, so every copy of the handle sees a removal made through another.
bool NavMeshDataInstance::valid() const {
    return World::Get().Contains(id);
}

void NavMeshDataInstance::Remove() const {
    World::Get().Remove(id);
}

NavMeshDataInstance NavMesh::AddNavMeshData(NavMeshData& navMeshData) {
    if (!navMeshData.IsAlive() || navMeshData.bytes().empty())
        throw ArgumentError("the navigation data was destroyed");
    return {World::Get().Add(navMeshData.bytes())};
}

void NavMesh::RemoveNavMeshData(NavMeshDataInstance handle) {
    World::Get().Remove(handle.id);
}

void NavMesh::RemoveAllNavMeshData() {
    World::Get().Clear();
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, int areaMask, NavMeshPath& path) {
    World& world = World::Get();
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    // Clearing before the searches ensures that a failed call doesn't leave the previous route in
    // the path.
    path.ClearCorners();
    const auto from = world.Nearest(sourcePosition, kSnap, filter);
    // Stays empty when the start wasn't found, so the one test below covers both ends.
    const auto to = from ? world.Nearest(targetPosition, kSnap, filter) : std::nullopt;
    if (!to)
        return false;
    world.FindPath(*from, targetPosition, *to, filter, path);
    return path.status() != NavMeshPathStatus::PathInvalid;
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, Out<NavMeshHit> hit, float maxDistance, int areaMask) {
    hit = Missed(Vector3::zero);
    // Written as a negation so that NaN is rejected along with negative distances.
    if (!(maxDistance >= 0.0f))
        return false;
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    const auto found = World::Get().Nearest(sourcePosition, {maxDistance, maxDistance, maxDistance}, filter);
    if (!found)
        return false;
    const float distance = (found->point - sourcePosition).magnitude();
    // The search reach applies per axis, so a point can be within it yet too far: an offset of
    // (0.9, 0.9, 0) with a limit of 1 is about 1.27 away.
    if (distance > maxDistance)
        return false;
    hit = {.position = found->point,
           .normal = World::NormalOf(*found->mesh, found->polygon),
           .distance = distance,
           .mask = World::MaskOf(*found->mesh, found->polygon),
           .hit = true};
    return true;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, Out<NavMeshHit> hit, int areaMask) {
    World& world = World::Get();
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    const auto from = world.Nearest(sourcePosition, kSnap, filter);
    // With no polygon to start from, or an unusable target, the ray counts as blocked at once.
    // True here means that something was hit, not that the way is clear.
    if (!from || !navigation::IsUsable(targetPosition)) {
        hit = Missed(sourcePosition);
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    NavMeshHit result;
    world.Raycast(*from, targetPosition, filter, result);
    hit = result;
    return result.hit;
}

bool NavMesh::FindClosestEdge(Vector3 sourcePosition, Out<NavMeshHit> hit, int areaMask) {
    hit = Missed(sourcePosition);
    const dtQueryFilter filter = navigation::FilterOf(areaMask);
    const auto from = World::Get().Nearest(sourcePosition, kSnap, filter);
    if (!from)
        return false;
    float distance = 0.0f;
    float position[3], normal[3];
    // Measures from the snapped point, so the reported distance isn't taken from `sourcePosition`
    // itself.
    const float center[3] = {from->point.x, from->point.y, from->point.z};
    if (dtStatusFailed(
            from->mesh->query.findDistanceToWall(from->polygon, center, 1.0e5f, &filter, &distance, position, normal)))
        return false;
    // The mask describes the polygon where the search began, while the position and normal belong
    // to the wall.
    hit = {.position = {position[0], position[1], position[2]},
           .normal = {normal[0], normal[1], normal[2]},
           .distance = distance,
           .mask = World::MaskOf(*from->mesh, from->polygon),
           .hit = true};
    return true;
}
