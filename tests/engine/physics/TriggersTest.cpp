/*
 * Moves colliders and bodies about, runs physics steps and compares the order and content of the
 * callbacks with an expected line of text. A listener component writes its reports into one shared
 * string, and a test takes that string after a step, which also empties it for the next. Expected
 * texts depend on the order in which objects are placed, since the collider enabled earlier comes
 * first in a pair and hears of it first. Overlaps are found without any Rigidbody; the last tests
 * add bodies for gravity, contacts and forces.
 */
#include "engine/physics/Colliders.h"
#include "engine/physics/CollisionListener.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "support/TestSupport.h"

namespace {

// Shared by all listeners, so reports from different objects keep the order in which they came.
std::string trace;

// Returns what was noted and leaves the string empty, so a text covers just the steps since the
// last call.
std::string TakeTrace() {
    return std::exchange(trace, {});
}

/// Notes each report as "receiver:Event(other) ".
class Ear : public Behaviour, public TriggerListener, public CollisionListener {
public:
    // Runs after the report is noted, so the trace keeps the entry even when the reaction throws
    // or destroys something.
    std::function<void(std::string_view)> react;

    void OnTriggerEnter(Collider& other) override { Note("Enter", other.name()); }
    void OnTriggerStay(Collider& other) override { Note("Stay", other.name()); }
    void OnTriggerExit(Collider& other) override { Note("Exit", other.name()); }
    void OnCollisionEnter(SceneObject& other) override { Note("Hit", other.name()); }

private:
    void Note(std::string_view event, const std::string& other) {
        trace += name() + ":" + std::string(event) + "(" + other + ") ";
        if (react)
            react(event);
    }
};

// The trigger flag is set after the collider is added. That is early enough, because overlaps are
// looked at in the next physics step. Without listens the object takes part but notes nothing.
template <class Shape = SphereCollider>
Ref<Shape> Place(const std::string& name, Vector3 position, bool isTrigger, bool listens = true) {
    const Ref<SceneObject> object = New<SceneObject>(name);
    object->transform().set_position(position);
    const Ref<Shape> collider = object->AddComponent<Shape>();
    collider->set_isTrigger(isTrigger);
    if (listens)
        object->AddComponent<Ear>();
    return collider;
}

// The tests count on one physics step per call: a second one would add a Stay right after the
// Enter.
void Step() {
    test::RunFrames(1, 0.02);
}

TEST(Triggers, ReportEnterStayAndExitToBothSidesForMovedTransforms) {
    const Ref<SphereCollider> zone = Place("zone", {0, 0, 0}, true);
    const Ref<BoxCollider> shot = Place<BoxCollider>("shot", {5, 0, 0}, false);
    Step();
    EXPECT_EQ(TakeTrace(), "");

    // The sphere reaches 0.5 and the box 0.5, so they meet at any distance below 1: 0.8 overlaps,
    // and 1.6 further down leaves a gap.
    shot->transform().set_position({0.8f, 0, 0});
    EXPECT_EQ(TakeTrace(), "") << "reports wait for the physics step";
    Step();
    EXPECT_EQ(TakeTrace(), "zone:Enter(shot) shot:Enter(zone) ");
    Step();
    EXPECT_EQ(TakeTrace(), "zone:Stay(shot) shot:Stay(zone) ");

    shot->transform().set_position({1.6f, 0, 0});
    Step();
    EXPECT_EQ(TakeTrace(), "zone:Exit(shot) shot:Exit(zone) ");
    Step();
    EXPECT_EQ(TakeTrace(), "");
}

TEST(Triggers, TwoTriggersMeetButTwoSolidsDoNot) {
    Place("a", {0, 0, 0}, true);
    Place("b", {0.5f, 0, 0}, true);
    // c and d overlap as deeply as a and b do, but neither is a trigger, so nothing is reported
    // for them.
    Place("c", {0, 0.5f, 5}, false);
    Place("d", {0, 0, 5}, false);
    Step();
    EXPECT_EQ(TakeTrace(), "a:Enter(b) b:Enter(a) ");
}

TEST(Triggers, ShapesOverlapExactlyNotByTheirBoxes) {
    // Each pair's boxes overlap; only the second of each pair's shapes do.
    struct Case {
        const char* what;
        Vector3 apart;
        bool touches;
    };
    // The corner of the box is at (0.5, 0.5), so the ball is 0.4 * sqrt(2), about 0.57, away and
    // its radius of 0.5 does not reach. Off the face the gap is 0.95 - 0.5 = 0.45, which it does.
    const Case cases[] = {
        {"corner of a box", {0.9f, 0.9f, 0}, false},
        {"face of a box", {0.95f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        const Ref<BoxCollider> box = Place<BoxCollider>("box", {0, 0, 0}, true);
        const Ref<SphereCollider> ball = Place("ball", c.apart, false);
        Step();
        EXPECT_EQ(TakeTrace().empty(), !c.touches) << c.what;
        Object::DestroyImmediate(&box->gameObject());
        Object::DestroyImmediate(&ball->gameObject());
        // One more step with both objects gone, its trace thrown away, so the next case starts
        // from nothing.
        Step();
        TakeTrace();
    }

    const Ref<CapsuleCollider> pole = Place<CapsuleCollider>("pole", {0, 10, 0}, true);
    // Upright and 4 high, the pole spans y = 8 to 12 and contains the centre of top. The ball at
    // the side is 1.2 from its axis, more than the two radii together.
    pole->set_height(4.0f);
    const Ref<SphereCollider> top = Place("top", {0, 11.8f, 0}, false);
    const Ref<SphereCollider> side = Place("side", {1.2f, 11.8f, 0}, false);
    Step();
    EXPECT_EQ(TakeTrace(), "pole:Enter(top) top:Enter(pole) ");
    // Lying down, the pole reaches just 0.5 above y = 10, while the lowest point of top is at
    // 11.3, so the pair ends without either object having moved.
    pole->set_direction(0);
    Step();
    EXPECT_EQ(TakeTrace(), "pole:Exit(top) top:Exit(pole) ");
}

TEST(Triggers, ComeInTheOrderInWhichCollidersWereEnabled) {
    const Ref<SphereCollider> late = Place("late", {0, 0, 0}, true);
    Place("first", {0.1f, 0, 0}, false);
    Place("second", {0, 0.1f, 0}, true);
    // Enabling again puts the collider at the end of the order. It was created first but now comes
    // last in its pairs, and the pair without it is reported first.
    late->set_enabled(false);
    late->set_enabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "first:Enter(second) second:Enter(first) first:Enter(late) late:Enter(first) "
                           "second:Enter(late) late:Enter(second) ");
}

TEST(Triggers, ADisabledOrDestroyedSideEndsUnreported) {
    const Ref<SphereCollider> zone = Place("zone", {0, 0, 0}, true);
    const Ref<SphereCollider> mine = Place("mine", {0.5f, 0, 0}, false);
    const Ref<SphereCollider> other = Place("other", {-0.5f, 0, 0}, false);
    Step();
    TakeTrace();
    // One partner is disabled and the other destroyed while both overlap the zone. Neither pair
    // gets an Exit, and the pair is forgotten: enabling mine again brings a new Enter, not a Stay.
    mine->set_enabled(false);
    Object::DestroyImmediate(&other->gameObject());
    Step();
    EXPECT_EQ(TakeTrace(), "");
    mine->set_enabled(true);
    Step();
    EXPECT_EQ(TakeTrace(), "zone:Enter(mine) mine:Enter(zone) ");
}

TEST(Triggers, ACallbackMayDestroyEitherSide) {
    const Ref<SphereCollider> zone = Place("zone", {0, 0, 0}, true);
    const Ref<SphereCollider> shot = Place("shot", {0.5f, 0, 0}, false);
    Place("bystander", {-0.5f, 0, 0}, false);
    zone->GetComponent<Ear>()->react = [&](std::string_view) {
        // The zone hears of the bystander in the same step, so this runs a second time. The
        // captured Ref can still be asked whether the shot is alive after its object is gone.
        if (shot->IsAlive()) {
            Object::DestroyImmediate(&shot->gameObject());
            // The exception must stay within this one callback: it ends up in the log, and the
            // remaining reports of the step are still delivered.
            throw ArgumentError("a script mistake");
        }
    };
    test::LogCapture log;
    Step();
    // The shot's own report is gone with it; the bystander's still comes.
    EXPECT_EQ(TakeTrace(), "zone:Enter(shot) zone:Enter(bystander) bystander:Enter(zone) ");
    EXPECT_THAT(log.text, testing::HasSubstr("a script mistake"));
}

TEST(Triggers, LayersThatIgnoreEachOtherNeverMeet) {
    const Ref<SphereCollider> zone = Place("zone", {0, 0, 0}, true);
    const Ref<SphereCollider> ghost = Place("ghost", {0.5f, 0, 0}, false);
    zone->gameObject().set_layer(8);
    ghost->gameObject().set_layer(9);
    // The pair has no direction: it is set as (9, 8) and read and lifted as (8, 9). The setting
    // belongs to Physics and not to the objects, so lifting it also leaves the layers as they
    // were.
    Physics::IgnoreLayerCollision(9, 8);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
    Step();
    EXPECT_EQ(TakeTrace(), "");
    Physics::IgnoreLayerCollision(8, 9, false);
    Step();
    EXPECT_EQ(TakeTrace(), "zone:Enter(ghost) ghost:Enter(zone) ");
    EXPECT_THROW(Physics::IgnoreLayerCollision(32, 0), RangeError);
}

TEST(Triggers, ReachTheRigidBodyOfAChildCollider) {
    const Ref<SceneObject> body = New<SceneObject>("body");
    body->AddComponent<Rigidbody>()->isKinematic = true;
    body->AddComponent<Ear>();
    // The part has no listener of its own. Its report goes to the object that holds the Rigidbody,
    // while the mark is told of the collider it touched and so names the part.
    const Ref<SphereCollider> part = Place("part", {0, 0, 0}, true, false);
    part->transform().SetParent(&body->transform(), false);
    Place("mark", {0.5f, 0, 0}, false);
    Step();
    EXPECT_EQ(TakeTrace(), "body:Enter(mark) mark:Enter(part) ");
}

TEST(Collisions, AFallingBodyLandsAndBothSidesHearIt) {
    const Ref<BoxCollider> floor = Place<BoxCollider>("floor", {0, -0.5f, 0}, false);
    floor->set_size({20, 1, 20});
    const Ref<SphereCollider> ball = Place("ball", {0, 3, 0}, false);
    const Ref<Rigidbody> body = ball->gameObject().AddComponent<Rigidbody>();

    // Half a second of free fall covers about 1.2 units. The ball needs 2.5 to reach the floor, so
    // it is on its way and nothing has been reported yet.
    test::RunFrames(25, 0.02);
    EXPECT_LT(ball->transform().position().y, 2.0f) << "gravity pulls it down";
    EXPECT_EQ(TakeTrace(), "");
    test::RunFrames(75, 0.02);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "it rests on the floor";
    // Lying on the floor for the remaining steps adds no further reports, and the floor hears the
    // hit without a Rigidbody.
    EXPECT_EQ(TakeTrace(), "floor:Hit(ball) ball:Hit(floor) ");
    EXPECT_NEAR(body->velocity.magnitude(), 0.0f, 0.1f);
}

TEST(Collisions, FallingBodiesPassThroughATriggerWhetherTheyAreSolidOrNot) {
    const Ref<BoxCollider> zone = Place<BoxCollider>("zone", {0, 0, 0}, true);
    zone->set_size({10, 1, 10});
    const Ref<SphereCollider> rock = Place("rock", {-2, 2, 0}, false);
    rock->gameObject().AddComponent<Rigidbody>();
    // A trigger alone gives the body no shape: it flies freely, but still meets the zone.
    const Ref<SphereCollider> spark = Place("spark", {2, 2, 0}, true);
    spark->gameObject().AddComponent<Rigidbody>();

    // Counts the capital E that starts Enter and Exit; the object names here have none. Two bodies
    // with a report to both sides make 4, and stopping there keeps Stay reports out of the first
    // text.
    const auto enters = [] { return std::count(trace.begin(), trace.end(), 'E'); };
    ASSERT_TRUE(test::RunUntil([&] { return enters() >= 4; }));
    EXPECT_EQ(TakeTrace(), "zone:Enter(rock) rock:Enter(zone) zone:Enter(spark) spark:Enter(zone) ");
    ASSERT_TRUE(test::RunUntil([&] { return trace.find("Exit") != std::string::npos; }));
    test::RunFrames(30);
    const std::string later = TakeTrace();
    // By now the trace also holds Stay reports from the steps inside the zone, so it is searched
    // for the exits and not compared as a whole.
    EXPECT_THAT(later, testing::HasSubstr("zone:Exit(rock) rock:Exit(zone)"));
    EXPECT_THAT(later, testing::HasSubstr("zone:Exit(spark) spark:Exit(zone)"));
    EXPECT_LT(spark->transform().position().y, -1.0f);
}

TEST(Collisions, AKinematicBodyFollowsItsTransformOnly) {
    const Ref<SphereCollider> ball = Place("ball", {0, 3, 0}, false, false);
    const Ref<Rigidbody> body = ball->gameObject().AddComponent<Rigidbody>();
    body->isKinematic = true;
    test::RunFrames(10, 0.02);
    // Compared exactly: ten steps of gravity must not move a kinematic body even slightly.
    EXPECT_EQ(ball->transform().position(), Vector3(0, 3, 0));

    body->isKinematic = false;
    body->useGravity = false;
    // The push sets a speed of 2 directly, and 50 steps of 0.02 s make one second, so the body
    // travels 2 units. The narrow tolerance leaves no room for gravity or damping.
    body->AddForce({0, 0, 2}, ForceMode::VelocityChange);
    test::RunFrames(50, 0.02);
    EXPECT_NEAR(ball->transform().position().z, 2.0f, 1e-3f);
}

} // namespace
