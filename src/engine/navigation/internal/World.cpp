/*
 * Holds the navigation meshes that were added and answers queries on them through Detour. `Add`
 * first checks the bytes with `IsWholeTile`, since Detour follows the counts and indices in them
 * without checks. Queries begin with `Nearest`, whose `Location` names a mesh and a polygon in it;
 * paths, walks and raycasts then run on that mesh alone. The buffers for polygons and corners
 * belong to the world and are shared by its queries, so two must not run at once.
 */
#include "engine/navigation/internal/World.h"

#include <cmath>
#include <cstring>

#include "core/Error.h"

namespace navigation {
namespace {

/// Polygons searched by one path query, and corners of one path at most.
constexpr int kMaxPathPolygons = 4096;
constexpr int kMaxCorners = 16384;
/// Search nodes of a query.
constexpr int kQueryNodes = 4096;
/// Half sizes of a box beyond which Detour's quantisation of it would overflow.
constexpr float kMaxExtent = 1.0e5f;
/// Narrower tiles would put points outside any tile index.
constexpr float kMinTileWidth = 0.01f;

// Detour pads each section of a tile to 4 bytes: 13 becomes 16, and 12 stays 12.
constexpr size_t Align4(size_t size) {
    return (size + 3) & ~size_t{3};
}

void Store(const float* from, Vector3& to) {
    to = {from[0], from[1], from[2]};
}

// Gives Detour the float array it expects. A temporary one lives until the end of the call it is
// passed to.
struct Floats3 {
    float v[3];
    explicit Floats3(Vector3 point) : v{point.x, point.y, point.z} {}
};

// Checks the indices inside the sections; `IsWholeTile` has already made sure that the sections
// themselves lie within the data.
bool PolygonsAreWhole(const dtMeshHeader& header, const uint8_t* polys, const uint8_t* details,
                      const uint8_t* detailTris, const uint8_t* nodes) {
    for (int index = 0; index < header.polyCount; ++index) {
        dtPoly poly;
        // Copied out, as the bytes need not be aligned for the struct.
        std::memcpy(&poly, polys + sizeof(dtPoly) * index, sizeof poly);
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON || poly.getType() != DT_POLYTYPE_GROUND)
            return false;
        for (int corner = 0; corner < poly.vertCount; ++corner) {
            // 0 means no neighbour and n means polygon n - 1, so a value equal to the polygon
            // count is still valid. Values with the external bit name a side of the tile and not a
            // polygon.
            const unsigned short neighbour = poly.neis[corner];
            if (poly.verts[corner] >= header.vertCount || (!(neighbour & DT_EXT_LINK) && neighbour > header.polyCount))
                return false;
        }
        dtPolyDetail detail;
        std::memcpy(&detail, details + sizeof(dtPolyDetail) * index, sizeof detail);
        // Added in 64 bits, since a base near the 32-bit limit would wrap to a small sum and pass.
        if (uint64_t{detail.vertBase} + detail.vertCount > uint64_t(header.detailVertCount) ||
            uint64_t{detail.triBase} + detail.triCount > uint64_t(header.detailTriCount))
            return false;
        // Detour looks for the nearest point among a polygon's outer detail edges and takes one as found.
        bool outlined = false;
        for (unsigned triangle = 0; triangle < detail.triCount; ++triangle) {
            const uint8_t* corners = detailTris + 4 * (size_t{detail.triBase} + triangle);
            for (int corner = 0; corner < 3; ++corner) {
                // Indices below the polygon's corner count name its corners, and those after them
                // its detail vertices: 4 corners and 2 detail vertices allow 0 to 5. The fourth
                // byte holds the edge flags.
                if (corners[corner] >= poly.vertCount + detail.vertCount)
                    return false;
                outlined = outlined || (dtGetDetailTriEdgeFlags(corners[3], corner) & DT_DETAIL_EDGE_BOUNDARY) != 0;
            }
        }
        if (!outlined)
            return false;
    }
    for (int index = 0; index < header.bvNodeCount; ++index) {
        dtBVNode node;
        std::memcpy(&node, nodes + sizeof(dtBVNode) * index, sizeof node);
        // A negative value says how many nodes to skip when a box is missed: -4 at node 5 goes on
        // at node 9. Landing just past the last node ends the search, so that is allowed. 64 bits
        // keep the negation from overflowing.
        if (node.i >= header.polyCount || (node.i < 0 && int64_t{index} - node.i > header.bvNodeCount))
            return false;
    }
    return true;
}

} // namespace

