/*
 * Keeps the scaled, unscaled and physics clocks in one shared state. `BeginFrame` advances the
 * frame's clocks, after which `NextFixedStep` is called until it returns false, each true moving
 * physics time one step closer to frame time. While a step is open, `time` and `deltaTime` answer
 * with the step's values.
 */
#include "engine/scene/Time.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <optional>

namespace {

struct Clocks {
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;
    /// The last frames' scaled lengths, for the smoothed one.
    std::array<float, 5> recentDeltas{};
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    // Only `NextFixedStep` changes this, so a loop that stops before it returns false leaves the
    // step's values showing.
    bool inFixedStep = false;
    std::optional<std::chrono::steady_clock::time_point> realStart;
};

constinit Clocks clocks;

void SetWithin(float& setting, float value, float min, float max) {
    // `std::clamp` would let NaN through, so NaN leaves the setting as it was.
    if (!std::isnan(value))
        setting = std::clamp(value, min, max);
}

} // namespace

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

float Time::deltaTime() {
    return clocks.inFixedStep ? clocks.fixedDeltaTime : clocks.deltaTime;
}

float Time::smoothDeltaTime() {
    return clocks.smoothDeltaTime;
}

double Time::timeAsDouble() {
    return clocks.inFixedStep ? clocks.fixedTime : clocks.time;
}

float Time::unscaledTime() {
    return static_cast<float>(clocks.unscaledTime);
}

float Time::unscaledDeltaTime() {
    return clocks.unscaledDeltaTime;
}

double Time::unscaledTimeAsDouble() {
    return clocks.unscaledTime;
}

float Time::fixedTime() {
    return static_cast<float>(clocks.fixedTime);
}

float Time::realtimeSinceStartup() {
    // Without a real start the answer moves only once per frame.
    if (!clocks.realStart)
        return unscaledTime();
    return std::chrono::duration<float>(std::chrono::steady_clock::now() - *clocks.realStart).count();
}

int Time::frameCount() {
    return clocks.frameCount;
}

float Time::timeScale() {
    return clocks.timeScale;
}

void Time::set_timeScale(float value) {
    SetWithin(clocks.timeScale, value, 0.0f, 100.0f);
}

float Time::fixedDeltaTime() {
    return clocks.fixedDeltaTime;
}

void Time::set_fixedDeltaTime(float value) {
    SetWithin(clocks.fixedDeltaTime, value, 0.0001f, 10.0f);
}

float Time::maximumDeltaTime() {
    return clocks.maximumDeltaTime;
}

void Time::set_maximumDeltaTime(float value) {
    SetWithin(clocks.maximumDeltaTime, value, 0.0001f, 10.0f);
}

void Time::BeginFrame(double unscaledSeconds) {
    // The cap applies before the scale: a frame of 1 second, with a maximum of 0.25 and a scale of
    // 2, adds 0.5 to scaled time but the full second to unscaled time.
    const double scaled = std::min<double>(unscaledSeconds, clocks.maximumDeltaTime) * clocks.timeScale;
    ++clocks.frameCount;
    clocks.unscaledTime += unscaledSeconds;
    clocks.unscaledDeltaTime = static_cast<float>(unscaledSeconds);
    clocks.time += scaled;
    clocks.deltaTime = static_cast<float>(scaled);
    // The mean of the last five frames (of those there were), summed in double so that equal lengths give exactly
    // that length.
    auto& recent = clocks.recentDeltas;
    recent[static_cast<size_t>(clocks.frameCount) % recent.size()] = clocks.deltaTime;
    const size_t frames = std::min(static_cast<size_t>(clocks.frameCount), recent.size());
    double sum = 0.0;
    for (size_t i = 0; i < frames; ++i)
        sum += recent[i];
    clocks.smoothDeltaTime = static_cast<float>(sum / static_cast<double>(frames));
}

bool Time::NextFixedStep() {
    // The margin gives frames of one step's length exactly one step each, whatever the rounding.
    clocks.inFixedStep = clocks.fixedTime + clocks.fixedDeltaTime * 0.99 <= clocks.time;
    if (clocks.inFixedStep)
        clocks.fixedTime += clocks.fixedDeltaTime;
    return clocks.inFixedStep;
}

void Time::UseRealClock() {
    // Real time counts from this call, not from the first frame.
    clocks.realStart = std::chrono::steady_clock::now();
}
