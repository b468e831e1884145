#pragma once

#include "core/Markers.h"

/// The frame's clocks, in seconds.
class Time {
public:
    /// Scaled; inside a physics step, the step's time and length.
    PROPERTY static float time();
    PROPERTY static float deltaTime();
    /// `deltaTime` smoothed over the last few frames, so that one long frame does not jolt what paces by it.
    PROPERTY static float smoothDeltaTime();
    PROPERTY static double timeAsDouble();
    PROPERTY static float unscaledTime();
    PROPERTY static float unscaledDeltaTime();
    PROPERTY static double unscaledTimeAsDouble();
    PROPERTY static float fixedTime();
    /// Real time, which also advances within a frame; under `--fixed-dt` it is the unscaled time.
    PROPERTY static float realtimeSinceStartup();
    /// 0 before the first frame.
    PROPERTY static int frameCount();

    /// 0 to 100.
    PROPERTY static float timeScale();
    PROPERTY static void set_timeScale(float value);
    /// 0.0001 to 10; 0.02 at first.
    PROPERTY static float fixedDeltaTime();
    PROPERTY static void set_fixedDeltaTime(float value);
    /// A longer frame counts as this long in scaled time. 0.0001 to 10; a third of a second at first.
    PROPERTY static float maximumDeltaTime();
    PROPERTY static void set_maximumDeltaTime(float value);

    /// For the frame loop.
    NATIVE_ONLY static void BeginFrame(double unscaledSeconds);
    /// Enters the next physics step that is due; false, with the frame's clocks back, when there is none.
    NATIVE_ONLY static bool NextFixedStep();
    /// Makes `realtimeSinceStartup` follow the real clock instead of the frames.
    NATIVE_ONLY static void UseRealClock();
};
