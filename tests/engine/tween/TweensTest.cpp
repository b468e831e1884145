/*
 * Starts tweens on transforms, materials and plain values, advances a set number of frames and
 * checks where they stand. A default frame lasts 0.02 s, so 25 frames are half of a one-second
 * tween and 50 complete it. Linear easing is set wherever a value partway is compared, which makes
 * the expected number a plain proportion of the time passed. Tweens are held in one shared list,
 * so a test can also ask what is still running.
 */
#include "engine/tween/Tweens.h"

#include "engine/graphics/Material.h"
#include "engine/graphics/Shader.h"
#include "support/TestSupport.h"

namespace {

Ref<Transform> NewTransform(Vector3 position = Vector3::zero) {
    // The local Ref ends with this function, but the object lives on until it is destroyed.
    const Ref<SceneObject> object = New<SceneObject>("moved");
    object->transform().set_position(position);
    return &object->transform();
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_LT(Vector3::Distance(actual, expected), tolerance) << actual.ToString() << " is not " << expected.ToString();
}

TEST(Tweens, AMoveReadsItsStartAtItsFirstUpdateAndEndsExactly) {
    const Ref<Transform> moved = NewTransform({1, 0, 0});
    const Ref<Tween> tween = Tweens::Move(*moved, {3, 0, 4}, 1.0f)->SetEase(Ease::Linear);
    // Moved after the tween is made but before its first update. Halfway from -1 to 3 is 1; a
    // start read at creation would have given 2.
    moved->set_position({-1, 0, 0});
    test::RunFrames(25);
    ExpectNear(moved->position(), {1, 0, 2});
    test::RunFrames(25);
    EXPECT_EQ(moved->position(), Vector3(3, 0, 4));
    EXPECT_FALSE(tween->IsActive()) << "it is killed once it completes";
    EXPECT_TRUE(Tweens::ActiveTweens().empty());
}

TEST(Tweens, CallbacksComeInOrderAndEachLoopEnds) {
    std::string trace;
    // The trace is captured by reference and has to outlive the tween; the text is a literal, so
    // copying its pointer is enough.
    const auto note = [&](const char* what) { return Action([&trace, what] { trace += what; }); };
    float value = 0.0f;
    const Ref<Tween> tween = Tweens::ToFloat([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.1f);
    // The delay takes two frames and each loop five, so the whole tween ends at frame twelve.
    tween->SetEase(Ease::Linear)->SetLoops(2, LoopType::Yoyo)->SetDelay(0.04f);
    tween->OnStart(note("S"))->OnPlay(note("P"))->OnStepComplete(note("L"))->OnComplete(note("C"))->OnKill(note("K"));

    test::RunFrames(1);
    EXPECT_EQ(trace, "") << "still waiting";
    // Seven frames make 0.14 s. Less the delay that is 0.1 s, exactly the end of the first loop.
    test::RunFrames(6);
    EXPECT_EQ(trace, "SPL");
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    // Three frames into the way back, 0.06 of 0.1 s has passed: 10 - 6 = 4.
    test::RunFrames(3);
    EXPECT_NEAR(value, 4.0f, 1e-3f) << "on its way back";
    test::RunFrames(2);
    // The last loop reports its own end before the tween completes, and the kill comes after both.
    EXPECT_EQ(trace, "SPLLCK");
    EXPECT_EQ(value, 0.0f);
}

TEST(Tweens, KillByTargetCompletesOnlyWhenAsked) {
    const Ref<Transform> first = NewTransform();
    const Ref<Transform> second = NewTransform();
    int completions = 0;
    Tweens::Move(*first, {5, 0, 0}, 1.0f)->OnComplete([&] { ++completions; });
    Tweens::Scale(*first, {2, 2, 2}, 1.0f);
    Tweens::Move(*second, {0, 5, 0}, 1.0f);
    test::RunFrames(1);

    EXPECT_TRUE(Tweens::IsTweening(first));
    // Counts the move and the scale, both on this target. Completing them sets their end values
    // and runs OnComplete, which the move alone has.
    EXPECT_EQ(Tweens::Kill(first, true), 2);
    EXPECT_EQ(first->position(), Vector3(5, 0, 0));
    EXPECT_EQ(first->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tweens::IsTweening(first));

    const Vector3 stopped = second->position();
    // The tween on the second object is the last one left. Without completion it stops where it
    // is.
    EXPECT_EQ(Tweens::KillAll(), 1);
    test::RunFrames(5);
    EXPECT_EQ(second->position(), stopped);
}

TEST(Tweens, ATweenEndsWithItsTargetAndSurvivesAFailingCallback) {
    const Ref<Transform> moved = NewTransform();
    int updates = 0;
    const Ref<Tween> tween = Tweens::Move(*moved, {5, 0, 0}, 1.0f)->OnUpdate([&] {
        ++updates;
        // The error is logged and the tween goes on, so two frames give two updates.
        throw ArgumentError("a script mistake");
    });
    test::LogCapture log;
    test::RunFrames(2);
    EXPECT_EQ(updates, 2);
    EXPECT_THAT(log.text, testing::HasSubstr("a script mistake"));
    Object::DestroyImmediate(&moved->gameObject());
    // The tween finds its target gone in the next frame and ends without another update.
    test::RunFrames(1);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(updates, 2);
}

TEST(Tweens, RotationsTakeTheShortWayUnlessToldOtherwise) {
    const Ref<Transform> turned = NewTransform();
    // From 350 to 20 the short way is 30 degrees forward, so halfway is 365, which reads as 5. The
    // long way back would pass through 185.
    turned->set_eulerAngles({10, 350, 20});
    Tweens::Rotate(*turned, {10, 20, 20}, 1.0f)->SetEase(Ease::Linear);
    test::RunFrames(25);
    ExpectNear(turned->eulerAngles(), {10, 5, 20}, 1e-2f);
    test::RunFrames(25);
    ExpectNear(turned->eulerAngles(), {10, 20, 20}, 1e-2f);

    turned->set_eulerAngles({0, 0, 0});
    // In this mode the angle is taken whole: a tenth of 720 is 72. By the short way two full turns
    // would be no turn at all.
    Tweens::LocalRotate(*turned, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    test::RunFrames(5);
    ExpectNear(turned->localEulerAngles(), {0, 72, 0}, 1e-2f);
}

TEST(Tweens, AShakeStaysWithinItsStrengthOnItsAxesAndEndsWhereItBegan) {
    const Ref<Transform> shaken = NewTransform({1, 2, 3});
    Tweens::ShakePosition(*shaken, 1.0f, {0.5f, 0, 0.25f}, 20, 90.0f, false, true);
    float largest = 0.0f;
    // Stops one frame before the end, so that the last frame is checked apart: it has to restore
    // the exact start.
    for (int frame = 0; frame < 49; ++frame) {
        test::RunFrames(1);
        const Vector3 offset = shaken->position() - Vector3(1, 2, 3);
        EXPECT_EQ(offset.y, 0.0f);
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-5f);
        EXPECT_LE(std::fabs(offset.z), 0.25f + 1e-5f);
        largest = std::max(largest, offset.magnitude());
    }
    // Without this, a shake that never moved would pass the limits above.
    EXPECT_GT(largest, 0.1f);
    test::RunFrames(1);
    EXPECT_EQ(shaken->position(), Vector3(1, 2, 3));
}

struct PathCase {
    PathType type;
    // Leaves out the start, which is the object's own position. A cubic segment lists its end
    // point first, then its two controls.
    std::vector<Vector3> wayPoints;
    /// Where the object is halfway through in time.
    Vector3 halfway;
};

TEST(Tweens, PathsRunThroughTheirWayPointsAtAnEvenSpeed) {
    const PathCase cases[] = {
        {PathType::Linear, {{2, 0, 0}, {2, 2, 0}}, {2, 0, 0}},
        // A symmetric curve through a middle point passes it halfway.
        {PathType::CatmullRom, {{2, 2, 0}, {4, 0, 0}}, {2, 2, 0}},
        // One segment from the start to (4, 0, 0), with both controls raised: its top lies at 3/4 of their height.
        {PathType::CubicBezier, {{4, 0, 0}, {0, 4, 0}, {4, 4, 0}}, {2, 3, 0}},
    };
    for (const PathCase& c : cases) {
        const Ref<Transform> moved = NewTransform();
        const Ref<TweenPath> path = New<TweenPath>(c.type, Array<Vector3>(c.wayPoints), 50);
        Tweens::Path(*moved, *path, 1.0f, PathMode::Ignore)->SetEase(Ease::Linear);
        // Distance along the path, not the number of points, sets the pace. The linear case is 2 +
        // 2 long, so half the time ends at its corner.
        test::RunFrames(25);
        ExpectNear(moved->position(), c.halfway, 2e-2f);
        test::RunFrames(25);
        // The cubic case ends at its first entry, the others at their last.
        ExpectNear(moved->position(), c.wayPoints[c.type == PathType::CubicBezier ? 0 : c.wayPoints.size() - 1]);
        Object::DestroyImmediate(&moved->gameObject());
    }
}

TEST(Tweens, APathCanBeFilledLateClosedAndLookedAlong) {
    const Ref<Transform> moved = NewTransform();
    // The tween is made while the path is empty. Its points are first needed at the first update,
    // so they may be filled in until then.
    const Ref<TweenPath> path = New<TweenPath>(PathType::Linear, Array<Vector3>::OfLength(0));
    const Ref<PathTween> tween = Tweens::Path(*moved, *path, 1.0f, PathMode::Full3D);
    // Closing the path adds a third side, from the last way point back to the start.
    tween->SetOptions(true)->SetLookAt(Vector3(0, 0, 10))->SetEase(Ease::Linear);
    path->wps = Array<Vector3>(std::vector<Vector3>{{2, 0, 0}, {2, 0, 2}});
    test::RunFrames(25);
    // Three sides of 2, 2 and 2.83: half the way ends 1.41 along the second.
    ExpectNear(moved->position(), {2, 0, 1.4142f}, 1e-3f);
    ExpectNear(moved->forward(), (Vector3(0, 0, 10) - moved->position()).normalized(), 1e-3f);
    test::RunFrames(25);
    ExpectNear(moved->position(), Vector3::zero);
    EXPECT_FALSE(tween->IsActive()) << "a closed path returns to its start";

    // A single point is no whole cubic segment. The mistake is logged, not thrown to the caller,
    // and the object stays where it was.
    const Ref<TweenPath> bad = New<TweenPath>(PathType::CubicBezier, Array<Vector3>(std::vector<Vector3>{{1, 0, 0}}));
    test::LogCapture log;
    Tweens::Path(*moved, *bad, 1.0f);
    test::RunFrames(1);
    EXPECT_THAT(log.text, testing::HasSubstr("three way points a segment"));
    EXPECT_EQ(moved->position(), Vector3::zero);
}

TEST(Tweens, MaterialTweensChangeOnePropertyEach) {
    // A copy, so that the shared default material keeps its values.
    const Ref<Material> material = New<Material>(*Material::defaultMaterial());
    const int glow = Shader::PropertyToID("_Glow");
    const int tint = Shader::PropertyToID("_Tint");
    const int sheet = Shader::PropertyToID("_MainTex");
    material->SetFloat(glow, 1.0f);
    material->SetColor(tint, Color(1, 0, 0, 1));
    Tweens::MaterialFloat(*material, 3.0f, glow, 0.2f)->SetEase(Ease::Linear);
    Tweens::MaterialColor(*material, Color(0, 0, 1, 0), tint, 0.2f)->SetEase(Ease::Linear);
    Tweens::MaterialOffset(*material, {1, 0.5f}, sheet, 0.2f)->SetEase(Ease::Linear);
    // Offset and tiling belong to the same texture property, yet run together without overwriting
    // each other. Halfway, the tiling has gone from 1 to 2.
    Tweens::MaterialTiling(*material, {3, 3}, sheet, 0.2f)->SetEase(Ease::Linear);
    EXPECT_TRUE(Tweens::IsTweening(material));
    test::RunFrames(5);
    EXPECT_NEAR(material->GetFloat(glow), 2.0f, 1e-4f);
    const Color halfway = material->GetColor(tint);
    EXPECT_NEAR(halfway.r, 0.5f, 1e-4f);
    EXPECT_NEAR(halfway.b, 0.5f, 1e-4f);
    EXPECT_NEAR(halfway.a, 0.5f, 1e-4f);
    EXPECT_LT(Vector2::Distance(material->GetTextureOffset(sheet), {0.5f, 0.25f}), 1e-4f);
    EXPECT_LT(Vector2::Distance(material->GetTextureScale(sheet), {2, 2}), 1e-4f);
    test::RunFrames(5);
    EXPECT_EQ(material->GetFloat(glow), 3.0f);
    EXPECT_FALSE(Tweens::IsTweening(material));
}

} // namespace
