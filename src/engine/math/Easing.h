#pragma once

/// How a tween's progress follows its time. `Unset` and unknown codes act as `OutQuad`.
enum class Ease {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

/// The easing functions that all tweens share.
class Easing {
public:
    Easing() = delete;

    static constexpr float DefaultOvershoot = 1.70158f;

    /// Progress after `time` of `duration` seconds: exactly 0 at the start, and exactly 1 from the end on.
    /// `overshootOrAmplitude` shapes the back and elastic eases. `period` is the elastic one's, in seconds; 0 picks
    /// one to suit the duration.
    static float Evaluate(Ease ease, float time, float duration, float overshootOrAmplitude = DefaultOvershoot,
                          float period = 0.0f);
};
