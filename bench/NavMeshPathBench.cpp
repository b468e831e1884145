/*
 * Times path queries through NavMeshUtil against the same queries made straight on Detour, over
 * one baked field of blocks. The baked bytes feed both sides: they are registered with NavMesh for
 * the first, and BareQuery builds a Detour mesh of its own from them for the second. After the
 * timing the queries run once more in pairs, so that corner counts and positions can be compared.
 * The data has to be registered before the first query and is removed at the end.
 */
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "bench/Bench.h"
#include "engine/navigation/NavMeshBake.h"
#include "host/navigation/navmesh/NavMeshUtil.h"

namespace {

constexpr float kSide = 200.0f;
constexpr int kBlocksAcross = 9;
/// Each timed run makes the 16 queries this often.
constexpr int kRepeats = 4;

void AddBox(navigation::BakeInput& input, Vector3 low, Vector3 high, uint8_t area) {
    const int base = static_cast<int>(input.vertices.size() / 3);
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose low or high for x, y and z: corner 5 is binary 101,
        // so high x, low y, high z. The face table relies on this numbering.
        input.vertices.insert(input.vertices.end(),
                              {corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z});
    }
    // Each face as two triangles, wound to face out.
    static constexpr int kFaces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    for (const auto& face : kFaces) {
        input.triangles.insert(input.triangles.end(), {base + face[0], base + face[1], base + face[2], base + face[0],
                                                       base + face[2], base + face[3]});
        input.areas.insert(input.areas.end(), {area, area});
    }
}

/// A floor of 200 x 200 m with a grid of blocks on it, baked with the default settings.
Bytes BakeField() {
    navigation::BakeInput input;
    AddBox(input, {-kSide / 2, -1, -kSide / 2}, {kSide / 2, 0, kSide / 2}, 1);
    // 200 / 10 = 20 m, so block centres run from -80 to 80 and the rim stays free for the ends of
    // the queries.
    const float spacing = kSide / (kBlocksAcross + 1);
    for (int x = 1; x <= kBlocksAcross; ++x) {
        for (int z = 1; z <= kBlocksAcross; ++z) {
            const Vector3 center{-kSide / 2 + x * spacing, 0, -kSide / 2 + z * spacing};
            // Blocks of varied widths, some long enough to be walls.
            const Vector3 half{(x + z) % 3 == 0 ? 8.0f : 3.0f, 2.0f, (x * z) % 4 == 1 ? 7.0f : 2.5f};
            // Block (1, 1) is 6 x 14 m and block (1, 2) is 16 x 5 m. With centres 20 m apart the
            // gaps stay at 9 m or more, so no row closes.
            AddBox(input, center - half, center + half, 0);
        }
    }
    return navigation::Bake(input, NavMeshBuildSettings());
}

/// The same query straight on Detour: both ends snapped in the same box, the polygon path, then its corners.
class BareQuery {
public:
    explicit BareQuery(Bytes data) : m_data(std::move(data)) {
        // The flag 0 leaves the buffer's ownership here, and Detour keeps pointers into it. m_data
        // is therefore declared before m_mesh and outlives it.
        m_mesh.init(m_data.data(), static_cast<int>(m_data.size()), 0);
        m_query.init(&m_mesh, 4096);
        m_filter.setIncludeFlags(0xFFFF);
    }