// True when Detour can load and query the bytes without reading outside them. The header is
// checked first, as its counts give the place of each section.
bool IsWholeTile(ByteView data) {
    dtMeshHeader header;
    if (data.size() < sizeof header)
        return false;
    std::memcpy(&header, data.data(), sizeof header);
    if (header.magic != DT_NAVMESH_MAGIC || header.version != DT_NAVMESH_VERSION)
        return false;
    const int counts[] = {header.polyCount,       header.vertCount,      header.maxLinkCount, header.detailMeshCount,
                          header.detailVertCount, header.detailTriCount, header.bvNodeCount,  header.offMeshConCount};
    // A negative count would turn into a huge size in the sums below.
    for (const int count : counts) {
        if (count < 0)
            return false;
    }
    // Every polygon has its detail mesh; ground polygons only, since nothing bakes links between points.
    if (header.polyCount < 1 || header.detailMeshCount < header.polyCount || header.offMeshConCount != 0 ||
        header.offMeshBase != header.polyCount)
        return false;
    // Detour divides by the tile's width and quantises its box to 16 bits: both must stay in range.
    for (int axis = 0; axis < 3; ++axis) {
        const float low = header.bmin[axis], high = header.bmax[axis];
        // Written as negated comparisons so that a bound that is not a number fails as well.
        if (!(std::abs(low) < kMaxExtent && std::abs(high) < kMaxExtent && low <= high) ||
            !(header.bvQuantFactor * (high - low) <= 65535.0f))
            return false;
    }
    if (!(header.bmax[0] - header.bmin[0] >= kMinTileWidth) || !(header.bvQuantFactor > 0.0f))
        return false;
    const auto size = [](size_t element, int count) { return Align4(element * static_cast<size_t>(count)); };
    // Detour lays the sections out in this order: header, vertices, polygons, links, detail
    // meshes, detail vertices, detail triangles, tree nodes. Each offset is the one before plus
    // that section's padded size.
    const size_t polys = Align4(sizeof header) + size(sizeof(float) * 3, header.vertCount);
    const size_t links = polys + size(sizeof(dtPoly), header.polyCount);
    const size_t details = links + size(sizeof(dtLink), header.maxLinkCount);
    const size_t detailVerts = details + size(sizeof(dtPolyDetail), header.detailMeshCount);
    const size_t detailTris = detailVerts + size(sizeof(float) * 3, header.detailVertCount);
    const size_t nodes = detailTris + size(4, header.detailTriCount);
    const size_t end = nodes + size(sizeof(dtBVNode), header.bvNodeCount);
    // Bytes beyond the last section are accepted.
    if (end > data.size())
        return false;
    // Distances to corners that are not finite would leave Detour's nearest-edge search without an edge.
    for (const auto& [from, count] :
         {std::pair{Align4(sizeof header), header.vertCount}, std::pair{detailVerts, header.detailVertCount}}) {
        for (size_t value = 0; value < size_t(count) * 3; ++value) {
            float coordinate = 0.0f;
            std::memcpy(&coordinate, data.data() + from + value * sizeof(float), sizeof coordinate);
            if (!(std::abs(coordinate) < kMaxExtent))
                return false;
        }
    }
    return PolygonsAreWhole(header, data.data() + polys, data.data() + details, data.data() + detailTris,
                            data.data() + nodes);
}

World& World::Get() {
    static World world;
    return world;
}

// Nothing is added when this throws: the entry joins the list, and the id is taken, only after the
// mesh and its query are both ready.
int World::Add(const Bytes& data) {
    if (!IsWholeTile(data))
        throw FormatError("not whole navigation data");
    auto added = std::make_unique<Added>();
    added->data = data;
    // Flags of 0 leave the bytes in the entry's ownership, and Detour keeps pointers into them.
    // The entry sits behind a `unique_ptr`, so it stays in place when the list grows.
    if (dtStatusFailed(added->mesh.init(added->data.data(), static_cast<int>(added->data.size()), 0)) ||
        dtStatusFailed(added->query.init(&added->mesh, kQueryNodes)))
        throw FormatError("navigation data that cannot be used");
    added->id = m_nextId++;
    m_meshes.push_back(std::move(added));
    return m_meshes.back()->id;
}

// Destroys the mesh, so a `Location` kept from before must pass `IsValid` before it is used again.
bool World::Remove(int id) {
    return std::erase_if(m_meshes, [id](const std::unique_ptr<Added>& mesh) { return mesh->id == id; }) > 0;
}

