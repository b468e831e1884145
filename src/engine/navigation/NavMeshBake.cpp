/*
 * Turns a scene's marked meshes into the bytes of one Detour tile. `CollectScene` gathers
 * world-space triangles with an area code for each, and `Bake` takes them through Recast's stages:
 * voxels, walkable regions, outlines, polygons and ground heights. Each stage reads the result of
 * an earlier one, so their order is fixed. Failures leave as exceptions, and the owning pointers
 * free the finished stages on the way out.
 */
#include "engine/navigation/NavMeshBake.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <cmath>
#include <memory>

#include "core/Error.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace navigation {
namespace {

/// Cells of one tile at most: 4096 x 4096 keeps the bake's memory near a gigabyte.
constexpr int64_t kMaxCells = int64_t{4096} * 4096;
// Meshes of this area still become solid voxels, so they block the ground they stand on.
constexpr int kNotWalkable = 1;
constexpr int kAreas = 16;

// The free function is part of the type, so the deleter holds no state. `unique_ptr` does not call
// it for a null pointer.
template <class T, void (*Free)(T*)>
struct Freer {
    void operator()(T* pointer) const { Free(pointer); }
};
template <class T, void (*Free)(T*)>
using Owned = std::unique_ptr<T, Freer<T, Free>>;

/// Recast's own area codes: 0 is not walkable, so area n is n + 1.
uint8_t CodeOf(int area) {
    // Area 0 becomes 1 and area 15 becomes 16, while area 1 becomes Recast's null area instead of
    // 2. `Bake` subtracts the 1 again once the polygons are built.
    return area == kNotWalkable ? RC_NULL_AREA : static_cast<uint8_t>(area + 1);
}

void AddMesh(const Mesh& mesh, const Matrix4x4& toWorld, int area, BakeInput& input) {
    // Indices of a mesh count from its own first vertex. When 10 vertices are already collected,
    // its index 2 becomes 12.
    const int base = static_cast<int>(input.vertices.size() / 3);
    for (const Vector3& vertex : mesh.vertices()) {
        const Vector3 world = toWorld.MultiplyPoint3x4(vertex);
        input.vertices.insert(input.vertices.end(), {world.x, world.y, world.z});
    }
    const std::vector<int> triangles = mesh.triangles();
    // One or two indices left over at the end form no triangle and are ignored, which keeps
    // `triangles` at three entries for each entry in `areas`.
    for (size_t corner = 0; corner + 2 < triangles.size(); corner += 3) {
        for (size_t offset = 0; offset < 3; ++offset)
            input.triangles.push_back(base + triangles[corner + offset]);
        input.areas.push_back(CodeOf(area));
    }
}

// The message is a plain pointer that becomes a string only on failure, so the checks on each
// index and vertex in `Bake` stay cheap.
void Check(bool condition, const char* what) {
    if (!condition)
        throw Error(std::string("the navigation bake failed: ") + what);
}

void CheckSettings(const NavMeshBuildSettings& s) {
    // Infinity and not-a-number fail both tests. The cell sizes must be above zero because `Bake`
    // divides by them.
    const auto positive = [](float value) { return std::isfinite(value) && value > 0.0f; };
    const auto nonNegative = [](float value) { return std::isfinite(value) && value >= 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight) || !positive(s.agentHeight) || !nonNegative(s.agentRadius) ||
        !nonNegative(s.agentClimb) || !(s.agentSlope >= 0.0f && s.agentSlope < 90.0f) ||
        !nonNegative(s.minRegionArea) || !nonNegative(s.mergeRegionArea) || !nonNegative(s.maxEdgeLength) ||
        !nonNegative(s.maxEdgeError) || !nonNegative(s.detailSampleDistance) || !nonNegative(s.detailSampleMaxError))
        throw ArgumentError("navigation bake settings out of range: sizes must be positive, slopes below 90 degrees");
}

