/*
 * Bakes a small walled yard and queries it for paths, nearest points, rays and edges, then lets an
 * agent walk round the wall. The queries work on whatever data has been added to one global mesh,
 * so data must be added first and is removed after each test. Other tests hand damaged bytes to
 * the data's constructor, which has to refuse what the Detour library could not read without a
 * crash.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/navigation/NavMeshAgent.h"
#include "support/NavMeshYard.h"
#include "support/TestSupport.h"

namespace {

using test::BakeYard;
constexpr int kMud = test::kMudArea;

class NavMeshTest : public ::testing::Test {
protected:
    // The added data is global; left in place, it would answer the queries of the next test.
    void TearDown() override { NavMesh::RemoveAllNavMeshData(); }
};

TEST_F(NavMeshTest, APathGoesRoundTheWallAndEndsAtTheTarget) {
    NavMesh::AddNavMeshData(*BakeYard());
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    const std::vector<Vector3> corners = path.corners().items();
    // The start, at least one turn at the wall's end, and the target.
    ASSERT_GE(corners.size(), 3u);
    EXPECT_LT(Vector3::Distance(corners.front(), {0, 0, -5}), 0.3f);
    EXPECT_LT(Vector3::Distance(corners.back(), {0, 0, 5}), 0.3f);
    for (size_t corner = 1; corner < corners.size(); ++corner) {
        const Vector3 a = corners[corner - 1], b = corners[corner];
        if ((a.z < 0) != (b.z < 0)) {
            // Where the segment meets z = 0, by linear interpolation: from (4, -1) to (6, 1) in x
            // and z that is 4 + 2 * 1 / 2 = 5.
            const float x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
            EXPECT_GT(x, 4.4f) << "a segment crosses the wall";
        }
    }

    const Array<Vector3> two = Array<Vector3>::OfLength(2);
    // Copies as many corners as the array holds and returns the number written, so a result equal
    // to the array's length may mean that the path was cut short.
    EXPECT_EQ(path.GetCornersNonAlloc(two), 2);
    EXPECT_EQ(two[1], corners[1]);
    const Array<Vector3> many = Array<Vector3>::OfLength(20);
    EXPECT_EQ(path.GetCornersNonAlloc(many), static_cast<int>(corners.size()));
}

TEST_F(NavMeshTest, AnUnreachableTargetIsPartialAndOneOffTheMeshIsInvalid) {
    NavMesh::AddNavMeshData(*BakeYard(true));
    NavMeshPath path;
    // True means that some path was found, even a partial one; whether it reaches the target can
    // be told only from the status.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -3}, {40, 0, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    EXPECT_LT(path.corners().items().back().x, 10.0f) << "it ends on the yard, nearest the island";

    // No surface lies near a point 50 units up. The failure also empties the path, which still
    // held corners from the call before.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, -3}, {0, 50, 0}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().IsEmpty());

    // The mud strip cuts the yard's south end off for a mask without its area.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -9}, {0, 0, -3}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    // A mask has one bit for each area, so this allows every area except the mud.
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -9}, {0, 0, -3}, ~(1 << kMud), path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial);
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({0, 0.5f, -6}, hit, 1.0f, NavMesh::AllAreas));
    EXPECT_EQ(hit.mask, 1 << kMud);
}

TEST_F(NavMeshTest, SamplingRaysAndEdgesFindTheSurface) {
    NavMesh::AddNavMeshData(*BakeYard());
    NavMeshHit hit;
    // The point is one unit above the ground, so a reach of 2 finds it and 0.5 does not.
    ASSERT_TRUE(NavMesh::SamplePosition({1, 1, -5}, hit, 2.0f, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.15f);
    EXPECT_NEAR(hit.distance, 1.0f, 0.15f);
    EXPECT_EQ(hit.mask, 1);
    EXPECT_GT(hit.normal.y, 0.99f);
    EXPECT_FALSE(NavMesh::SamplePosition({1, 1, -5}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_FALSE(NavMesh::SamplePosition({1, 0, -5}, hit, 1.0f, 1 << 5)) << "no polygon has area 5";
    // A position that is not finite is turned down, even with an unlimited reach.
    EXPECT_FALSE(NavMesh::SamplePosition({Mathf::Infinity, 0, 0}, hit, Mathf::Infinity, NavMesh::AllAreas));

    // True means that the ray was blocked. When it gets through, the result is false and the hit
    // holds the end point.
    ASSERT_TRUE(NavMesh::Raycast({0, 0, -5}, {0, 0, 5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.z, -1.0f, 0.25f) << "the wall, less the agents' radius";
    // The normal points away from the wall, back to the side the ray came from.
    EXPECT_NEAR(hit.normal.z, -1.0f, 0.05f);
    EXPECT_FALSE(NavMesh::Raycast({0, 0, -5}, {6, 0, -5}, hit, NavMesh::AllAreas));
    EXPECT_NEAR(hit.position.x, 6.0f, 1e-3f);

    ASSERT_TRUE(NavMesh::FindClosestEdge({0, 0, -3}, hit, NavMesh::AllAreas));
    // From z = -3 the nearest edge is the wall's, set back to about -1, so the distance is 2.
    EXPECT_NEAR(hit.distance, 2.0f, 0.25f);
    EXPECT_NEAR(hit.position.z, -1.0f, 0.25f);
}

TEST_F(NavMeshTest, RemovedDataIsNoLongerQueried) {
    const Ref<NavMeshData> data = BakeYard();
    const NavMeshDataInstance first = NavMesh::AddNavMeshData(*data);
    // Adding the same data twice makes two separate copies, each removed through its own handle.
    const NavMeshDataInstance second = NavMesh::AddNavMeshData(*data);
    EXPECT_TRUE(first.valid());
    NavMesh::RemoveNavMeshData(first);
    // The handle is a constant, so its validity must be looked up in the mesh and not stored in
    // it.
    EXPECT_FALSE(first.valid());
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, -5}, hit, 1.0f, NavMesh::AllAreas)) << "the second copy stays";
    second.Remove();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -5}, hit, 1.0f, NavMesh::AllAreas));
    NavMesh::AddNavMeshData(*data);
    NavMesh::RemoveAllNavMeshData();
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, -5}, hit, 1.0f, NavMesh::AllAreas));
}

TEST_F(NavMeshTest, DataThatIsNotWholeIsRefused) {
    const Bytes bytes = BakeYard()->bytes();
    EXPECT_THROW(New<NavMeshData>(ByteView(bytes).first(bytes.size() - 4)), FormatError);
    // The offsets hit the start of the data, the first two counts in the header (polygons at 24,
    // corners at 28) and the tail. Flipping the low seven bits of two bytes makes the counts
    // disagree with the length.
    for (const size_t offset : {size_t{0}, size_t{24}, size_t{28}, bytes.size() - 8}) {
        Bytes damaged = bytes;
        damaged[offset] ^= 0x7F;
        damaged[offset + 1] ^= 0x7F;
        // Damage inside the polygons' bounding tree or counts must be caught or harmless; either way no crash.
        try {
            NavMesh::AddNavMeshData(*New<NavMeshData>(damaged));
            NavMeshPath path;
            NavMesh::CalculatePath({0, 0, -5}, {0, 0, 5}, NavMesh::AllAreas, path);
        } catch (const FormatError&) {
        }
        // This runs after a refusal too; data that was accepted must not stay for the next round.
        NavMesh::RemoveAllNavMeshData();
    }
    // Sixty-four bytes are fewer than the header alone takes.
    EXPECT_THROW(New<NavMeshData>(Bytes(64, 0)), FormatError);
}

/// Where the parts of a tile begin, from the counts in its header: 100 bytes of header, 12 bytes a corner, 32 a
/// polygon, 12 a link and 12 a detail mesh.
struct TileParts {
    size_t corners = 100, detailTriangles = 0;
    int detailTriangleCount = 0;

    explicit TileParts(const Bytes& tile) {
        int counts[7];
        // Seven 32-bit counts start at byte 24. They are copied out because a byte buffer promises
        // no alignment for ints.
        std::memcpy(counts, tile.data() + 24, sizeof counts);
        const auto [polygons, vertices, links, details, detailVertices, triangles, nodes] = counts;
        // The parts follow one another in this order, so the triangles begin after the sum of the
        // others. With 4 corners, 1 polygon, 2 links, 1 detail mesh and no detail corners: 100 +
        // 48 + 32 + 24 + 12 = 216.
        detailTriangles = corners + 12 * size_t(vertices) + 32 * size_t(polygons) + 12 * size_t(links) +
                          12 * size_t(details) + 12 * size_t(detailVertices);
        detailTriangleCount = triangles;
        (void)nodes;
    }
};

TEST_F(NavMeshTest, DataThatWouldLeadDetourThroughANullPointerIsRefused) {
    const Bytes bytes = BakeYard()->bytes();
    const TileParts parts(bytes);
    // Without outer edges in its detail triangles, or with a corner that is not finite, the nearest-point search of
    // a polygon finds no edge and reads through a null pointer.
    Bytes unlined = bytes;
    // A detail triangle takes four bytes: three corner indices, then the flags that mark its outer
    // edges. Clearing the fourth leaves the shape as it was but without a border.
    for (int triangle = 0; triangle < parts.detailTriangleCount; ++triangle)
        unlined[parts.detailTriangles + 4 * size_t(triangle) + 3] = 0;
    EXPECT_THROW(New<NavMeshData>(unlined), FormatError);
    Bytes notFinite = bytes;
    const float infinity = Mathf::Infinity;
    // Replaces the x of the first corner.
    std::memcpy(notFinite.data() + parts.corners, &infinity, sizeof infinity);
    EXPECT_THROW(New<NavMeshData>(notFinite), FormatError);
}

TEST_F(NavMeshTest, AnAgentWalksItsPathRoundTheWall) {
    NavMesh::AddNavMeshData(*BakeYard());
    const Ref<SceneObject> walker = New<SceneObject>("walker");
    walker->transform().set_position({0, 0, -5});
    const Ref<NavMeshAgent> agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 5.0f;
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    // The destination is the target moved onto the mesh, so it may differ a little from the point
    // given.
    EXPECT_LT(Vector3::Distance(agent->destination(), {0, 0, 5}), 0.3f);
    EXPECT_GE(agent->path()->corners().Count(), 3);
    float lowestXAtTheWall = 100.0f;
    // The frame limit ends the loop for an agent that is stuck, and the distance check after it
    // then fails.
    for (int frame = 0; frame < 300 && agent->remainingDistance() > 0.01f; ++frame) {
        test::RunFrames(1);
        const Vector3 at = walker->transform().position();
        if (std::abs(at.z) < 0.5f)
            lowestXAtTheWall = std::min(lowestXAtTheWall, at.x);
    }
    EXPECT_LT(Vector3::Distance(walker->transform().position(), {0, 0, 5}), 0.3f);
    EXPECT_GT(lowestXAtTheWall, 4.0f) << "it went round the wall's end";

    // From about z = 5 the full move would end at -15; it stops on the far side of the wall, at
    // the agents' radius from it.
    agent->Move({0, 0, -20});
    EXPECT_NEAR(walker->transform().position().z, 1.0f, 0.3f) << "the wall stops a move";
    // The warp takes a point 3 units up, puts the agent on the ground below it and drops the
    // current path.
    EXPECT_TRUE(agent->Warp({-5, 3, -5}));
    EXPECT_LT(Vector3::Distance(walker->transform().position(), {-5, 0, -5}), 0.2f);
    EXPECT_FALSE(agent->hasPath());
    NavMeshHit hit;
    EXPECT_TRUE(agent->Raycast({-5, 0, 5}, hit));
    // A disabled agent takes no destination, although the mesh is still there.
    agent->set_enabled(false);
    EXPECT_FALSE(agent->SetDestination({0, 0, 5}));
}

} // namespace
