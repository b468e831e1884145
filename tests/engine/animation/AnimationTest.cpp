/*
 * Checks that clips sampled by hand, by an Animation and by an Animator bring a small object to
 * the values of their curves. The clips have x equal to their time in seconds, so a test reads how
 * far playback has got from the body's x position, and a Behaviour on the body records the events
 * sent on the way. Frames last 0.02 s each. The time scale is global, so the tests that change it
 * set it back to 1.
 */
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Time.h"
#include "support/TestSupport.h"

namespace {

/// Notes the clip events that reach its object.
class Listener : public Behaviour {
public:
    std::string heard;

    bool OnMessage(std::string_view message, const Variant& argument) override {
        heard += std::string(message) + "(" + argument.As<std::string>() + ") ";
        return true;
    }
};

/// x runs from 0 to `length` over `length` seconds, and the child "arm" turns about y as far in degrees times 90.
Ref<AnimationClip> Slide(const std::string& name, float length, WrapMode wrapMode = WrapMode::Once) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->set_name(name);
    clip->wrapMode = wrapMode;
    clip->SetCurve("", typeInfoOf<Transform>, "localPosition.x", AnimationCurve::Linear(0, 0, length, length));
    clip->SetCurve("arm", typeInfoOf<Transform>, "localEulerAngles.y",
                   AnimationCurve::Linear(0, 0, length, 90 * length));
    return clip;
}

// Members are built in the order they are declared, so body must stay before listener. The
// constructor makes the arm a child of the body because the clip's second curve looks for it by
// the path "arm".
struct Puppet {
    Ref<SceneObject> body = New<SceneObject>("body");
    Ref<Transform> arm = &New<SceneObject>("arm")->transform();
    Ref<Listener> listener = body->AddComponent<Listener>();

    Puppet() { arm->SetParent(&body->transform(), false); }

    float x() const { return body->transform().localPosition().x; }
};

TEST(AnimationClip, SamplesTransformsAndRefusesWhatCannotBeAnimated) {
    Puppet puppet;
    const Ref<AnimationClip> clip = Slide("slide", 2.0f);
    EXPECT_EQ(clip->length(), 2.0f);
    clip->SampleAnimation(*puppet.body, 0.5f);
    EXPECT_FLOAT_EQ(puppet.x(), 0.5f);
    EXPECT_NEAR(puppet.arm->localEulerAngles().y, 45.0f, 1e-3f);
    // 7 s is past the 2 s end and holds the last value; wrapped round it would be 1 s and give x =
    // 1.
    clip->SampleAnimation(*puppet.body, 7.0f);
    EXPECT_FLOAT_EQ(puppet.x(), 2.0f) << "sampling does not wrap";

    EXPECT_THROW(clip->SetCurve("", typeInfoOf<Transform>, "localPosition.w", AnimationCurve::Linear(0, 0, 1, 1)),
                 ArgumentError);
    EXPECT_THROW(clip->SetCurve("", typeInfoOf<Transform>, "parent", AnimationCurve::Linear(0, 0, 1, 1)),
                 ArgumentError);
    EXPECT_THROW(clip->AddEvent({-1.0f, "Hit", ""}), ArgumentError);
}

TEST(Animation, PlaysInScaledTimeSendsEventsAndStopsAtTheEnd) {
    Puppet puppet;
    const Ref<AnimationClip> clip = Slide("slide", 1.0f);
    clip->AddEvent({0.45f, "Step", "left"});
    clip->AddEvent({1.0f, "Land", ""});
    const Ref<Animation> player = puppet.body->AddComponent<Animation>();
    player->clip = clip;
    EXPECT_TRUE(player->Play());
    EXPECT_FALSE(player->Play("missing"));

    Time::set_timeScale(0.5f);
    // 50 frames x 0.02 s x 0.5 is 0.5 s of clip time: past the event at 0.45 and short of the one
    // at 1.
    test::RunFrames(50);
    EXPECT_NEAR(puppet.x(), 0.5f, 1e-4f);
    EXPECT_EQ(puppet.listener->heard, "Step(left) ");
    Time::set_timeScale(1.0f);
    test::RunFrames(30);
    EXPECT_FLOAT_EQ(puppet.x(), 1.0f);
    EXPECT_EQ(puppet.listener->heard, "Step(left) Land() ");
    EXPECT_FALSE(player->isPlaying());
}

TEST(Animation, EndsAndSendsItsLastEventInTheFrameThatReachesTheEnd) {
    Puppet puppet;
    const Ref<AnimationClip> clip = Slide("slide", 1.0f);
    clip->AddEvent({1.0f, "Land", ""});
    const Ref<Animation> player = puppet.body->AddComponent<Animation>();
    player->clip = clip;
    player->Play();
    // 49 frames reach 0.98 s and the fiftieth 1.0. Adding 0.02 as a float fifty times need not
    // give exactly 1, yet the end may not slip to a fifty-first frame.
    test::RunFrames(49);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(puppet.listener->heard, "");
    test::RunFrames(1);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(puppet.listener->heard, "Land() ");
    EXPECT_EQ(puppet.x(), 1.0f);
}