/// Areas of triangles too steep to walk become not walkable.
std::vector<uint8_t> AreasBySlope(const BakeInput& input, float slope) {
    std::vector<uint8_t> areas = input.areas;
    // The height of a unit normal is the cosine of the ground's slope: 1 for flat ground, 0 for a
    // wall, about 0.707 at 45 degrees.
    const float minimumUp = std::cos(slope * Mathf::Deg2Rad);
    for (size_t triangle = 0; triangle < areas.size(); ++triangle) {
        const float* a = &input.vertices[size_t(input.triangles[triangle * 3]) * 3];
        const float* b = &input.vertices[size_t(input.triangles[triangle * 3 + 1]) * 3];
        const float* c = &input.vertices[size_t(input.triangles[triangle * 3 + 2]) * 3];
        const Vector3 normal =
            Vector3::Cross({b[0] - a[0], b[1] - a[1], b[2] - a[2]}, {c[0] - a[0], c[1] - a[1], c[2] - a[2]})
                .normalized();
        // A triangle whose corners wind so that it faces down has a negative height and is dropped
        // too. It stays in the input, so it still blocks.
        if (!(normal.y > minimumUp))
            areas[triangle] = RC_NULL_AREA;
    }
    return areas;
}

} // namespace

// `settings` keeps the caller's values when the scene holds none. Triangles are appended, so
// `input` may already hold some.
bool CollectScene(const std::vector<Ref<SceneObject>>& roots, BakeInput& input, NavMeshBuildSettings& settings) {
    bool settingsFound = false, marked = false;
    for (const Ref<SceneObject>& root : roots) {
        for (const Ref<NavMeshBakeSettings>& found : root->GetComponentsInChildren<NavMeshBakeSettings>(true)) {
            if (!settingsFound)
                settings = found->settings;
            settingsFound = true;
        }
        for (const Ref<NavMeshSource>& source : root->GetComponentsInChildren<NavMeshSource>(true)) {
            const Ref<MeshFilter> filter = source->gameObject().GetComponent<MeshFilter>();
            // Checked before the area is narrowed to a byte by `CodeOf` and later used as a bit
            // position in 16-bit flags.
            if (source->area < 0 || source->area >= kAreas)
                throw RangeError(source->gameObject().name() + ": a navigation area is 0 to 15");
            // A source without a mesh counts as marked as well; if no other adds triangles, `Bake`
            // fails with "no triangles".
            marked = true;
            if (filter && filter->sharedMesh)
                AddMesh(*filter->sharedMesh, source->transform().localToWorldMatrix(), source->area, input);
        }
    }
    return marked;
}

