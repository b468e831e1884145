/*
 * Checks ray and sphere queries against placed colliders, then walks a character controller
 * through a small course. Default shapes measure one unit, a box reaching 0.5 from its centre and
 * a sphere having a radius of 0.5, so expected distances follow from position and scale. Colliders
 * are found as soon as they are placed, with no frame run in between. The controller tests first
 * settle the walker on the ground with a downward Move, because later moves are judged from that
 * resting height.
 */
#include "engine/graphics/Mesh.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "support/TestSupport.h"

namespace {

// The size becomes the object's scale, so a box of size {4, 4, 4} has its faces 2 from the centre.
// Callers may drop the returned Ref, and queries still find the collider.
template <class Shape>
Ref<Shape> Place(const std::string& name, Vector3 position, Vector3 size = Vector3::one) {
    const Ref<SceneObject> object = New<SceneObject>(name);
    object->transform().set_position(position);
    object->transform().set_localScale(size);
    return object->AddComponent<Shape>();
}

std::string Names(const Array<RaycastHit>& hits, int count = -1) {
    std::string names;
    for (const RaycastHit& hit : hits.items()) {
        // Stops after count names: with 2 the test sees 2, 1 and then 0. The default of -1 is
        // already past 0 and only counts down, so the whole array is listed. An empty hit shows as
        // "-".
        if (count-- == 0)
            break;
        names += hit.collider ? hit.collider->name() + " " : "- ";
    }
    return names;
}

TEST(Queries, ARayFindsTheNearestColliderInItsMask) {
    Place<BoxCollider>("far", {0, 0, 10});
    Place<SphereCollider>("near", {0, 0, 5});
    const Ref<BoxCollider> hidden = Place<BoxCollider>("hidden", {0, 0, 2});
    // This is the box closest to the origin, yet the default mask leaves out layer 2, so the first
    // ray passes through it.
    hidden->gameObject().set_layer(2);
    const Ref<BoxCollider> zone = Place<BoxCollider>("zone", {0, 0, 3});
    zone->set_isTrigger(true);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit));
    EXPECT_EQ(hit.collider, zone) << "triggers count by default, and the direction need not be of length 1";
    // The distance is in world units: the zone's front face is at 3 - 0.5 = 2.5, whatever the
    // length of the direction.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
    EXPECT_TRUE(hit.point.Equals({0, 0, 2.5f}));
    EXPECT_TRUE(hit.normal.Equals({0, 0, -1}));
    EXPECT_EQ(hit.transform(), &zone->transform());

    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->name(), "near");
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    // The colliders were placed as far, near, hidden, zone, so this order shows the hits sorted by
    // distance.
    EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 100, Physics::AllLayers)), "hidden zone near far ");
    // The mask keeps layer 0 alone, which drops hidden, and a reach of 6 ends before the far box
    // at 9.5.
    EXPECT_EQ(Names(Physics::RaycastAll({{0, 0, 0}, {0, 0, 1}}, 6, 1 << 0)), "zone near ");

    const Array<RaycastHit> buffer = Physics::CreateHitBuffer(2);
    // Three colliders lie on this ray but the buffer holds two. The nearest two are kept, and the
    // count returned is what was written.
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 0}, {0, 0, 1}, buffer), 2);
    EXPECT_EQ(Names(buffer), "zone near ");
}

TEST(Queries, MissesLeaveTheHitEmpty) {
    const Ref<BoxCollider> around = Place<BoxCollider>("around", {0, 0, 0}, {4, 4, 4});
    // The hit starts out filled with values, so the checks below prove that a miss clears it and
    // does not just leave it alone.
    RaycastHit hit{around, {1, 1, 1}, {0, 1, 0}, 3.0f};
    struct Case {
        const char* what;
        Vector3 origin;
        Vector3 direction;
        float maxDistance;
    };
    // The box face is at x = 2, which is 3 from an origin at x = 5. A reach of 2.9 falls short,
    // and 3.1 at the end of the test arrives. A NaN origin or a zero direction counts as a miss
    // and does not throw.
    const Case cases[] = {
        {"from inside", {0, 0, 0}, {1, 0, 0}, 100},     {"pointing away", {5, 0, 0}, {1, 0, 0}, 100},
        {"too short", {5, 0, 0}, {-1, 0, 0}, 2.9f},     {"along zero", {5, 0, 0}, {0, 0, 0}, 100},
        {"from nowhere", {NAN, 0, 0}, {-1, 0, 0}, 100},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Physics::Raycast(c.origin, c.direction, hit, c.maxDistance)) << c.what;
        EXPECT_FALSE(hit.collider) << c.what;
        EXPECT_EQ(hit.distance, 0.0f) << c.what;
    }
    EXPECT_TRUE(Physics::Raycast({5, 0, 0}, {-1, 0, 0}, hit, 3.1f));
}

