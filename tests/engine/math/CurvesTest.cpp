/*
 * Compares curves, gradients and easing functions with values worked out by hand, and covers their
 * edges: no keys, unsorted or duplicate keys, times outside the range, times that are not finite,
 * and a duration of zero.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "engine/math/Math.h"

TEST(AnimationCurve, Segments) {
    // No keys give 0 and a single key gives its value even for a NaN time. With flat tangents,
    // time 0.5 of 2 is u = 0.25, and 3u² - 2u³ = 0.15625. The fourth case lists its keys backwards
    // and so also needs them sorted. An infinite tangent holds the left value up to the next key.
    const std::tuple<std::vector<Keyframe>, float, float> cases[] = {
        {{}, 1, 0},
        {{{3, 7}}, NAN, 7},
        {{{0, 0}, {2, 1}}, 0.5f, 0.15625f},
        {{{2, 0, -1, 0}, {0, 0, 0, 1}}, 1, 0.5f},
        {{{0, 1, 0, INFINITY}, {1, 2}}, 0.99f, 1},
        // Halfway along its parameter, this weighted segment is at time 0.6875.
        {{{0, 0, 0, 0, 0, 0.75f}, {1, 1, 0, 0, 0.25f, 0}}, 0.6875f, 0.5f},
    };
    for (const auto& [keys, time, expected] : cases)
        EXPECT_NEAR(New<AnimationCurve>(keys)->Evaluate(time), expected, 1e-5) << time;
}

TEST(AnimationCurve, WrapModes) {
    // The line rises by 5 a unit from time 1 to 3. Looping takes 0.5 to 2.5, value 7.5; bouncing
    // takes it to 1.5, value 2.5.
    const std::tuple<int, float, float> cases[] = {
        {0, 0, 10}, {1, 0, 10}, {8, 0, 10}, {2, 7.5f, 2.5f}, {4, 2.5f, 7.5f}};
    for (const auto& [code, before, after] : cases) {
        const auto curve = AnimationCurve::Linear(1, 0, 3, 10);
        curve->set_preWrapMode(static_cast<WrapMode>(code));
        EXPECT_NEAR(curve->Evaluate(0.5f), before, 1e-5) << code;
        // Setting the mode before the first key leaves the end clamped at 10.
        EXPECT_EQ(curve->Evaluate(3.5f), 10);
        curve->set_postWrapMode(static_cast<WrapMode>(code));
        EXPECT_NEAR(curve->Evaluate(3.5f), after, 1e-5) << code;
        EXPECT_FALSE(std::isnan(curve->Evaluate(INFINITY)));
    }
}

TEST(AnimationCurve, KeysStaySortedAndDistinct) {
    const auto curve = New<AnimationCurve>();
    EXPECT_EQ(curve->AddKey(2, 4), 0);
    EXPECT_EQ(curve->AddKey(0, 0), 0);
    // Added keys lie on a straight line here: a quarter of the way to 4 is 1, where flat tangents
    // would give 0.625.
    EXPECT_FLOAT_EQ(curve->Evaluate(0.5f), 1);
    EXPECT_EQ(curve->AddKey(2, 9), -1);
    EXPECT_EQ(curve->AddKey(NAN, 9), -1);
    // The moved key passes the one at time 2, so its index changes from 0 to 1.
    EXPECT_EQ(curve->MoveKey(0, {5, 1}), 1);
    // Time 2 is taken, so the key keeps its time of 5 and takes just the new value.
    EXPECT_EQ(curve->MoveKey(1, {2, 8}), 1);
    EXPECT_EQ(curve->GetKey(1), Keyframe(5, 8));
    EXPECT_THROW(curve->RemoveKey(2), RangeError);
}

TEST(Gradient, BlendsColourAndAlphaApart) {
    const auto gradient = New<Gradient>();
    EXPECT_EQ(gradient->Evaluate(0.5f), Color::white);
    // Both lists have their own times and the colours come unsorted. At 0.25 the colour is a
    // quarter of the way to blue, while alpha holds 1 until its first key at 0.5.
    gradient->SetKeys({{Color::blue, 1}, {Color::red, 0}}, {{1, 0.5f}, {0, 1}});
    EXPECT_EQ(gradient->Evaluate(0.25f), Color(0.75f, 0, 0.25f, 1));
    // In fixed mode the next key's value applies: at 0.75 those are the blue and the alpha 0 at
    // time 1.
    gradient->mode = GradientMode::Fixed;
    EXPECT_EQ(gradient->Evaluate(0.75f), Color::blue.WithAlpha(0));
}

TEST(Easing, KnownValuesAtAQuarterOfTheTime) {
    const std::pair<Ease, float> cases[] = {
        {Ease::Unset, 0.4375f},       {Ease::Linear, 0.25f},       {Ease::InOutSine, 0.146447f},
        {Ease::InQuad, 0.0625f},      {Ease::OutCubic, 0.578125f}, {Ease::InOutQuart, 0.03125f},
        {Ease::OutExpo, 0.823223f},   {Ease::OutCirc, 0.661438f},  {Ease::InOutBack, -0.099682f},
        {Ease::OutBounce, 0.472656f},
    };
    for (const auto& [ease, expected] : cases)
        EXPECT_NEAR(Easing::Evaluate(ease, 0.5f, 2), expected, 1e-5) << static_cast<int>(ease);
    EXPECT_NEAR(Easing::Evaluate(Ease::OutElastic, 0.5f, 2, 1), 0.911612f, 1e-5);
}

TEST(Easing, EveryEaseRunsFromZeroToOneWithoutAJump) {
    for (int code = 0; code <= static_cast<int>(Ease::InOutBounce); ++code) {
        const auto ease = static_cast<Ease>(code);
        float previous = 0;
        for (int step = 0; step <= 2000; ++step) {
            const float progress = Easing::Evaluate(ease, static_cast<float>(step), 2000);
            // One step is 1/2000 of the time. The circular ease-out rises by about 0.032 in its
            // first step, so 0.04 lets that through and still catches a break between two pieces.
            ASSERT_NEAR(progress, previous, 0.04) << code << " at " << step;
            previous = progress;
        }
        EXPECT_EQ(previous, 1);
        // A duration of zero counts as finished instead of dividing by zero.
        EXPECT_EQ(Easing::Evaluate(ease, 0, 0), 1);
    }
}