bool World::Contains(int id) const {
    return std::ranges::any_of(m_meshes, [id](const std::unique_ptr<Added>& mesh) { return mesh->id == id; });
}

// Asks each mesh for its nearest polygon and keeps the closest. Of two at the same distance, the
// mesh added first wins. Empty when the point is unusable or no polygon that the filter admits is
// in the box.
std::optional<Location> World::Nearest(Vector3 point, Vector3 halfExtents, const dtQueryFilter& filter) {
    if (!IsUsable(point))
        return std::nullopt;
    const Floats3 center(point), extents(ClampExtents(halfExtents));
    std::optional<Location> best;
    float bestDistance = 0.0f;
    for (const std::unique_ptr<Added>& mesh : m_meshes) {
        dtPolyRef polygon = 0;
        float nearest[3];
        // Detour reports success with polygon 0 when the box holds nothing.
        if (dtStatusFailed(mesh->query.findNearestPoly(center.v, extents.v, &filter, &polygon, nearest)) ||
            polygon == 0)
            continue;
        Location found{mesh.get(), polygon, {}};
        Store(nearest, found.point);
        const float distance = (found.point - point).sqrMagnitude();
        if (!best || distance < bestDistance) {
            best = found;
            bestDistance = distance;
        }
    }
    return best;
}

void World::FindPath(const Location& from, Vector3 target, const Location& to, const dtQueryFilter& filter,
                     NavMeshPath& path) {
    path.m_corners.clear();
    path.m_status = NavMeshPathStatus::PathInvalid;
    // Polygon references have meaning only within their own mesh, and nothing joins two meshes, so
    // no path leads from one to the other.
    if (from.mesh != to.mesh)
        return;
    dtNavMeshQuery& query = from.mesh->query;
    // The buffer keeps its size between queries, so later ones need not allocate it again.
    m_polygons.resize(kMaxPathPolygons);
    int polygonCount = 0;
    const Floats3 start(from.point), end(to.point);
    if (dtStatusFailed(query.findPath(from.polygon, to.polygon, start.v, end.v, &filter, m_polygons.data(),
                                      &polygonCount, kMaxPathPolygons)) ||
        polygonCount == 0)
        return;
    // When the target cannot be reached, Detour still succeeds and gives the polygons towards the
    // nearest one it can reach.
    bool complete = m_polygons[polygonCount - 1] == to.polygon;
    Floats3 last(to.point);
    // The corners must end inside the polygons found, so a partial path ends at the point of the
    // last one nearest to the wanted target.
    if (!complete)
        query.closestPointOnPoly(m_polygons[polygonCount - 1], Floats3(target).v, last.v, nullptr);

    m_straight.resize(size_t{kMaxCorners} * 3);
    m_straightFlags.resize(kMaxCorners);
    int cornerCount = 0;
    const dtStatus status = query.findStraightPath(start.v, last.v, m_polygons.data(), polygonCount, m_straight.data(),
                                                   m_straightFlags.data(), nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(status) || cornerCount == 0)
        return;
    // With the corner buffer full, the path stops before its end and counts as partial.
    complete = complete && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    path.m_corners.resize(static_cast<size_t>(cornerCount));
    for (int corner = 0; corner < cornerCount; ++corner)
        Store(&m_straight[size_t(corner) * 3], path.m_corners[size_t(corner)]);
    path.m_status = complete ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
}

// Gives `from` back unchanged when the target is unusable or Detour fails, so a caller can chain
// steps without checking each.
Location World::MoveAlong(const Location& from, Vector3 target, const dtQueryFilter& filter) {
    Location result = from;
    if (!IsUsable(target))
        return result;
    float reached[3];
    dtPolyRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(from.mesh->query.moveAlongSurface(from.polygon, Floats3(from.point).v, Floats3(target).v,
                                                         &filter, reached, visited, &visitedCount, 16)) ||
        visitedCount == 0)
        return result;
    // The next step has to start from the polygon this one ended in, so the result carries it
    // along with the point.
    result.polygon = visited[visitedCount - 1];
    Store(reached, result.point);
    float height = 0.0f;
    // Detour's walk does not set the point on the ground, so its height is read from the polygon's
    // detail mesh. If that fails, the walk's own height stays.
    if (dtStatusSucceed(from.mesh->query.getPolyHeight(result.polygon, reached, &height)))
        result.point.y = height;
    return result;
}

