/*
 * Tests the static navigation helpers, and the follower that walks an owner along a path, on a
 * baked yard with a wall between south and north, a patch of mud and an island. The fixture loads
 * the mesh for each test and clears it afterwards. Corner buffers belong to the caller and grow by
 * doubling up to a shared static limit, so tests that lower a limit have to put it back. Two
 * outcomes recur: a partial or impossible path is refused unless the caller asks for it, and a
 * crossing without a path becomes a straight line of two corners.
 */
#include "host/navigation/navmesh/NavMeshUtil.h"

#include "core/Patch.h"
#include "host/navigation/navmesh/NavMeshFollower.h"
#include "support/NavMeshYard.h"
#include "support/TestSupport.h"

namespace {

// These lie on either side of the wall, so a path between them has to bend round it.
const Vector3 kSouth{0, 0, -5}, kNorth{0, 0, 5};

class NavMeshUtilTest : public ::testing::Test {
protected:
    void SetUp() override { NavMesh::AddNavMeshData(*test::BakeYard(true)); }
    void TearDown() override {
        NavMesh::RemoveAllNavMeshData();
        // The limit is static and would carry over into the next test, and doing this here also
        // covers a test that ends early.
        NavMeshUtil::MaxPathCornerLen = 8192;
    }

    /// The corners of the path round the wall.
    static int CornersRoundTheWall() {
        NavMeshPath path;
        EXPECT_TRUE(NavMesh::CalculatePath(kSouth, kNorth, NavMesh::AllAreas, path));
        return path.corners().Count();
    }
};

TEST_F(NavMeshUtilTest, BuffersGrowWhenFullAndAnEmptyOneCountsAsMissing) {
    const int corners = CornersRoundTheWall();
    ASSERT_GE(corners, 3);
    Array<Vector3> buffer = Array<Vector3>::OfLength(corners);
    // A buffer filled to the last slot may have cut the path short, so it is doubled and asked
    // again; hence twice the length for the same count.
    EXPECT_EQ(NavMeshUtil::CalculateValidCornersNonAlloc(kSouth, kNorth, NavMesh::AllAreas, buffer, false), corners);
    EXPECT_EQ(buffer.Count(), corners * 2) << "a full buffer doubles";

    for (Array<Vector3> missing : {Array<Vector3>(nullptr), Array<Vector3>::OfLength(0)}) {
        EXPECT_EQ(NavMeshUtil::CalculateValidCornersNonAlloc(kSouth, kNorth, NavMesh::AllAreas, missing, false),
                  corners);
        // A missing buffer starts with 8 slots. If the path fills all 8, it doubles to 16.
        EXPECT_EQ(missing.Count(), corners < 8 ? 8 : 16);
    }

    // With the limit at the path's own length the full buffer cannot grow, and -1 reports that.
    // Passing true asks for the straight line from start to end instead.
    NavMeshUtil::MaxPathCornerLen = corners;
    buffer = Array<Vector3>::OfLength(corners);
    EXPECT_EQ(NavMeshUtil::NavCalculatePath(kSouth, kNorth, NavMesh::AllAreas, false, buffer), -1);
    EXPECT_EQ(NavMeshUtil::NavCalculatePath(kSouth, kNorth, NavMesh::AllAreas, true, buffer), 2);
    EXPECT_EQ(buffer[0], kSouth);
    EXPECT_EQ(buffer[1], kNorth);
}

TEST_F(NavMeshUtilTest, PartialPathsAreRefusedUnlessAskedFor) {
    // Each bit stands for one area; clearing the mud's bit closes the way to the target.
    const int noMud = ~(1 << test::kMudArea);
    const Vector3 south{0, 0, -9}, beyondTheMud{0, 0, -3};
    Array<Vector3> corners(nullptr);
    EXPECT_EQ(NavMeshUtil::CalculateValidCornersNonAlloc(south, beyondTheMud, noMud, corners, false), 0);
    EXPECT_GE(NavMeshUtil::CalculateValidCornersNonAlloc(south, beyondTheMud, noMud, corners, true), 2);
    // No complete path gives 0, which is distinct from the -1 for too many corners.
    EXPECT_EQ(NavMeshUtil::NavCalculatePath(south, beyondTheMud, noMud, false, corners), 0);
    EXPECT_EQ(NavMeshUtil::CalculateValidCornersNonAlloc(south, {0, 0, 30}, NavMesh::AllAreas, corners, false), 0)
        << "off the mesh";
    EXPECT_GE(
        NavMeshUtil::CalculateClosestValidCornersNonAlloc(south, {0, 0, 11}, NavMesh::AllAreas, 3.0f, corners, false),
        2)
        << "the target is moved onto the mesh";
}

TEST_F(NavMeshUtilTest, OutValuesOfRaysSamplesAndEdges) {
    float x = 0, y = 0, z = 0;
    int mask = -1;
    EXPECT_FALSE(NavMeshUtil::RaycastXYZ(0, 0, -5, 6, 0, -5, NavMesh::AllAreas, x, y, z, mask));
    // A ray that hits nothing returns its starting point and a mask of 0.
    EXPECT_EQ(Vector3(x, y, z), kSouth);
    EXPECT_EQ(mask, 0);
    EXPECT_TRUE(NavMeshUtil::RaycastXYZ(0, 0, -5, 0, 0, 5, NavMesh::AllAreas, x, y, z, mask));
    // The wall's south side on the mesh; the tolerance allows for the coarseness of the bake.
    EXPECT_NEAR(z, -1.0f, 0.25f);
    EXPECT_EQ(mask, 1);

    // Over the mud, which lies a little above the floor: the floor's polygons are further for both masks.
    EXPECT_TRUE(NavMeshUtil::SampleClosestPositionXYZ(0, 1, -3, 5, {1 << test::kMudArea, 1}, x, y, z, mask));
    EXPECT_EQ(mask, 1) << "the strictly closer floor replaces the first hit";
    EXPECT_TRUE(NavMeshUtil::SampleClosestPositionXYZ(0, 1, -6, 5, {1 << test::kMudArea, 1}, x, y, z, mask));
    EXPECT_EQ(mask, 1 << test::kMudArea);

    float nx = 0, ny = 0, nz = 0;
    EXPECT_TRUE(NavMeshUtil::SamplePositionXYZWithNormal(1, 1, -5, 2, NavMesh::AllAreas, x, y, z, nx, ny, nz, mask));
    // On flat ground the normal points almost straight up.
    EXPECT_GT(ny, 0.99f);
    EXPECT_TRUE(NavMeshUtil::FindClosestEdge(0, 0, -3, NavMesh::AllAreas, x, y, z, mask));
    EXPECT_NEAR(z, -1.0f, 0.25f);
}

TEST_F(NavMeshUtilTest, AgentsMoveAndAMoveIntoAWallIsTakenBack) {
    const Ref<SceneObject> walker = New<SceneObject>("walker");
    walker->transform().set_position({0, 0, -2});
    NavMeshAgent& agent = *walker->AddComponent<NavMeshAgent>();
    float x = 0, y = 0, z = 0;
    int mask = 0;
    // The wall stops the agent about one unit along. Covering less than half of the distance asked
    // for undoes the whole move.
    NavMeshUtil::MoveXYZCastXZ(agent, 0, 0, 2, x, y, z);
    EXPECT_EQ(Vector3(x, y, z), Vector3(0, 0, -2)) << "0.9 of 2 is less than half";
    EXPECT_EQ(walker->transform().position(), Vector3(0, 0, -2));
    NavMeshUtil::MoveXYZCastXZ(agent, 2, 0, 0, x, y, z);
    EXPECT_NEAR(x, 2.0f, 0.01f);
    // The plain move has no such check and keeps whatever distance was covered.
    NavMeshUtil::MoveXYZ(agent, 0, 0, 5, x, y, z);
    EXPECT_NEAR(z, -1.0f, 0.25f);

    NavMeshUtil::SetDestinationXYZ(agent, 0, 0, 5);
    NavMeshUtil::SetDestinationX(agent, 1);
    EXPECT_LT(Vector3::Distance(agent.destination(), {1, 0, 5}), 0.2f);
    Array<Vector3> corners(nullptr);
    EXPECT_GE(NavMeshUtil::GetValidCornersNonAlloc(agent, corners, false), 3);
    // The mask passed is 0, which would leave no area to walk on if it were used.
    EXPECT_GE(NavMeshUtil::NavAgentCalculatePath(agent, kNorth, 0, false, corners), 3)
        << "the agent's own areas, not the mask";
    // The agent is placed on the mesh, so the y of 1 does not last.
    NavMeshUtil::WarpXYZ(agent, -5, 1, -5);
    EXPECT_LT(Vector3::Distance(walker->transform().position(), {-5, 0, -5}), 0.2f);
    EXPECT_TRUE(NavMeshUtil::AgentRaycastXYZ(agent, -5, 0, 5, x, y, z, mask));
}

TEST_F(NavMeshUtilTest, DestinationsKeepTheComponentsNotGiven) {
    const Ref<SceneObject> walker = New<SceneObject>("walker");
    walker->transform().set_position({0, 0, -2});
    NavMeshAgent& agent = *walker->AddComponent<NavMeshAgent>();
    NavMeshUtil::SetDestinationXYZ(agent, 0, 0, 5);
    // Each step starts from the destination left by the one before, so their order matters: after
    // (-5, 0, 6), giving x = 3 and y = 1 leaves z at 6. A y of 1 still ends as 0, because the
    // destination is put on the mesh.
    const struct {
        void (*set)(NavMeshAgent&);
        Vector3 destination;
    } steps[] = {
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationXZ(a, -5, 6); }, {-5, 0, 6}},
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationXY(a, 3, 1); }, {3, 0, 6}},
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationYZ(a, 1, 3); }, {3, 0, 3}},
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationZ(a, -3); }, {3, 0, -3}},
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationX(a, -4); }, {-4, 0, -3}},
        {[](NavMeshAgent& a) { NavMeshUtil::SetDestinationY(a, 1); }, {-4, 0, -3}},
    };
    for (const auto& step : steps) {
        step.set(agent);
        EXPECT_LT(Vector3::Distance(agent.destination(), step.destination), 0.2f) << step.destination.ToString();
    }
}