TEST(Animation, ALoopSendsItsEventsEachTimeRound) {
    Puppet puppet;
    const Ref<AnimationClip> clip = Slide("spin", 0.2f, WrapMode::Loop);
    clip->AddEvent({0.05f, "Tick", ""});
    const Ref<Animation> player = puppet.body->AddComponent<Animation>();
    player->clips.Add(clip);
    EXPECT_TRUE(player->Play("spin"));
    // 25 frames are 0.5 s, two and a half rounds of 0.2 s, with the event due at 0.05, 0.25 and
    // 0.45 s.
    test::RunFrames(25);
    EXPECT_EQ(puppet.listener->heard, "Tick() Tick() Tick() ");
    EXPECT_NEAR(puppet.x(), 0.1f, 1e-4f) << "half way round the third time";
    EXPECT_TRUE(player->IsPlaying("spin"));
}

/// Idle loops; "attack" runs once on a trigger and goes back; "hurt" is reached from any state.
Ref<AnimatorController> Fighter() {
    const Ref<AnimatorController> controller = New<AnimatorController>();
    controller->AddState("idle", Slide("idle", 1.0f, WrapMode::Loop));
    controller->AddState("attack", Slide("attack", 0.4f));
    // A state may do without a clip. The one transition that names this state comes from any
    // state, so it can lead back to itself.
    controller->AddState("hurt", nullptr);
    controller->AddTransition("idle", "attack", "attack");
    controller->AddTransition("attack", "idle");
    controller->AddTransition("", "hurt", "hurt");
    return controller;
}

TEST(Animator, MovesThroughItsStatesOnTriggersAndAtTheirEnds) {
    Puppet puppet;
    const Ref<Animator> animator = puppet.body->AddComponent<Animator>();
    animator->set_runtimeAnimatorController(Fighter());
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle"));

    test::RunFrames(10);
    EXPECT_NEAR(puppet.x(), 0.2f, 1e-4f);
    animator->SetTrigger("attack");
    // The frame that takes the trigger gives its whole 0.02 s to the new state: 0.02 / 0.4 is 0.05
    // of the attack, and x is 0.02.
    test::RunFrames(1);
    AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(state.IsName("attack"));
    EXPECT_NEAR(state.normalizedTime, 0.05f, 1e-4f);
    EXPECT_NEAR(puppet.x(), 0.02f, 1e-4f) << "the new state's pose shows at once";

    // With the frame above these make 20, or 0.4 s, the attack's full length. It is still the
    // current state in that frame; the way back to idle is taken in the next.
    test::RunFrames(19);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("attack"));
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "twenty frames of 0.02 s";
    test::RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("idle")) << "back once the attack has played";
    animator->SetTrigger("hurt");
    animator->SetTrigger("hurt");
    test::RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hurt"));
    test::RunFrames(1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("hurt")) << "a trigger is used up once";

    test::LogCapture log;
    // A name that no state has is logged, not thrown. A known one takes effect with no frame run
    // in between, and needs no transition out of hurt.
    animator->Play("missing");
    EXPECT_THAT(log.text, testing::HasSubstr("has no state \"missing\""));
    animator->Play("attack", 0, 0.5f);
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
}

TEST(Animator, SpeedAndUpdateModeChooseItsTime) {
    struct Case {
        AnimatorUpdateMode mode;
        float speed;
        /// Where idle is after 10 frames of 0.02 s at a time scale of 0.5.
        float x;
    };
    const Case cases[] = {
        {AnimatorUpdateMode::Normal, 1.0f, 0.1f},
        {AnimatorUpdateMode::Normal, 2.0f, 0.2f},
        {AnimatorUpdateMode::UnscaledTime, 1.0f, 0.2f},
        {AnimatorUpdateMode::AnimatePhysics, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        Puppet puppet;
        const Ref<Animator> animator = puppet.body->AddComponent<Animator>();
        animator->set_runtimeAnimatorController(Fighter());
        animator->updateMode = c.mode;
        animator->speed = c.speed;
        Time::set_timeScale(0.5f);
        test::RunFrames(10);
        Time::set_timeScale(1.0f);
        EXPECT_NEAR(puppet.x(), c.x, 1e-4f) << static_cast<int>(c.mode) << " at " << c.speed;

        // A paused animator still steps by hand.
        animator->set_enabled(false);
        test::RunFrames(5);
        // Update takes its step without the time scale but times the speed: at speed 2, 0.2 + 0.6
        // = 0.8. All the sums stay below 1, where idle would loop back to 0. The five frames
        // before it add nothing, since the animator is disabled.
        animator->Update(0.3f);
        EXPECT_NEAR(puppet.x(), c.x + 0.3f * c.speed, 1e-4f);
        Object::DestroyImmediate(puppet.body);
    }
}

} // namespace