Bytes Bake(const BakeInput& input, const NavMeshBuildSettings& s) {
    CheckSettings(s);
    const int vertexCount = static_cast<int>(input.vertices.size() / 3);
    const int triangleCount = static_cast<int>(input.areas.size());
    Check(triangleCount > 0 && input.triangles.size() == input.areas.size() * 3, "no triangles");
    // Recast uses these indices to read the vertices without checking them.
    for (const int index : input.triangles)
        Check(index >= 0 && index < vertexCount, "a triangle names a missing vertex");
    for (const float coordinate : input.vertices)
        Check(std::isfinite(coordinate), "a vertex is not finite");

    rcConfig config{};
    config.cs = s.cellSize;
    config.ch = s.cellHeight;
    config.walkableSlopeAngle = s.agentSlope;
    // Lengths become whole voxels, rounded against the agent: height and radius up, climb down.
    // With the default settings a radius of 0.5 m over 0.2 m cells is 2.5, so 3 cells are kept
    // free.
    config.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    config.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
    config.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    config.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
    config.maxSimplificationError = s.maxEdgeError;
    // Recast counts regions in cells, so square metres are divided by a cell's area: 2 square
    // metres are 8 cells of 0.5 m.
    config.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
    config.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Below 0.9 cells Recast's sampling is switched off; the default of 6 cells of 0.2 m samples
    // about every 1.2 m.
    config.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    config.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
    rcCalcBounds(input.vertices.data(), vertexCount, config.bmin, config.bmax);
    // Worked out as doubles before the grid size is turned into integers, which a huge scene could
    // overflow. At 0.2 m, 800 m square gives about 16 million cells and fits; 1000 m square gives
    // about 25 million and is refused.
    const double across = (double(config.bmax[0]) - config.bmin[0]) / config.cs + 1.0;
    const double deep = (double(config.bmax[2]) - config.bmin[2]) / config.cs + 1.0;
    Check(across * deep <= double(kMaxCells), "the scene is too big for one tile: raise the cell size");
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);

    // False turns off Recast's log and timers; failures are told by the return values.
    rcContext context(false);
    const Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
    Check(solid && rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin, config.bmax,
                                       config.cs, config.ch),
          "out of memory");
    const std::vector<uint8_t> areas = AreasBySlope(input, s.agentSlope);
    Check(rcRasterizeTriangles(&context, input.vertices.data(), vertexCount, input.triangles.data(), areas.data(),
                               triangleCount, *solid, config.walkableClimb),
          "the triangles cannot be rasterised");
    // This filter makes low steps walkable again, so it runs before the other two, which then take
    // away ledges and places without headroom.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    const Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
    Check(compact && rcBuildCompactHeightfield(&context, config.walkableHeight, config.walkableClimb, *solid, *compact),
          "out of memory");
    // Eroding comes first so that the regions already keep the agent's radius from walls, and the
    // regions need the distance field. The border is 0 because a single tile has no neighbours to
    // overlap.
    Check(rcErodeWalkableArea(&context, config.walkableRadius, *compact) && rcBuildDistanceField(&context, *compact) &&
              rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea),
          "the regions cannot be built");
    const Owned<rcContourSet, rcFreeContourSet> contours(rcAllocContourSet());
    Check(contours && rcBuildContours(&context, *compact, config.maxSimplificationError, config.maxEdgeLen, *contours),
          "the outlines cannot be built");
    const Owned<rcPolyMesh, rcFreePolyMesh> polygons(rcAllocPolyMesh());
    Check(polygons && rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons),
          "the polygons cannot be built");
    // Steep or blocked triangles can leave no polygon at all without any stage reporting a
    // failure.
    Check(polygons->npolys > 0, "nothing is walkable");
    const Owned<rcPolyMeshDetail, rcFreePolyMeshDetail> detail(rcAllocPolyMeshDetail());
    Check(detail && rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail),
          "the ground's heights cannot be sampled");

    std::vector<unsigned short> flags(static_cast<size_t>(polygons->npolys));
    for (int polygon = 0; polygon < polygons->npolys; ++polygon) {
        // Back from Recast's codes to areas.
        polygons->areas[polygon] = static_cast<uint8_t>(polygons->areas[polygon] - 1);
        // Detour's filter compares flags and not areas, so each polygon carries the bit of its
        // area: area 3 gives 8. `FilterOf` builds its include flags from the same bits.
        flags[size_t(polygon)] = static_cast<unsigned short>(1u << polygons->areas[polygon]);
    }
    // Zeroed, so the tile has no links between points; `IsWholeTile` refuses data that has them.
    dtNavMeshCreateParams params{};
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = flags.data();
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentClimb;
    rcVcopy(params.bmin, polygons->bmin);
    rcVcopy(params.bmax, polygons->bmax);
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    // Detour's vertex indices are 16 bits wide, so this also fails for a mesh with too many
    // vertices.
    Check(dtCreateNavMeshData(&params, &data, &size), "the polygons do not fit navigation data");
    Bytes bytes(data, data + size);
    // Detour allocated the buffer, so it goes back through Detour's own free function once copied.
    dtFree(data);
    return bytes;
}

} // namespace navigation