TEST_F(NavMeshUtilTest, AWayPointRangeIsAppendedWhole) {
    const Array<Vector3> wayPoints{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    // The const applies to the handle; the list it refers to still grows.
    const List<Vector3> list{{9, 9, 9}};
    NavMeshUtil::AddWayPointRange(list, wayPoints, 1, 2);
    EXPECT_EQ(list.items(), (std::vector<Vector3>{{9, 9, 9}, {1, 0, 0}, {2, 0, 0}}));
    // Start 3 plus count 2 goes past the four points. The range is checked before anything is
    // copied, so not even the one valid point is appended.
    EXPECT_THROW(NavMeshUtil::AddWayPointRange(list, wayPoints, 3, 2), RangeError);
    EXPECT_THROW(NavMeshUtil::AddWayPointRange(list, wayPoints, -1, 1), RangeError);
    EXPECT_EQ(list.Count(), 3) << "a range out of bounds appends nothing";
}

TEST_F(NavMeshUtilTest, AFollowerWalksRoundTheWallAndCrossesWhereNoPathGoes) {
    const Ref<SceneObject> owner = New<SceneObject>("owner");
    owner->transform().set_position(kSouth);
    NavMeshAgent& agent = *owner->AddComponent<NavMeshAgent>();
    const Ref<NavMeshFollower> follower =
        New<NavMeshFollower>(&owner->transform(), 1.0f, NavMesh::AllAreas, NavMeshFollower::DefaultPathCornerCount);
    follower->set_navMeshAgent(&agent);
    // The starting 100 would pass the check below even if the wall were never crossed; the final
    // distance to the north point shows that it was.
    float x = 0, y = 0, z = 0, lowestXAtTheWall = 100;
    for (int step = 0; step < 100; ++step) {
        // Each call moves the owner by at most 0.5, so 100 calls allow 50 units, enough for the
        // detour.
        ASSERT_TRUE(follower->SampleOwnerTargetPositionMoveTowards(kNorth, 0.5f, false, x, y, z));
        if (std::abs(z) < 0.5f)
            lowestXAtTheWall = std::min(lowestXAtTheWall, x);
    }
    EXPECT_GT(lowestXAtTheWall, 4.0f);
    EXPECT_NEAR(Vector3::Distance(owner->transform().position(), kNorth), 1.0f, 0.05f) << "the follow distance";
    EXPECT_TRUE(agent.enabled());

    // With true, an unreachable target gives the straight line, which is walked with the agent
    // switched off so that it does not hold the owner to the mesh.
    EXPECT_TRUE(follower->SampleTargetXYZPath(0, 0, -5, 40, 0, 0, true)) << "the island is not reachable";
    EXPECT_EQ(follower->cachedPathCornerCount(), 2);
    EXPECT_FALSE(agent.enabled()) << "the agent is off while crossing";
    follower->set_navMeshAgentValid(false);
    // The request to switch on is remembered while the agent is invalid and carried out once it is
    // valid again.
    follower->ExchangeNavMeshAgentEnable(true);
    EXPECT_FALSE(agent.enabled()) << "an invalid agent stays off";
    follower->set_navMeshAgentValid(true);
    EXPECT_TRUE(agent.enabled()) << "valid again, the agent is switched back on";
    EXPECT_FALSE(follower->SampleTargetXYZPath(0, 0, -5, 40, 0, 0, false));
    EXPECT_EQ(follower->cachedPathCornerCount(), 0);
}

TEST_F(NavMeshUtilTest, AFollowerDoublesItsBuffersForALongPath) {
    const int corners = CornersRoundTheWall();
    // Without an owner the follower can still sample a path between two given points. Corners and
    // distances are parallel arrays, so they have to grow together.
    const Ref<NavMeshFollower> follower = New<NavMeshFollower>(nullptr, 0.0f, NavMesh::AllAreas, corners);
    EXPECT_TRUE(follower->SampleTargetPositionPath(kSouth, kNorth, false));
    EXPECT_EQ(follower->cachedPathCornerCount(), corners);
    EXPECT_EQ(follower->cachedPathCorners().Count(), corners * 2);
    EXPECT_EQ(follower->cachedPathDistances().Count(), corners * 2);
    // This limit is static as well and is not restored by TearDown, so the last line of the test
    // resets it. The checks in between are EXPECTs, which do not leave the test early.
    NavMeshFollower::MaxPathCornerCount = corners;
    const Ref<NavMeshFollower> capped = New<NavMeshFollower>(nullptr, 0.0f, NavMesh::AllAreas, corners);
    EXPECT_FALSE(capped->SampleTargetPositionPath(kSouth, kNorth, false)) << "too many corners";
    NavMeshFollower::MaxPathCornerCount = 8192;
}

/// A patch that does nothing in place of the body it replaces.
struct Skip final : Callable {
    void Invoke(std::span<const Variant>, std::span<CallResult>) override {}
};

TEST_F(NavMeshUtilTest, AFollowerWhoseConstructorWasSkippedStillFindsItsPath) {
    PatchSlot& constructor = patch::slot<NavMeshFollower, "new">;
    // The variable's value is not used; its address identifies who installed the patch, and the
    // same address removes it.
    const int owner = 0;
    constructor.Install(&owner, New<Skip>());
    const Ref<NavMeshFollower> follower = New<NavMeshFollower>(nullptr, 0.0f, NavMesh::AllAreas, 8);
    // Removed right after the one construction, so that later followers run the real constructor.
    constructor.Uninstall(&owner);
    // Two slots are the least that the straight crossing at the end needs, and doubling a length
    // of 0 would stay at 0.
    ASSERT_GE(follower->cachedPathCorners().Count(), 2) << "the arrays' own defaults";
    EXPECT_TRUE(follower->SampleTargetPositionPath(kSouth, kNorth, false)) << "an empty buffer never grew";
    EXPECT_EQ(follower->cachedPathCornerCount(), CornersRoundTheWall());
    EXPECT_TRUE(follower->SampleTargetXYZPath(0, 0, -5, 40, 0, 0, true));
    EXPECT_EQ(follower->cachedPathCornerCount(), 2);
}

} // namespace