TEST(Queries, ASphereCastStopsWhereTheSphereFirstTouches) {
    Place<BoxCollider>("wall", {0, 0, 10}, {10, 10, 1});
    const Ref<SphereCollider> ball = Place<SphereCollider>("ball", {3, 0, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "wall");
    // The distance is how far the centre travels: the wall's face is at 9.5, and the sphere
    // touches it one radius earlier, at 8.5. The ball at x = 3 is out of the way, since the radii
    // add up to just 1.5.
    EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);

    ball->transform().set_position({1.2f, 0, 5});
    ASSERT_TRUE(Physics::SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, hit)) << "queries see transforms as they are now";
    EXPECT_EQ(hit.collider, ball);
    // The centres end 1.5 apart: 5 - sqrt(1.5^2 - 1.2^2) = 4.1 along z.
    EXPECT_NEAR(hit.distance, 4.1f, 1e-3f);
    // The normal points from the ball's centre to the centre of the stopped sphere, (0, 0, 4.1) -
    // (1.2, 0, 5) = (-1.2, 0, -0.9), which has length 1.5.
    EXPECT_LT((hit.normal - Vector3(-1.2f, 0, -0.9f) / 1.5f).magnitude(), 1e-3f);
}

TEST(Queries, AMeshColliderIsHitOnItsTriangles) {
    const Ref<Mesh> ramp = New<Mesh>();
    // No triangle uses the fifth vertex, high above the ramp. Rays against the triangles ignore
    // it, but the convex hull takes it in and gains a volume above the slope.
    ramp->set_vertices({{-1, 0, 0}, {1, 0, 0}, {1, 1, 1}, {-1, 1, 1}, {0, 9, 0}});
    ramp->set_triangles({0, 2, 1, 0, 3, 2});
    const Ref<MeshCollider> surface = Place<MeshCollider>("ramp", {0, 0, 5}, {2, 1, 1});
    surface->set_sharedMesh(ramp);

    RaycastHit hit;
    // Straight onto the edge between the two triangles.
    ASSERT_TRUE(Physics::Raycast({0, 5, 5.5f}, {0, -1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
    EXPECT_LT((hit.normal - Vector3(0, 1, -1).normalized()).magnitude(), 1e-4f) << hit.normal.ToString();
    EXPECT_FALSE(Physics::Raycast({3, 5, 5.5f}, {0, -1, 0}, hit)) << "the triangles are scaled by 2 along x";
    EXPECT_TRUE(Physics::Raycast({1.9f, 5, 5.5f}, {0, -1, 0}, hit));

    ASSERT_TRUE(Physics::Raycast({0, 2, 5.3f}, {0, -1, 0}, hit)) << "triangles have no inside";
    EXPECT_NEAR(hit.point.y, 0.3f, 1e-4f);

    surface->set_convex(true);
    // Above z = 5.3 the hull reaches from 0.3 on the slope up to 9 - 8 * 0.3 = 6.6, so a ray
    // starting at y = 2 is inside and finds nothing. The ray from below enters through the slope
    // itself at 0.1.
    EXPECT_FALSE(Physics::Raycast({0, 2, 5.3f}, {0, -1, 0}, hit)) << "but a hull has";
    ASSERT_TRUE(Physics::Raycast({0, -3, 5.1f}, {0, 1, 0}, hit));
    EXPECT_NEAR(hit.point.y, 0.1f, 1e-4f);
}

class Bumps : public Behaviour, public ControllerHitListener {
public:
    std::vector<std::string> hits;

    void OnControllerColliderHit(ControllerColliderHit& hit) override { hits.push_back(hit.collider->name()); }
};

struct Course {
    Ref<CharacterController> walker = Place<CharacterController>("walker", {0, 1.5f, 0});
    Ref<Bumps> bumps = walker->gameObject().AddComponent<Bumps>();

    Course() {
        Place<BoxCollider>("ground", {0, -0.5f, 0}, {40, 1, 40});
        Place<BoxCollider>("wall", {-5, 5, 0}, {1, 10, 40});
        Place<BoxCollider>("kerb", {3, 0.1f, 0}, {1, 0.2f, 40});
        Place<BoxCollider>("ledge", {0, 0.3f, 3}, {40, 0.6f, 1});
    }

    // The position is the middle of the walker, 1 above its feet. A different height would need a
    // different number here.
    float feet() const { return walker->transform().position().y - 1.0f; }
};

TEST(CharacterController, FallsOntoTheGroundAndSlidesAlongAWall) {
    Course course;
    const Ref<CharacterController>& walker = course.walker;
    EXPECT_EQ(walker->Move({0, -2, 0}), CollisionFlags::Below);
    EXPECT_TRUE(walker->isGrounded());
    EXPECT_NEAR(course.feet(), walker->skinWidth, 0.02f);
    EXPECT_EQ(course.bumps->hits, std::vector<std::string>{"ground"});

    // Into the wall at an angle: it stops at the wall and keeps the share of the move along it.
    walker->transform().set_position({-3.5f, walker->transform().position().y, 0});
    // The downward part also touches the ground, so other flags may be set and only the Sides bit
    // is compared. The centre stops half a unit before the wall, at x = -4.
    EXPECT_EQ(static_cast<int>(walker->Move({-2, -0.1f, -1})) & static_cast<int>(CollisionFlags::Sides),
              static_cast<int>(CollisionFlags::Sides));
    EXPECT_NEAR(walker->transform().position().x, -4.0f, 0.1f);
    EXPECT_NEAR(walker->transform().position().z, -1.0f, 0.05f);
    EXPECT_TRUE(walker->isGrounded());
}

TEST(CharacterController, StepsOntoWhatIsLowEnoughOnly) {
    Course course;
    const Ref<CharacterController>& walker = course.walker;
    walker->Move({0, -2, 0});
    walker->Move({3, -0.1f, 0});
    EXPECT_NEAR(course.feet(), 0.2f + walker->skinWidth, 0.03f) << "onto the kerb";
    EXPECT_GT(walker->transform().position().x, 2.5f);

    walker->transform().set_position({0, 1.2f, 0});
    walker->Move({0, -1, 0});
    // Settling has just reported the ground. The list is emptied so that the first entry after the
    // next move is what that move ran into.
    course.bumps->hits.clear();
    walker->Move({0, -0.1f, 3});
    EXPECT_LT(walker->transform().position().z, 2.0f) << "not onto the ledge";
    EXPECT_LT(course.feet(), 0.2f);
    EXPECT_EQ(course.bumps->hits.front(), "ledge");
    // 0.7 is more than the ledge's 0.6, so the move that was blocked before now goes up.
    walker->stepOffset = 0.7f;
    walker->Move({0, -0.1f, 1});
    EXPECT_NEAR(course.feet(), 0.6f + walker->skinWidth, 0.03f) << "with a higher step offset";
}

TEST(CharacterController, WalksUpSlopesUpToItsLimit) {
    struct Case {
        float degrees;
        bool climbs;
    };
    for (const Case c : {Case{30.0f, true}, Case{60.0f, false}}) {
        const Ref<BoxCollider> ground = Place<BoxCollider>("ground", {0, -0.5f, 0}, {40, 1, 40});
        // A long slab tilted about z, rising toward +x from x = 2.
        const Ref<BoxCollider> ramp = Place<BoxCollider>("ramp", {0, 0, 0}, {20, 1, 4});
        const float radians = c.degrees * Mathf::Deg2Rad;
        ramp->transform().set_eulerAngles({0, 0, c.degrees});
        // Going half the length (10) up the slope and half the thickness (0.5) down into it from
        // (2, 0, 0) puts the lower edge of the top face exactly there. The surface height is then
        // (x - 2) * tan(angle).
        ramp->transform().set_position(Vector3(2, 0, 0) + Vector3(Mathf::Cos(radians), Mathf::Sin(radians), 0) * 10.0f +
                                       Vector3(Mathf::Sin(radians), -Mathf::Cos(radians), 0) * 0.5f);
        const Ref<CharacterController> walker = Place<CharacterController>("walker", {0, 1.2f, 0});
        walker->Move({0, -1, 0});
        // Fifty steps of 0.1 would cover 5 units on the flat, well past the foot of the ramp at x
        // = 2. The small downward part keeps the walker pressed to the surface.
        for (int step = 0; step < 50; ++step)
            walker->Move({0.1f, -0.05f, 0});
        const Vector3 feet = walker->transform().position() - Vector3(0, 1, 0);
        if (c.climbs) {
            EXPECT_GT(feet.x, 2.5f) << c.degrees;
            // The tolerance allows for the round underside, which touches a slope beside its
            // lowest point, and for the skin.
            EXPECT_NEAR(feet.y, (feet.x - 2.0f) * Mathf::Tan(radians), 0.3f) << c.degrees;
        } else {
            EXPECT_LT(feet.x, 2.0f) << c.degrees;
            EXPECT_LT(feet.y, 0.3f) << c.degrees;
        }
        // Both passes build at the same place, so everything goes at once; a ramp left over from
        // 30 degrees would lie in the way at 60.
        for (const Ref<Component>& component : std::vector<Ref<Component>>{ground, ramp, walker})
            Object::DestroyImmediate(&component->gameObject());
    }
}

TEST(CharacterController, PushesItselfOutOfWhatItStartsIn) {
    Course course;
    const Ref<CharacterController>& walker = course.walker;
    // The feet start at -0.5, half a unit deep in the ground, and even a tiny Move has to bring
    // them back to the surface.
    walker->transform().set_position({0, 0.5f, 0});
    walker->Move({0, -0.01f, 0});
    EXPECT_GT(course.feet(), -0.01f);
    EXPECT_THROW(walker->Move({NAN, 0, 0}), ArgumentError);
}

} // namespace