// When Detour fails, this gives false and leaves `hit` as it was passed in.
bool World::Raycast(const Location& from, Vector3 target, const dtQueryFilter& filter, NavMeshHit& hit) {
    float t = 0.0f;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    m_polygons.resize(kMaxPathPolygons);
    int visitedCount = 0;
    const Floats3 start(from.point), end(target);
    if (dtStatusFailed(from.mesh->query.raycast(from.polygon, start.v, end.v, &filter, &t, normal, m_polygons.data(),
                                                &visitedCount, kMaxPathPolygons)))
        return false;
    const dtPolyRef last = visitedCount > 0 ? m_polygons[visitedCount - 1] : from.polygon;
    // Detour gives the part of the line walked before the wall, or a huge value when the end is
    // reached. With the target 8 m away, 0.25 means a stop after 2 m.
    const bool blocked = t <= 1.0f;
    Vector3 position = blocked ? from.point + (target - from.point) * t : target;
    float height = 0.0f;
    float at[3] = {position.x, position.y, position.z};
    // The ray runs in the horizontal plane, so the height taken from the straight line is replaced
    // by the ground's.
    if (dtStatusSucceed(from.mesh->query.getPolyHeight(last, at, &height)))
        position.y = height;
    hit.position = position;
    Store(normal, hit.normal);
    hit.distance = (position - from.point).magnitude();
    hit.mask = MaskOf(*from.mesh, last);
    hit.hit = blocked;
    return blocked;
}

// Compares the mesh pointer with the live ones before anything is read through it, so a location
// on a removed mesh can be asked about.
bool World::IsValid(const Location& location) const {
    return std::ranges::any_of(m_meshes, [&](const std::unique_ptr<Added>& mesh) {
        return mesh.get() == location.mesh && mesh->mesh.isValidPolyRef(location.polygon);
    });
}

// Area 3 gives 8, the bit that `Bake` stores in the polygon's flags. Detour can store areas above
// 15, which have no bit in a mask and give 0.
int World::MaskOf(const Added& mesh, dtPolyRef polygon) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.mesh.getTileAndPolyByRef(polygon, &tile, &poly)) || poly->getArea() > 15)
        return 0;
    return 1 << poly->getArea();
}

Vector3 World::NormalOf(const Added& mesh, dtPolyRef polygon) {
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    if (dtStatusFailed(mesh.mesh.getTileAndPolyByRef(polygon, &tile, &poly)))
        return Vector3::up;
    // Newell's method: the sum of the cross products of consecutive corners.
    Vector3 sum;
    // The remainder joins the last corner to the first. A flat square of 1 m gives (0, 2, 0) or
    // (0, -2, 0) depending on how it winds, twice its area in length.
    for (int corner = 0; corner < poly->vertCount; ++corner) {
        const float* a = &tile->verts[poly->verts[corner] * 3];
        const float* b = &tile->verts[poly->verts[(corner + 1) % poly->vertCount] * 3];
        sum.x += (a[1] - b[1]) * (a[2] + b[2]);
        sum.y += (a[2] - b[2]) * (a[0] + b[0]);
        sum.z += (a[0] - b[0]) * (a[1] + b[1]);
    }
    // Ground faces up, whichever way the corners wind.
    const Vector3 normal = (sum.y < 0.0f ? sum * -1.0f : sum).normalized();
    // A polygon without any area has no direction of its own and counts as level.
    return normal == Vector3::zero ? Vector3::up : normal;
}

dtQueryFilter FilterOf(int areaMask) {
    dtQueryFilter filter;
    // Keeps the low 16 bits, one for each area: -1 admits all sixteen, 5 admits areas 0 and 2, and
    // 0 admits none.
    filter.setIncludeFlags(static_cast<unsigned short>(static_cast<unsigned>(areaMask) & 0xFFFFu));
    filter.setExcludeFlags(0);
    return filter;
}

// Far or non-finite points are refused before they reach Detour, which turns a query's box into
// tile indices and 16-bit steps.
bool IsUsable(Vector3 point) {
    return std::isfinite(point.x) && std::isfinite(point.y) && std::isfinite(point.z) &&
           std::abs(point.x) < kMaxExtent && std::abs(point.y) < kMaxExtent && std::abs(point.z) < kMaxExtent;
}

Vector3 ClampExtents(Vector3 halfExtents) {
    // Not-a-number is handled first because `std::clamp` would pass it through. A negative size
    // becomes 0 and infinity becomes the largest box allowed.
    const auto clamp = [](float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, kMaxExtent); };
    return {clamp(halfExtents.x), clamp(halfExtents.y), clamp(halfExtents.z)};
}

} // namespace navigation