    int Path(Vector3 start, Vector3 target, std::vector<Vector3>& corners) {
        const float from[3] = {start.x, start.y, start.z}, to[3] = {target.x, target.y, target.z};
        const float extents[3] = {NavMesh::SnapDistance, NavMesh::SnapHeight, NavMesh::SnapDistance};
        dtPolyRef startRef = 0, endRef = 0;
        float startPoint[3], endPoint[3];
        // An end with no polygon in its box keeps ref 0, which findPath rejects with a
        // polygonCount of 0.
        m_query.findNearestPoly(from, extents, &m_filter, &startRef, startPoint);
        m_query.findNearestPoly(to, extents, &m_filter, &endRef, endPoint);
        int polygonCount = 0;
        m_query.findPath(startRef, endRef, startPoint, endPoint, &m_filter, m_polygons, &polygonCount, 4096);
        // When the target cannot be reached, findPath still gives a partial path towards it, so
        // the last polygon has to be the target's. On failure corners keeps its former content.
        if (polygonCount == 0 || m_polygons[polygonCount - 1] != endRef)
            return 0;
        int cornerCount = 0;
        m_query.findStraightPath(startPoint, endPoint, m_polygons, polygonCount, m_straight, nullptr, nullptr,
                                 &cornerCount, 1024);
        corners.resize(size_t(cornerCount));
        for (int corner = 0; corner < cornerCount; ++corner)
            corners[size_t(corner)] = {m_straight[corner * 3], m_straight[corner * 3 + 1], m_straight[corner * 3 + 2]};
        return cornerCount;
    }

private:
    Bytes m_data;
    dtNavMesh m_mesh;
    dtNavMeshQuery m_query;
    dtQueryFilter m_filter;
    // The lengths match the limits of 4096 polygons and 1024 corners passed in Path.
    dtPolyRef m_polygons[4096];
    float m_straight[1024 * 3];
};

} // namespace

BENCH(NavMeshPath) {
    const Bytes data = BakeField();
    const Ref<NavMeshData> asset = New<NavMeshData>(data);
    NavMesh::AddNavMeshData(*asset);
    BareQuery bare(data);

    // From edge to facing edge, the corners and across the middle among them.
    std::vector<std::pair<Vector3, Vector3>> queries;
    const float edge = kSide / 2 - 3;
    for (int step = 0; step < 8; ++step) {
        // With edge at 97, along goes from -97 to 97 in steps of about 27.7; step 0 gives the
        // diagonal from (-97, -97) to (97, 97). Two queries a step make 16.
        const float along = -edge + step * (2 * edge / 7);
        queries.push_back({{-edge, 0, along}, {edge, 0, -along}});
        queries.push_back({{along * 0.9f, 0, -edge}, {-along * 0.9f, 0, edge}});
    }

    Array<Vector3> buffer = Array<Vector3>::OfLength(NavMeshUtil::DefaultPathCornerLen);
    std::vector<int> counts(queries.size()), bareCounts(queries.size());
    std::vector<Vector3> corners;
    bench::Compare(
        "a navigation path query across a 200 m baked scene", 1.2,
        [&] {
            for (int repeat = 0; repeat < kRepeats; ++repeat) {
                for (size_t query = 0; query < queries.size(); ++query)
                    counts[query] = NavMeshUtil::NavCalculatePath(queries[query].first, queries[query].second,
                                                                  NavMesh::AllAreas, false, buffer);
            }
        },
        [&] {
            for (int repeat = 0; repeat < kRepeats; ++repeat) {
                for (size_t query = 0; query < queries.size(); ++query)
                    bareCounts[query] = bare.Path(queries[query].first, queries[query].second, corners);
            }
        });

    const auto bareRun = [&] {
        for (int repeat = 0; repeat < kRepeats; ++repeat) {
            for (const auto& [start, target] : queries)
                bare.Path(start, target, corners);
        }
    };
    double best = 1.0e9;
    for (int round = 0; round < 15; ++round)
        best = std::min(best, bench::Seconds(bareRun));
    bench::ReportFloor("64 path queries straight on Detour (ms)", best * 1000.0, "ms");

    int longest = 0;
    for (size_t query = 0; query < queries.size(); ++query) {
        // buffer and corners hold just the last query, so the pair has to run again before its
        // corners can be compared.
        NavMeshUtil::NavCalculatePath(queries[query].first, queries[query].second, NavMesh::AllAreas, false, buffer);
        bare.Path(queries[query].first, queries[query].second, corners);
        // Two failures would agree at 0; asking for at least 2 corners, the start and the end,
        // rules that out.
        bench::Check(counts[query] == bareCounts[query] && counts[query] >= 2, "both find the same complete paths");
        bench::Check(std::equal(corners.begin(), corners.end(), buffer.items().begin()), "with the same corners");
        longest = std::max(longest, counts[query]);
    }
    bench::Check(longest > 4, "the paths turn round the blocks");
    NavMesh::RemoveAllNavMeshData();
}
